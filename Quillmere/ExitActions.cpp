// What the plugin sends to take the player out of a match, when, and the state those exits rely
// on.
#include "Quillmere.h"

#include <cctype>
#include <string_view>

void Quillmere::exitMatch(bool intoFreeplay) {
    if (intoFreeplay) {
        launchFreeplay();
    } else {
        sendDisconnect();
    }
}

void Quillmere::launchFreeplay() {
    constexpr std::string_view start = "start ";
    constexpr std::string_view options = "?Game=TAGame.GameInfo_Tutorial_TA?GameTags=Freeplay";
    // Built in one allocation: this runs inside the game's frame.
    std::string text;
    text.reserve(start.size() + trainingMap->size() + options.size());
    text.append(start).append(*trainingMap).append(options);
    gameWrapperRef->ExecuteUnrealCommand(std::move(text));
}

void Quillmere::sendDisconnect() {
    cvarManagerRef->executeCommand("unreal_command disconnect", true);
}

void Quillmere::sendQueue() {
    cvarManagerRef->executeCommand("queue", true);
}

void Quillmere::queueAfterDelay() {
    runAfter(0.1f, [](Quillmere& self) { self.sendQueue(); });
}

void Quillmere::runAfter(float seconds, void (*action)(Quillmere& plugin)) {
    // The timer refers to this object by address; the weak token tells it whether the object
    // still exists when it fires.
    gameWrapperRef->SetTimeout(
        [this, token = std::weak_ptr<const bool>(alive), action](GameWrapper*) {
            if (!token.expired()) {
                action(*this);
            }
        },
        seconds);
}

// Remembers the map freeplay has just loaded, if its name looks like a playable map ("..._P").
void Quillmere::rememberTrainingMap() {
    const std::string map = gameWrapperRef->GetCurrentMap();
    const bool qualifies = map.size() >= 2 && map[map.size() - 2] == '_' &&
                           std::tolower(static_cast<unsigned char>(map.back())) == 'p';
    if (qualifies) {
        *trainingMap = map;
    }
}

void Quillmere::onGameDestroyed() {
    gameEnded = false;
}
