// What every line reader shares: the history kept in a file between runs and shells.
#include "LineReader.h"

#include "ProgramName.h"
#include "ShellHistory.h"

namespace workbench {

std::vector<std::string> LineReader::historyLines() {
    if (!historyFile_) {
        return {};
    }
    try {
        return ShellHistory(*historyFile_, static_cast<std::size_t>(kHistoryLines)).lines();
    } catch (const std::exception& error) {
        // A history that cannot be read is never replaced: this run's lines stay in memory.
        sayHistoryNotKept(error.what());
        return {};
    }
}

bool LineReader::worthKeeping(const std::string& line) const {
    return fromTerminal() && line.find_first_not_of(" \t") != std::string::npos &&
           line.size() <= kLongestHistoryLine;
}

std::string LineReader::keep(std::string line) {
    if (worthKeeping(line)) {
        recall(line);
        share(line);
    }
    return line;
}

void LineReader::share(const std::string& line) {
    if (!historyFile_) {
        return;
    }
    try {
        ShellHistory(*historyFile_, static_cast<std::size_t>(kHistoryLines)).add(line);
    } catch (const std::exception& error) {
        // The history is a convenience: the shell goes on without it.
        sayHistoryNotKept(error.what());
    }
}

void LineReader::sayHistoryNotKept(const std::string& why) {
    sayOnStandardError("the history is not kept: " + why);
    historyFile_.reset();
}

} // namespace workbench
