/*
 * Answers help on what a line can name, such as playlist numbers, check box labels or console
 * words, by building the text from the host's state at the moment of asking. One table pairs each
 * topic's word and description with the function that writes its help, and the list of topics, the
 * test for a topic and the lookup all read that table. A new topic therefore needs only its
 * function and one row there.
 */
#include "HelpTopics.h"

#include "host/Printable.h"

#include "sdk/PlaylistClasses.h"
#include "sdk/SettingValue.h"

#include <algorithm>

namespace workbench {
namespace {

using Rows = std::vector<sim::ScenarioKeyword::Form>;

// A sentence, then the rows it introduces.
std::vector<std::string> introduced(std::string_view sentence, const Rows& rows,
                                    const HelpLayout& layout) {
    auto lines = paragraph(sentence, layout.columns);
    for (auto& line : helpRows(rows, layout)) {
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> playlists(sim::PluginHost&, const HelpLayout& layout) {
    Rows rows;
    for (const auto& [playlistClass, ids] : sim::listedPlaylists()) {
        rows.push_back({ids, std::string(sim::nameOf(playlistClass))});
    }
    // The listed ids come first, then these two rows for ids outside the list, where the ranked
    // flag alone decides the class.
    rows.push_back({"any other, ranked=1", std::string(sim::nameOf(sim::PlaylistClass::Ranked))});
    rows.push_back({"any other, ranked=0", std::string(sim::nameOf(sim::PlaylistClass::Other))});
    return introduced("Playlists by number, as the host classes them for game online "
                      "playlist=ID ranked=0/1 (the host knows no playlist's name):",
                      rows, layout);
}

std::vector<std::string> checkBoxes(sim::PluginHost& host, const HelpLayout& layout) {
    // Without a page there are no labels to list, so the answer says how to get one instead of
    // showing a heading with nothing under it.
    if (!host.settingsWindow().hasPage()) {
        return paragraph("No settings page: the plugin is not loaded (type load).", layout.columns);
    }
    auto lines = paragraph("The settings page's check boxes, for click LABEL:", layout.columns);
    for (const auto& label : host.settingsWindow().checkBoxLabels()) {
        // Indented under the heading for a terminal, but bare in the table layout. The labels are
        // the plugin's own text, so they are escaped before being shown.
        lines.push_back((layout.table ? "" : "  ") + sim::printable(label));
    }
    return lines;
}

// Commands come first, then the variables in the order the console gives them. Values are read on
// each call, so asking again after a change shows the new value beside the same default.
std::vector<std::string> console(sim::PluginHost& host, const HelpLayout& layout) {
    const auto& console = host.world().console();
    Rows rows;
    for (const auto& name : console.commands().names()) {
        rows.push_back({name, "a command of the plugin's"});
    }
    for (const auto* variable : console.variables().inOrder()) {
        // Quoted as a console line takes the value back, inner quotes escaped.
        rows.push_back(
            {variable->name,
             sim::printable(sim::quoteSettingValue(variable->value)) + " (default " +
                 sim::printable(sim::quoteSettingValue(variable->registration.defaultValue)) +
                 ")"});
    }
    // Tested only after both loops, so a plugin with commands but no variables, or the reverse,
    // still gets its list.
    if (rows.empty()) {
        return paragraph("The plugin has no commands or variables now: it is not loaded (type "
                         "load).",
                         layout.columns);
    }
    return introduced("The plugin's commands, and its variables with their values now and their "
                      "defaults, for console LINE:",
                      rows, layout);
}

// A plain function pointer is enough because the topic functions keep no state; all of them share
// this signature, even where the host goes unused.
struct TopicHelp {
    HelpTopic topic;
    std::vector<std::string> (*help)(sim::PluginHost& host, const HelpLayout& layout);
};

// Built on first use and then kept for the whole run, so references to it stay valid. The order of
// the rows is the order in which topics are listed.
const std::vector<TopicHelp>& topicHelps() {
    static const std::vector<TopicHelp> topics = {
        {{"playlists", "the playlist numbers the host knows, and their classes"}, playlists},
        {{"click", "the labels of the settings page's check boxes"}, checkBoxes},
        {{"console", "the plugin's commands and variables, their values and defaults"}, console},
    };
    return topics;
}

} // namespace

const std::vector<HelpTopic>& helpTopics() {
    // Copied out of the table once, giving callers the words and descriptions without the
    // functions behind them.
    static const std::vector<HelpTopic> topics = [] {
        std::vector<HelpTopic> list;
        for (const auto& entry : topicHelps()) {
            list.push_back(entry.topic);
        }
        return list;
    }();
    return topics;
}

bool isHelpTopic(std::string_view word) {
    return std::any_of(topicHelps().begin(), topicHelps().end(),
                       [&](const TopicHelp& entry) { return entry.topic.word == word; });
}

std::optional<std::vector<std::string>> topicHelp(std::string_view topic, sim::PluginHost& host,
                                                  const HelpLayout& layout) {
    for (const auto& entry : topicHelps()) {
        if (entry.topic.word == topic) {
            return entry.help(host, layout);
        }
    }
    // Tells an unknown topic apart from a known one with little to say, which still returns a
    // paragraph.
    return std::nullopt;
}

} // namespace workbench
