#pragma once

// The layout in which the SDK's values cross between a plugin module and its host on Windows,
// as a framework built with Visual Studio 2015 to 2022 hands them (Microsoft's C++ ABI over its
// standard library, the same in all those releases). Compiled into both sides: the module and
// the host each build BrenwickePlugin.cpp, which includes this. A build whose library lays them
// out otherwise cannot load where the module is meant to run.
#if defined(_MSC_VER)

#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

static_assert(
    sizeof(std::string) == 32,
    "std::string is 32 bytes in Microsoft's ABI: its short-text buffer (16), size, capacity");
static_assert(
    sizeof(std::function<void()>) == 64,
    "std::function is 64 bytes in Microsoft's ABI: room for a small callable, and its pointer");
static_assert(sizeof(std::map<int, int>) == 16,
              "std::map is 16 bytes in Microsoft's ABI: the head node's pointer and the size");
static_assert(
    sizeof(std::shared_ptr<int>) == 16 && sizeof(std::weak_ptr<int>) == 16,
    "shared and weak handles are 16 bytes in Microsoft's ABI: the object, the control block");
static_assert(sizeof(std::vector<int>) == 24,
              "std::vector is 24 bytes in Microsoft's ABI: first, last, end of storage");
static_assert(
    sizeof(std::exception) == 24,
    "std::exception is 24 bytes in Microsoft's ABI: its table, the message and the flag that "
    "says whether it owns the message (and must free it)");
static_assert(sizeof(std::mutex) == 80, "std::mutex is 80 bytes in Microsoft's ABI");
static_assert(sizeof(std::condition_variable) == 72,
              "std::condition_variable is 72 bytes in Microsoft's ABI");
static_assert(
    sizeof(std::unordered_map<int, int>) == 64,
    "std::unordered_map is 64 bytes in Microsoft's ABI: its list, its buckets, the load factor");

#endif
