#pragma once

#include "pluginsdk/ApiExport.h"

#include <string>
#include <vector>

namespace sim {

// Every SDK call a plugin made, with its arguments, as one line of text each
// ("executeCommand queue 1"). It lets tests see what the timeline does not show: reads,
// flags and registration arguments.
class BRENWICKE_SDK_API Journal {
public:
    void add(std::string entry) {
        if (enabled_) {
            entries_.push_back(std::move(entry));
        }
    }

    const std::vector<std::string>& entries() const { return entries_; }
    void clear() { entries_.clear(); }
    // Long sessions (benchmarks, the interactive host) may turn it off.
    void setEnabled(bool enabled) { enabled_ = enabled; }

private:
    bool enabled_ = true;
    std::vector<std::string> entries_;
};

} // namespace sim
