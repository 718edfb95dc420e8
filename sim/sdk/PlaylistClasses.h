#pragma once

#include "pluginsdk/ApiExport.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sim {

// The game's classes of playlist, as the workbench shows them. (The plugin keeps its own copy
// of what it must decide by itself: in the field it stands alone.)
enum class PlaylistClass { Casual, Tournament, Private, Ranked, Other };

// Casual 1-4; private 6, 7, 8, 22, 24; tournament 34; any other is ranked or other as flagged.
BRENWICKE_SDK_API PlaylistClass classOfPlaylist(std::int32_t playlistId, bool ranked);
BRENWICKE_SDK_API std::string_view nameOf(PlaylistClass playlistClass);
// The classes listed by number, with their numbers in words ("1, 2, 3, 4"), in the order of the
// rule above.
BRENWICKE_SDK_API std::vector<std::pair<PlaylistClass, std::string>> listedPlaylists();
// The rule above in words, for help: "1, 2, 3, 4 casual; ...; any other ranked or other".
BRENWICKE_SDK_API std::string playlistClassesInWords();

} // namespace sim
