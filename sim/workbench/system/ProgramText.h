#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace workbench {

// The program's text is UTF-8 wherever it meets the system. Windows hands main its arguments in
// the ANSI code page, which turns any letter outside it into a look-alike or "?", and its
// console shows bytes in the console's own code page; both are set right here. Elsewhere the
// arguments are the bytes given and the terminal takes UTF-8 as it is.

// The arguments, as UTF-8 text, in the form main takes them. A Windows program started with no
// arguments in a console of its own was started from Explorer (a double click, say): its console
// would only flash, so it is let go, and the arguments are those that open the window on the
// demo.
class ProgramArguments {
public:
    ProgramArguments(int argc, char** argv);
    ProgramArguments(const ProgramArguments&) = delete;
    ProgramArguments& operator=(const ProgramArguments&) = delete;

    int count() const { return static_cast<int>(texts_.size()); }
    char** values() { return pointers_.data(); }

private:
    std::vector<std::string> texts_;
    std::vector<char*> pointers_;
};

// What the program does when started from the desktop, for its help ("" where it does nothing
// of its own).
std::string_view startedFromExplorerHelp();

// While it exists, the UTF-8 that the program writes to a console shows as the letters it
// holds. The C runtime of Windows hands a console its bytes in its own code page, one at a time
// where unbuffered; so what goes to a console goes through a pipe instead, and a thread of this
// object's hands each whole character on as UTF-16. Standard output and error share the pipe
// when both are the console, so that they keep their order.
// A Windows program with nowhere to write (the windowed program, or one that let its console
// go) keeps what it says on standard error instead, and shows it in a message box titled with
// the program's name when it ends with a failure.
class Utf8Console {
public:
    Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;
    // Everything written is shown before it returns.
    ~Utf8Console();

    // The program ends with `status`: everything written is shown, and a failure's words in a
    // message box where nothing else would show them. Returns the status.
    int end(int status);

    // A line said on standard error, kept for that message box where no one sees standard
    // error.
    static void keepIfUnseen(std::string_view line);
    // Whether standard output reaches no one, so that what is written there is not missed.
    static bool outputUnseen();
    // Whether standard error shows where standard output does (one terminal or console), so
    // that a line written to both would be read twice.
    static bool errorShownWithOutput();
    // Text the person asked to read (help, the version): on standard output, or where no one
    // sees that, in a window of its own to read and copy from.
    static void showToRead(const std::string& text);

    // Returns once everything written so far is on the console: before a line is read there,
    // whose typing the console draws where its cursor stands.
    static void settle();
    // The width of the console that standard output shows on, if it shows on one (through the
    // relay or not).
    static std::optional<int> outputColumns();

private:
    struct Relay; // the system's own
    std::unique_ptr<Relay> relay_;
};

} // namespace workbench
