#pragma once

#include "GuiPlatform.h"

#include <vector>

namespace workbench {

// A rectangle of the screen, in pixels.
struct PixelArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Where a new window `size` large goes in the work area `area`: centred, or, where another of
// the program's windows (whose top left corners are `taken`) stands there already, a step
// further right and down, cascaded; back at the area's top left corner, then a step on from
// there, where the cascade would leave the area. Positions and sizes are all the whole windows',
// or all their drawing areas'.
PixelPoint placeApart(const PixelArea& area, PixelSize size, int step,
                      const std::vector<PixelPoint>& taken);

// The step between cascaded windows at a monitor's scale: a title bar's height.
inline int cascadeStep(float scale) {
    constexpr float kStep = 32.0f;
    return static_cast<int>(kStep * scale + 0.5f);
}

} // namespace workbench
