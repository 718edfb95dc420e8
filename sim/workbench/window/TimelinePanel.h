#pragma once

#include "ControlMap.h"
#include "InputLine.h"
#include "LineHeights.h"
#include "SaveQuestion.h"
#include "ShownLines.h"

#include "host/PluginHost.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ImVec2;

namespace workbench {

// The Timeline panel: every entry in a colour of its kind, the errors of lines typed in the
// window in their place in time, a filter by kind, scrolling that follows new entries unless the
// reader has scrolled up, Copy and Save, and the line to type scenario lines into, with history
// (Up/Down), Tab completion from the scenario language and `help`. Lines wrap, whole; only the
// lines in view are drawn, so that a long timeline costs a frame no more than a short one.
class TimelinePanel {
public:
    using Play = std::function<void(const std::string& line)>;
    // Saves the session in the file named (through saveFile or report).
    using Save = std::function<void(const std::filesystem::path& file)>;

    // `historyFile`: the history shared with the shells that the input line adds to, if any.
    TimelinePanel(sim::PluginHost& host, ControlMap& controls, Play play, Save saveSession,
                  std::optional<std::filesystem::path> historyFile);

    // An error, at the host's time (that of the entries around it), shown after the entries
    // recorded so far, and in the status line as the latest outcome; then the lines that show
    // it, as they are (the timeline's lines among them carry their own times).
    void addError(const std::string& text, const std::vector<std::string>& details = {});
    // Says in the status line how something went, in place of what it said before; an error in
    // the error colour, at its time. Empty text: nothing to say (a line went as it should).
    void report(const std::string& text, bool error);
    // Says in the status line, in the warning colour, something the person should know and
    // that is no error of theirs (a settings file's line kept as it is, a save that waits).
    void warn(const std::string& text);
    // Shown in the status line whenever report() has nothing to say.
    void setStandingNote(std::string note) { standingNote_ = std::move(note); }
    // Writes a file the person asked for, asking first before it replaces one.
    void saveFile(const std::filesystem::path& file, std::string bytes, const std::string& what);
    // Draws into the current window.
    void draw();
    // What the panel shows, one line each, errors included (as Copy and Save take it).
    std::string shownText() const { return lines_.allText(); }
    // Whether quit or exit was typed since the last call: the window is to close.
    bool takeCloseRequest() { return std::exchange(closeRequested_, false); }
    // The list of lines on screen, as last drawn: where toasts go.
    void listArea(ImVec2& min, ImVec2& max) const;

private:
    void drawFilters();
    void drawEntries();
    // A part of a line, placed within the line and wrapped at its own width.
    struct Piece {
        std::string_view text;
        float x;
        float y;
        float wrap;
    };
    std::vector<Piece> piecesOf(std::string_view text, float width) const;
    static float heightOf(const Piece& piece);
    float heightOf(std::string_view text, float width) const;
    void drawLine(std::string_view text, float width) const;
    void drawStatus(float width);
    // The host's newest warning since the last frame, if any, goes to the status line.
    void takeNewWarnings();
    void drawFileButtons();
    void enter(const std::string& line);
    void showHelp(const std::string& about);

    sim::PluginHost& host_;
    ControlMap& controls_;
    Play play_;
    Save saveSession_;
    ShownLines lines_;
    LineHeights heights_;
    float helpColumn_ = 0.0f; // where the help's meanings start
    bool following_ = true;
    float lastScrollY_ = 0.0f;
    float listMin_[2] = {0.0f, 0.0f};
    float listMax_[2] = {0.0f, 0.0f};
    std::string status_;
    std::string standingNote_;
    enum class Tone { Plain, Warning, Error };
    Tone tone_ = Tone::Plain;
    std::size_t warningsSeen_ = 0; // the timeline's entries looked at for warnings
    bool closeRequested_ = false;
    SaveQuestion question_;
    InputLine input_;
    char timelineFile_[256] = "quillmere-timeline.txt";
    char sessionFile_[256] = "quillmere-session.scenario";
};

} // namespace workbench
