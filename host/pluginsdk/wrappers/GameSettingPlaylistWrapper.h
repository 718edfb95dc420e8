#pragma once

#include "pluginsdk/ApiExport.h"

#include <cstdint>

// The playlist of a game event. A null handle reads as playlist 0, not ranked.
class BRENWICKE_SDK_API GameSettingPlaylistWrapper {
public:
    explicit GameSettingPlaylistWrapper(const void* memoryAddress) noexcept
        : memoryAddress_(memoryAddress) {}

    std::int32_t GetPlaylistId() const;
    // Nonzero for a ranked playlist.
    std::uint32_t GetbRanked() const;

    bool IsNull() const noexcept { return memoryAddress_ == nullptr; }

private:
    const void* memoryAddress_;
};
