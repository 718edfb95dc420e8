#pragma once

#include "pluginsdk/ApiExport.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// Every SDK call a plugin made, with its arguments, as one line of text each
// ("executeCommand queue 1"). It lets tests see what the timeline does not show: reads,
// flags and registration arguments.
class BRENWICKE_SDK_API Journal {
public:
    // Adds one entry made of the parts, joined as they are; nothing is built while the journal
    // is off.
    void add(std::initializer_list<std::string_view> parts) {
        if (!enabled_) {
            return;
        }
        std::string entry;
        for (const auto part : parts) {
            entry += part;
        }
        entries_.push_back(std::move(entry));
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
