#include "Quillmere.h"

void Quillmere::runAfter(float seconds, void (Quillmere::*action)()) {
    // The timer refers to this object by address; the weak token tells it whether the object
    // still exists when it fires.
    gameWrapperRef->SetTimeout(
        [this, token = std::weak_ptr<const bool>(alive), action](GameWrapper*) {
            if (!token.expired()) {
                (this->*action)();
            }
        },
        seconds);
}
