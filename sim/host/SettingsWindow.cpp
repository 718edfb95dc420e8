#include "SettingsWindow.h"

#include "ImGuiInternals.h"

#include <sstream>

#include <imgui.h>

#include <cfloat>
#include <cstdint>

namespace sim {
namespace {

constexpr float kWidth = 900.0f;
constexpr float kHeight = 500.0f;
constexpr float kPointerStep = 3.0f; // finer than any widget's height

// Makes `context` current for the scope, and puts back the one that was.
class CurrentContext {
public:
    explicit CurrentContext(ImGuiContext* context) : previous_(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(context);
    }
    CurrentContext(const CurrentContext&) = delete;
    CurrentContext& operator=(const CurrentContext&) = delete;
    ~CurrentContext() { ImGui::SetCurrentContext(previous_); }

private:
    ImGuiContext* previous_;
};

// The check boxes' labels in Dear ImGui's text log of a page: "[x] LABEL" or "[ ] LABEL" rows.
std::vector<std::string> checkBoxLabelsIn(const std::string& text) {
    std::vector<std::string> labels;
    std::istringstream rows(text);
    std::string row;
    while (std::getline(rows, row)) {
        if (!row.empty() && row.back() == '\r') {
            row.pop_back(); // the log ends its lines as the platform does
        }
        if (row.starts_with("[x] ") || row.starts_with("[ ] ")) {
            labels.push_back(row.substr(4));
        }
    }
    return labels;
}

} // namespace

SettingsWindow::SettingsWindow() : context_(ImGui::CreateContext()) {
    CurrentContext current(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.DisplaySize = ImVec2(kWidth, kHeight);
    io.DeltaTime = 1.0f / 60.0f;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
}

SettingsWindow::~SettingsWindow() {
    ImGui::DestroyContext(context_);
}

void SettingsWindow::attach(Brenwicke::Plugin::PluginSettingsWindow& page) {
    page_ = &page;
    title_ = page.panelTitle();
    page.bindUiContext(reinterpret_cast<std::uintptr_t>(context_));
}

void SettingsWindow::detach() {
    if (page_) {
        // The page must not keep drawing into a context it no longer belongs to.
        page_->bindUiContext(0);
    }
    page_ = nullptr;
    title_.clear();
}

void SettingsWindow::drawPage(ImGuiContext* context) {
    page_->bindUiContext(reinterpret_cast<std::uintptr_t>(context));
    page_->drawSettingsPanel();
}

void SettingsWindow::drawPageInto(ImGuiContext* context) {
    imgui::logToText();
    drawPage(context);
    labelsDrawnInto_ = checkBoxLabelsIn(imgui::loggedText());
    ImGui::LogFinish();
    pageSize_ = imgui::currentWindowContentSize();
}

std::optional<std::string> SettingsWindow::checkBoxPressedIn(ImGuiContext* context) const {
    // The keyboard presses the widget it is on as the frame starts.
    if (auto pressed = checkBoxWithId(imgui::keyboardPressedId(context))) {
        return pressed;
    }
    // A check box toggles when the button is let go over the widget it was pressed on.
    const ImGuiID held = imgui::activeId(context);
    if (!ImGui::IsMouseReleased(ImGuiMouseButton_Left) || held == 0 ||
        imgui::hoveredIdPreviousFrame(context) != held) {
        return std::nullopt;
    }
    return checkBoxWithId(held);
}

std::vector<std::pair<std::string, unsigned int>> SettingsWindow::checkBoxesDrawnIn() const {
    std::vector<std::pair<std::string, unsigned int>> boxes;
    for (const auto& label : labelsDrawnInto_) {
        // The page draws its widgets in the current window's id scope.
        boxes.emplace_back(label, ImGui::GetID(label.c_str()));
    }
    return boxes;
}

std::optional<std::string> SettingsWindow::checkBoxHoveredIn(ImGuiContext* context) const {
    const ImGuiID hovered = imgui::hoveredId(context);
    return hovered == 0 ? std::nullopt : checkBoxWithId(hovered);
}

std::optional<std::string> SettingsWindow::checkBoxWithId(unsigned int id) const {
    for (const auto& [label, boxId] : checkBoxesDrawnIn()) {
        if (boxId == id) {
            return label;
        }
    }
    return std::nullopt;
}

void SettingsWindow::drawFrame() {
    frame(false);
}

std::vector<std::string> SettingsWindow::checkBoxLabels() {
    return hasPage() ? checkBoxLabelsIn(drawFrameText()) : std::vector<std::string>{};
}

std::string SettingsWindow::drawFrameText() {
    return frame(true);
}

std::string SettingsWindow::frame(bool captureText, std::string_view findLabel,
                                  unsigned int* labelId) {
    CurrentContext current(context_);
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(ImVec2(kWidth, kHeight));
    std::string text;
    const std::string windowTitle = page_ ? title_ : "Settings";
    if (ImGui::Begin(windowTitle.c_str(), nullptr, kPanelFlags)) {
        if (labelId) {
            // The page's widgets live in this window's id scope, so their ids are found here.
            *labelId = ImGui::GetID(findLabel.data(), findLabel.data() + findLabel.size());
        }
        if (captureText) {
            imgui::logToText();
        }
        if (page_) {
            drawPage(context_);
        }
        if (captureText) {
            text = imgui::loggedText();
            ImGui::LogFinish();
            std::erase(text, '\r'); // the log ends its lines as the platform does
        }
    }
    ImGui::End();
    ImGui::Render();
    return text;
}

unsigned int SettingsWindow::frameWithPointer(float x, float y, bool buttonDown) {
    {
        CurrentContext current(context_);
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = ImVec2(x, y);
        io.MouseDown[0] = buttonDown;
    }
    frame(false);
    return imgui::hoveredId(context_);
}

bool SettingsWindow::click(std::string_view label) {
    if (!page_) {
        return false;
    }
    unsigned int target = 0;
    frame(false, label, &target);
    // Run the pointer down the window's left edge, where every row begins, until Dear ImGui
    // reports the labelled widget under it.
    const float x = imgui::windowPaddingX(context_) + 4.0f;
    for (float y = 0.0f; y < kHeight; y += kPointerStep) {
        if (frameWithPointer(x, y, false) == target) {
            frameWithPointer(x, y, true);
            frameWithPointer(x, y, false);
            frameWithPointer(-FLT_MAX, -FLT_MAX, false); // the pointer leaves the window
            return true;
        }
    }
    frameWithPointer(-FLT_MAX, -FLT_MAX, false);
    return false;
}

} // namespace sim
