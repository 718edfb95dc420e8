/*
 * Sorts playlist numbers into classes and puts the same rule into words for help. One table,
 * kClassesById, feeds both, so a number added there changes the answer and the text together. A
 * number outside the table is classed by the caller's ranked flag.
 */
#include "PlaylistClasses.h"

#include <algorithm>
#include <initializer_list>

namespace sim {
namespace {

struct ClassOfIds {
    PlaylistClass playlistClass;
    std::initializer_list<std::int32_t> ids;
};

// Row order is the order in which listedPlaylists() and the help text give the classes.
const ClassOfIds kClassesById[] = {
    {PlaylistClass::Casual, {1, 2, 3, 4}},
    {PlaylistClass::Private, {6, 7, 8, 22, 24}},
    {PlaylistClass::Tournament, {34}},
};

} // namespace

PlaylistClass classOfPlaylist(std::int32_t playlistId, bool ranked) {
    for (const auto& [playlistClass, ids] : kClassesById) {
        if (std::find(ids.begin(), ids.end(), playlistId) != ids.end()) {
            return playlistClass;
        }
    }
    // The flag counts just for unlisted numbers: 34 with ranked set is still Tournament, while 10
    // with it set is Ranked.
    return ranked ? PlaylistClass::Ranked : PlaylistClass::Other;
}

std::string_view nameOf(PlaylistClass playlistClass) {
    switch (playlistClass) {
    case PlaylistClass::Casual:
        return "casual";
    case PlaylistClass::Tournament:
        return "tournament";
    case PlaylistClass::Private:
        return "private";
    case PlaylistClass::Ranked:
        return "ranked";
    case PlaylistClass::Other:
        break;
    }
    return "other";
}

std::vector<std::pair<PlaylistClass, std::string>> listedPlaylists() {
    std::vector<std::pair<PlaylistClass, std::string>> listed;
    for (const auto& [playlistClass, ids] : kClassesById) {
        std::string list;
        for (const auto id : ids) {
            list += (list.empty() ? "" : ", ") + std::to_string(id);
        }
        listed.emplace_back(playlistClass, std::move(list));
    }
    return listed;
}

std::string playlistClassesInWords() {
    std::string words;
    for (const auto& [playlistClass, ids] : listedPlaylists()) {
        words += ids + " " + std::string(nameOf(playlistClass)) + "; ";
    }
    // Gives "1, 2, 3, 4 casual; 6, 7, 8, 22, 24 private; 34 tournament; any other ranked or
    // other".
    return words + "any other " + std::string(nameOf(PlaylistClass::Ranked)) + " or " +
           std::string(nameOf(PlaylistClass::Other));
}

} // namespace sim
