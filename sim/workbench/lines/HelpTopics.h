#pragma once

#include "LanguageHelp.h"

#include "host/PluginHost.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace workbench {

// Help on what lines name, asked of the running host: help playlists, help click, help console.
struct HelpTopic {
    std::string_view word;
    std::string_view about; // what it lists, for the list of topics
};
const std::vector<HelpTopic>& helpTopics();
bool isHelpTopic(std::string_view word);

// The topic's help, laid out as asked; nothing if `topic` is none.
std::optional<std::vector<std::string>> topicHelp(std::string_view topic, sim::PluginHost& host,
                                                  const HelpLayout& layout);

} // namespace workbench
