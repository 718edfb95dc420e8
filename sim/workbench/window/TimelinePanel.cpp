/*
 * Draws the panel anew each frame: the filters and file buttons, the scrolling list, the input
 * line, the status and any open question about replacing a file. A typed line goes through
 * enter(), which sets the close flag, plays it, or adds error or help lines to the list. The list
 * rests on two members that drawEntries() brings up to date in turn: lines_ says which lines show,
 * heights_ where each begins. Measuring and drawing both take a line's layout from piecesOf(), so
 * a change there keeps them in step.
 */
#include "TimelinePanel.h"

#include "GuiFonts.h"
#include "GuiLayout.h"
#include "TypedLines.h"

#include "sdk/ConsoleLine.h"
#include "store/files/Utf8Path.h"

#include <imgui.h>

#include <algorithm>

namespace workbench {
namespace {

constexpr std::size_t kErrorFilter = ShownLines::kErrorFilter;
const ImVec4 kErrorColour{1.00f, 0.45f, 0.40f, 1.0f};   // red
const ImVec4 kWarningColour{1.00f, 0.72f, 0.25f, 1.0f}; // orange
constexpr std::string_view kHostWarning = "warning: ";
// The fewest lines the list has room for.
constexpr float kFewestLines = 4.0f;

ImVec4 colourOf(sim::TimelineKind kind) {
    switch (kind) {
    case sim::TimelineKind::Played:
        return {0.62f, 0.66f, 0.72f, 1.0f}; // grey
    case sim::TimelineKind::Console:
        return {0.45f, 0.75f, 1.00f, 1.0f}; // blue
    case sim::TimelineKind::Game:
        return {0.55f, 0.90f, 0.55f, 1.0f}; // green
    case sim::TimelineKind::Toast:
        return {1.00f, 0.80f, 0.35f, 1.0f}; // amber
    case sim::TimelineKind::Cvar:
        return {0.85f, 0.65f, 1.00f, 1.0f}; // violet
    case sim::TimelineKind::Host:
        break;
    }
    return {0.90f, 0.90f, 0.90f, 1.0f}; // white
}

// Both special filters lie past the end of kTimelineKinds (with n kinds, errors are n and help is
// n + 1), so they are told apart before the array is indexed.
ImVec4 colourOfFilter(std::size_t filter) {
    if (filter == ShownLines::kAlwaysShown) {
        return ImGui::GetStyleColorVec4(ImGuiCol_Text);
    }
    return filter == kErrorFilter ? kErrorColour : colourOf(sim::kTimelineKinds[filter]);
}

std::string nameOfFilter(std::size_t filter) {
    return filter == kErrorFilter ? "error" : std::string(sim::nameOf(sim::kTimelineKinds[filter]));
}

} // namespace

// The callbacks given to question_ and input_ hold `this`, and lines_ refers to the host's
// timeline: the panel must stay where it was built, and the host must outlive it.
TimelinePanel::TimelinePanel(sim::PluginHost& host, ControlMap& controls, Play play,
                             Save saveSession, std::optional<std::filesystem::path> historyFile)
    : host_(host), controls_(controls), play_(std::move(play)),
      saveSession_(std::move(saveSession)), lines_(host.world().timeline()),
      question_(controls, [this](const std::string& text, bool error) { report(text, error); }),
      input_(
          host, controls, [this](const std::string& line) { enter(line); },
          std::move(historyFile)) {}

// The tone is set along with the text, so that a standing note shown after an empty report does
// not keep an earlier warning's colour.
void TimelinePanel::report(const std::string& text, bool error) {
    status_ = error ? sim::formatSeconds(host_.world().now()) + " error: " + text : text;
    tone_ = error ? Tone::Error : Tone::Plain;
}

void TimelinePanel::warn(const std::string& text) {
    status_ = "warning: " + text;
    tone_ = Tone::Warning;
}

// Goes on from where the last frame stopped, so each entry is looked at once. Of several new
// warnings the last one stays in the status.
void TimelinePanel::takeNewWarnings() {
    const auto& entries = host_.world().timeline().entries();
    for (; warningsSeen_ < entries.size(); ++warningsSeen_) {
        const auto& entry = entries[warningsSeen_];
        // The prefix is cut off because warn() puts its own in front: "warning: x" goes in as "x"
        // and shows as "warning: x" again.
        if (entry.kind == sim::TimelineKind::Host && entry.text.starts_with(kHostWarning)) {
            warn(entry.text.substr(kHostWarning.size()));
        }
    }
}

// If the file exists this opens a popup, whose ID comes from the current window: call it while the
// window that draw() draws into is current, or the question is not found there.
void TimelinePanel::saveFile(const std::filesystem::path& file, std::string bytes,
                             const std::string& what) {
    question_.save(file, std::move(bytes), what);
}

void TimelinePanel::addError(const std::string& text, const std::vector<std::string>& details) {
    lines_.addOwnLine(sim::formatSeconds(host_.world().now()) + " error " + text, kErrorFilter);
    for (const auto& detail : details) {
        lines_.addOwnLine(detail, kErrorFilter);
    }
    report(text, true);
}

void TimelinePanel::listArea(ImVec2& min, ImVec2& max) const {
    min = ImVec2(listMin_[0], listMin_[1]);
    max = ImVec2(listMax_[0], listMax_[1]);
}

void TimelinePanel::draw() {
    takeNewWarnings();
    drawFilters();
    // The input line, the completion hint and the status keep rows of their own, shown or not,
    // so that the list never changes its height under the reader; the status wraps, whole.
    const std::string& status = status_.empty() ? standingNote_ : status_;
    // Taken after drawFilters(), whose buttons may have just set a new status, and passed on to
    // drawStatus() so that the text wraps as it was measured here.
    const float width = ImGui::GetContentRegionAvail().x;
    const float statusHeight =
        std::max(ImGui::CalcTextSize(status.c_str(), nullptr, false, width).y,
                 ImGui::GetTextLineHeight()) +
        ImGui::GetStyle().ItemSpacing.y;
    const float below =
        ImGui::GetFrameHeightWithSpacing() + ImGui::GetTextLineHeightWithSpacing() + statusHeight;
    // The list keeps room for a few lines however little the panel has: the panel then scrolls.
    const float listHeight = std::max(ImGui::GetContentRegionAvail().y - below,
                                      ImGui::GetTextLineHeightWithSpacing() * kFewestLines);
    ImGui::BeginChild("entries", ImVec2(0, listHeight), true);
    drawEntries();
    // Dear ImGui wants this call whatever BeginChild returned. It also makes the child the last
    // item, which is what the next line notes.
    ImGui::EndChild();
    controls_.noteLastItem("timeline list"); // reached by the keyboard while it scrolls
    input_.draw();
    drawStatus(width);
    question_.draw();
}

void TimelinePanel::drawStatus(float width) {
    const std::string& status = status_.empty() ? standingNote_ : status_;
    const ImVec4 colour = tone_ == Tone::Error     ? kErrorColour
                          : tone_ == Tone::Warning ? kWarningColour
                                                   : ImGui::GetStyleColorVec4(ImGuiCol_Text);
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    noteShownText(status);
    // The wrap position counts from the window's left edge, not from the cursor: a cursor at 8 and
    // a width of 400 wrap at 408.
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
    ImGui::TextUnformatted(status.c_str());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
}

void TimelinePanel::drawFilters() {
    for (std::size_t kind = 0; kind < ShownLines::kFilters; ++kind) {
        const std::string name = nameOfFilter(kind);
        if (kind > 0) {
            // The check box's width, needed before it is drawn: its square, the gap and its label,
            // for example 19 + 4 + 49 = 72 pixels.
            sameLineIfRoom(ImGui::GetFrameHeight() + ImGui::GetStyle().ItemInnerSpacing.x +
                           ImGui::CalcTextSize(name.c_str()).x);
        }
        bool shown = lines_.shown(kind);
        ImGui::PushStyleColor(ImGuiCol_Text, colourOfFilter(kind));
        if (ImGui::Checkbox(name.c_str(), &shown)) {
            lines_.setShown(kind, shown);
        }
        ImGui::PopStyleColor();
        controls_.noteLastItem(name);
        tooltip("Show the " + name + " lines");
    }
    sameLineIfRoom(buttonWidth("Copy"));
    if (ImGui::Button("Copy")) {
        // The text and the count come from the same index with no update() between them, so the
        // number reported is that of the lines copied.
        ImGui::SetClipboardText(shownText().c_str());
        const auto count = std::to_string(lines_.size());
        report(lines_.showsAll() ? "copied all " + count + " lines"
                                 : "copied the " + count + " lines the filter shows",
               false);
    }
    controls_.noteLastItem("Copy");
    tooltip("Copies the lines the filter shows");
    sameLineIfRoom(buttonWidth("Save timeline"));
    drawFileButtons();
}

namespace {

// A file name's field: wide enough for the name it holds, whatever the font (at least 14 of its
// heights), and no wider than the panel.
float fieldWidth(const char* name) {
    // With a font 13 pixels high the least is 182; a name 230 wide with a padding of 4 asks for
    // 239.
    const float wanted =
        std::max(ImGui::GetFontSize() * 14.0f,
                 ImGui::CalcTextSize(name).x + ImGui::GetStyle().FramePadding.x * 2.0f + 1.0f);
    // The limit is the whole row, not what is left of it: with the cursor at 308, 500 pixels free
    // and a padding of 8, it is 800. The width is therefore the same before and after
    // sameLineIfRoom() moves the cursor.
    return std::min(wanted, ImGui::GetContentRegionAvail().x + ImGui::GetCursorPosX() -
                                ImGui::GetStyle().WindowPadding.x);
}

} // namespace

void TimelinePanel::drawFileButtons() {
    if (ImGui::Button("Save timeline")) {
        // The text is made when the button is pressed and kept by the question, so lines that
        // arrive while it waits for an answer are not in the file.
        saveFile(sim::files::pathOf(timelineFile_), shownText(), "the timeline");
    }
    controls_.noteLastItem("Save timeline");
    tooltip("Writes the lines the filter shows to the file named beside");
    sameLineIfRoom(fieldWidth(timelineFile_));
    ImGui::SetNextItemWidth(fieldWidth(timelineFile_));
    noteShownText(timelineFile_);
    // The size counts the ending zero, so a name holds at most 255 bytes. A label that starts with
    // ## is not drawn and serves as the ID alone.
    ImGui::InputText("##timelineFile", timelineFile_, sizeof timelineFile_);
    controls_.noteLastItem("timeline file");
    sameLineIfRoom(buttonWidth("Save session"));
    if (ImGui::Button("Save session")) {
        saveSession_(sim::files::pathOf(sessionFile_));
    }
    controls_.noteLastItem("Save session");
    tooltip("Writes what was done in the window as a scenario file that quillmere-host run "
            "plays again, to the file named beside");
    sameLineIfRoom(fieldWidth(sessionFile_));
    ImGui::SetNextItemWidth(fieldWidth(sessionFile_));
    noteShownText(sessionFile_);
    ImGui::InputText("##sessionFile", sessionFile_, sizeof sessionFile_);
    controls_.noteLastItem("session file");
}

// A line as it sits in the list `width` wide: wrapped whole; a row of the help's table, its
// usage and its meaning in a column beside, or under the usage where that column would be too
// narrow to read.
std::vector<TimelinePanel::Piece> TimelinePanel::piecesOf(std::string_view text,
                                                          float width) const {
    // Only the first tab divides a line. The pieces are views into `text`, whose string must
    // outlive them.
    const auto tab = text.find('\t');
    if (tab == std::string_view::npos) {
        return {{text, 0.0f, 0.0f, width}};
    }
    const auto usage = text.substr(0, tab);
    const auto meaning = text.substr(tab + 1);
    const float em = ImGui::GetFontSize();
    // With a font 13 pixels high the meaning needs 156: a column at 200 leaves 200 in a width of
    // 400, so it goes beside, but only 140 in a width of 340, so it goes under.
    if (width - helpColumn_ >= em * 12.0f) {
        return {{usage, 0.0f, 0.0f, helpColumn_},
                {meaning, helpColumn_, 0.0f, width - helpColumn_}};
    }
    // The meaning starts below all the rows the usage wraps to, indented by one font height, and
    // its wrap is narrower by as much so that it ends at the same right edge.
    const float below = heightOf({usage, 0.0f, 0.0f, width});
    return {{usage, 0.0f, 0.0f, width}, {meaning, em, below, width - em}};
}

float TimelinePanel::heightOf(const Piece& piece) {
    const auto* end = piece.text.data() + piece.text.size();
    // This is the piece's lower edge within the line, its y included. The overload below can thus
    // take the greatest, not the sum: a usage 13 high beside a meaning 39 high makes 39, and above
    // it 52.
    return piece.y + ImGui::CalcTextSize(piece.text.data(), end, false, piece.wrap).y;
}

float TimelinePanel::heightOf(std::string_view text, float width) const {
    float height = 0.0f;
    for (const auto& piece : piecesOf(text, width)) {
        height = std::max(height, heightOf(piece));
    }
    return height;
}

void TimelinePanel::drawLine(std::string_view text, float width) const {
    const ImVec2 start = ImGui::GetCursorPos();
    for (const auto& piece : piecesOf(text, width)) {
        // Drawing a text moves the cursor to the next row, so each piece is placed from the line's
        // start.
        ImGui::SetCursorPos(ImVec2(start.x + piece.x, start.y + piece.y));
        ImGui::PushTextWrapPos(start.x + piece.x + piece.wrap);
        ImGui::TextUnformatted(piece.text.data(), piece.text.data() + piece.text.size());
        ImGui::PopTextWrapPos();
    }
}

void TimelinePanel::drawEntries() {
    lines_.update();
    // Follow the newest line while the reader is at the bottom; stop when they scroll up. A
    // list that grows or shrinks with the window stays where it was.
    const float y = ImGui::GetScrollY();
    // The greatest scroll position is still the one from the last frame's content, so lines that
    // have just arrived do not make a reader at the bottom seem scrolled up. This test comes first
    // because a shrinking list pulls y down to its new end, which would otherwise look like
    // scrolling up.
    if (y >= ImGui::GetScrollMaxY() - 1.0f) {
        following_ = true;
    } else if (y < lastScrollY_ - 0.5f) {
        // If the list grew and y stayed, neither branch runs: after 300, a y of 300 with a maximum
        // of 340 changes nothing, while a y of 280 stops the following.
        following_ = false;
    }
    // Every line wraps, whole; only those in view are drawn.
    const float width = ImGui::GetContentRegionAvail().x;
    const float left = ImGui::GetCursorPosX();
    const float top = ImGui::GetCursorPosY();
    // The listing number is part of the layout because a filter change can leave the count the
    // same with other lines behind it.
    heights_.update(lines_.size(),
                    {width, ImGui::GetFont(), ImGui::GetFontSize(), lines_.listings()},
                    ImGui::GetStyle().ItemSpacing.y, [&](std::size_t line) {
                        // Runs only for lines being measured, so the text is noted then and not
                        // again in every frame.
                        const auto text = lines_.text(line);
                        noteShownText(text);
                        return heightOf(text, width);
                    });
    const float bottom = y + ImGui::GetWindowHeight();
    // Lines beginning at 0, 17, 34 and 64, with y at 40, top at 8 and a window 20 high: the search
    // for 32 finds the second line, the third begins at 42, above the bottom at 60, and the fourth
    // at 72 ends the loop.
    for (auto line = heights_.lineAt(y - top);
         line < lines_.size() && top + heights_.top(line) < bottom; ++line) {
        const auto text = lines_.text(line);
        const bool warning = lines_.filterOf(line) == filterOf(sim::TimelineKind::Host) &&
                             text.find(" host warning: ") != std::string::npos;
        ImGui::PushStyleColor(ImGuiCol_Text,
                              warning ? kWarningColour : colourOfFilter(lines_.filterOf(line)));
        ImGui::SetCursorPos(ImVec2(left, top + heights_.top(line)));
        drawLine(text, width);
        ImGui::PopStyleColor();
    }
    // The list's full height, so that the scroll bar measures all of it.
    ImGui::SetCursorPos(ImVec2(left, top + heights_.total()));
    // The empty item makes the list's end the latest row, and that row is what SetScrollHereY
    // brings to the bottom edge.
    ImGui::Dummy(ImVec2(0.0f, 0.0f));
    if (following_) {
        ImGui::SetScrollHereY(1.0f);
    }
    // The scroll asked for above takes effect in the next frame, so this is still the present
    // position; the move down that follows is not taken for scrolling up.
    lastScrollY_ = ImGui::GetScrollY();
    const ImVec2 min = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    // Left of the scroll bar, which stays usable under toasts.
    const float scrollBar = ImGui::GetStyle().ScrollbarSize;
    listMin_[0] = min.x;
    listMin_[1] = min.y;
    listMax_[0] = min.x + size.x - scrollBar;
    listMax_[1] = min.y + size.y;
}

// Quit only sets a flag, which takeCloseRequest() hands over once, so the rest of the frame still
// draws.
void TimelinePanel::enter(const std::string& line) {
    const auto typed = readTypedLine(line, host_.world().console().words());
    switch (typed.kind) {
    case TypedLine::Kind::Quit:
        closeRequested_ = true;
        return;
    case TypedLine::Kind::Refused:
        addError(typed.text);
        return;
    case TypedLine::Kind::Play:
        play_(typed.text);
        return;
    case TypedLine::Kind::Help:
        showHelp(typed.text);
        return;
    }
}

// A table: the usages in a column as wide as the widest, the meanings beside them.
void TimelinePanel::showHelp(const std::string& about) {
    for (const auto& text : typedLineHelp(host_, about,
                                          "Tab completes what a line can take next; Up and "
                                          "Down go through the lines typed. Tab on an empty "
                                          "line, and Shift+Tab, move the keyboard through the "
                                          "window's controls; Space or Enter presses the one "
                                          "it is on.",
                                          {std::nullopt, true})) {
        if (const auto tab = text.find('\t'); tab != std::string::npos) {
            const float usage = ImGui::CalcTextSize(text.data(), text.data() + tab).x;
            // The column only ever widens: at a font size of 13, a usage 170 wide sets it to 196,
            // and a later one of 90 leaves it there. The list is next measured after this loop
            // ends, so all rows of the new table share the column.
            helpColumn_ = std::max(helpColumn_, usage + ImGui::GetFontSize() * 2.0f);
        }
        lines_.addOwnLine(text, ShownLines::kAlwaysShown);
    }
}

} // namespace workbench
