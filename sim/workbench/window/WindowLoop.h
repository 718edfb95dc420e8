#pragma once

#include "GuiPanels.h"
#include "GuiWindow.h"

#include <filesystem>
#include <optional>

namespace workbench {

// The window a person uses, until it is closed (or asked to close by Ctrl-C or a polite kill),
// drawing frames only when something changed; with the map of its controls kept in `controls`
// if asked for, and the number of frames drawn said at the end if asked.
void useWindow(GuiWindow& window, GuiPanels& panels,
               const std::optional<std::filesystem::path>& controls, bool countFrames);

// Draws the window once, with the clock standing still, and writes it as a picture to `file`.
void takeScreenshot(GuiWindow& window, GuiPanels& panels, const std::filesystem::path& file);

} // namespace workbench
