#pragma once

namespace workbench {

// Where the window's three panels go, by the room each needs: the arithmetic alone, so that
// every layout can be checked without a window.

// A panel's place in the window, in pixels: its top left corner and its size, gaps included.
struct PanelBox {
    float x;
    float y;
    float width;
    float height;
};

// The room the panels need as last drawn, in pixels.
struct PanelRoom {
    float pageWidth;
    float pageHeight;
    float gameWidth;
    float gameHeight;
    float narrowestTimeline; // the narrowest the timeline is laid out beside the Game panel
};

enum class PanelLayout {
    Beside,    // the page and the Game panel side by side, the timeline below both
    PageOnTop, // the page the whole width on top, the Game panel beside the timeline below it
    Stacked,   // the three one under the other, each the whole width
};

struct PanelPlaces {
    PanelLayout layout;
    PanelBox page;
    PanelBox game;
    PanelBox timeline;
};

// The layout: the settings page as wide as it is and the Game panel beside it, as tall as the
// taller of the two needs (up to 60% of the window); the timeline takes the rest of the height.
// Where the page and the panel do not fit side by side, the page takes the whole width on top,
// and the Game panel sits beside the timeline below it, as tall as it needs; where that leaves
// the timeline too narrow to read, the three lie one under the other.
PanelPlaces placePanels(float width, float height, const PanelRoom& room);

} // namespace workbench
