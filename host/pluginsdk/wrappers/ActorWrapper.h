#pragma once

#include "pluginsdk/ApiExport.h"

// A handle to an object of the game, by its address. A null handle stands for "there is none";
// test it before use. Valid only within the step that obtained it.
class BRENWICKE_SDK_API ActorWrapper {
public:
    explicit ActorWrapper(void* memoryAddress) noexcept : memoryAddress_(memoryAddress) {}

    bool IsNull() const noexcept { return memoryAddress_ == nullptr; }
    explicit operator bool() const noexcept { return !IsNull(); }

protected:
    void* memoryAddress() const noexcept { return memoryAddress_; }

private:
    void* memoryAddress_;
};
