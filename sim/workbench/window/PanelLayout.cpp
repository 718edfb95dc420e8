#include "PanelLayout.h"

#include <algorithm>

namespace workbench {

PanelPlaces placePanels(float width, float height, const PanelRoom& room) {
    if (room.pageWidth + room.gameWidth <= width) {
        const float top = std::min(std::max(room.pageHeight, room.gameHeight), height * 0.6f);
        return {PanelLayout::Beside,
                {0.0f, 0.0f, room.pageWidth, top},
                {room.pageWidth, 0.0f, width - room.pageWidth, top},
                {0.0f, top, width, height - top}};
    }
    if (width - room.gameWidth >= room.narrowestTimeline) {
        // The Game panel gets the height it needs, so that its clock's row shows whole; the
        // page, which scrolls, keeps at least a quarter of the window.
        const float top =
            std::min(room.pageHeight, std::max(height - room.gameHeight, height * 0.25f));
        return {PanelLayout::PageOnTop,
                {0.0f, 0.0f, width, top},
                {0.0f, top, room.gameWidth, height - top},
                {room.gameWidth, top, width - room.gameWidth, height - top}};
    }
    // The page and the panel scroll; the timeline keeps the most.
    const float page = std::min(room.pageHeight, height * 0.2f);
    const float game = std::min(room.gameHeight, height * 0.3f);
    return {PanelLayout::Stacked,
            {0.0f, 0.0f, width, page},
            {0.0f, page, width, game},
            {0.0f, page + game, width, height - page - game}};
}

} // namespace workbench
