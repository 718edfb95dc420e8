/*
 * Finds a corner for a new window by stepping diagonally from the centred place until no other
 * window's corner is near.
 */
#include "WindowPlacement.h"

#include <algorithm>
#include <cstdlib>

namespace workbench {

PixelPoint placeApart(const PixelArea& area, PixelSize size, int step,
                      const std::vector<PixelPoint>& taken) {
    const auto isTaken = [&](PixelPoint place) {
        return std::any_of(taken.begin(), taken.end(), [&](PixelPoint other) {
            // Near counts as taken: with a step of 32, a corner 15 pixels off both ways is taken,
            // one 16 off either way is not.
            return std::abs(other.x - place.x) < step / 2 && std::abs(other.y - place.y) < step / 2;
        });
    };
    const auto fits = [&](PixelPoint place) {
        return place.x + size.width <= area.left + area.width &&
               place.y + size.height <= area.top + area.height;
    };
    // A window larger than the area starts at its left or top edge, not outside it.
    const PixelPoint centred{area.left + std::max(0, area.width - size.width) / 2,
                             area.top + std::max(0, area.height - size.height) / 2};
    PixelPoint place = centred;
    // A free place, if there is one within as many steps as there are windows.
    for (std::size_t tries = 0; tries <= taken.size() && isTaken(place); ++tries) {
        place = {place.x + step, place.y + step};
        if (!fits(place)) {
            place = {area.left, area.top};
        }
    }
    return isTaken(place) ? centred : place;
}

} // namespace workbench
