#pragma once

#include "pluginsdk/plugin/BrenwickePlugin.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// The record a plugin module exports by the name "exports". The host reads it after loading the
// module; every text lives as long as the module stays loaded.
struct PluginEntryRecord {
    // Creates the plugin object on its first call and returns the address of the module's own
    // shared handle to it (the same address every call); the host may copy the handle to share
    // ownership. The handle is empty if the object could not be created.
    using CreateFn = std::shared_ptr<Brenwicke::Plugin::BrenwickePlugin>* (*)();
    // Drops the module's reference to the plugin object; does nothing if there is none.
    using DestroyFn = void (*)();

    std::uint64_t apiVersion; // the SDK revision the module was built against
    const char* sourcePath;   // the module's main source file at build time
    const char* typeName;     // the plugin class's name
    const char* title;        // what the plugin is for, in a few words
    const char* versionText;  // the plugin's version
    std::uint64_t kindFlags;  // what kind of plugin this is: BrenwickePluginKind bits
    CreateFn createFn;        // the module's getPlugin
    DestroyFn destroyFn;      // the module's deleteMe
};

// The bits of `kindFlags` this SDK revision knows.
enum BrenwickePluginKind : std::uint64_t {
    BRENWICKE_PLUGIN_KIND_GAME = 1, // runs inside the game, with the game's wrappers
};

// The name the record is exported by.
inline constexpr const char* BRENWICKE_ENTRY_RECORD_NAME = "exports";

// The host's own SDK revision; a module built against another is refused.
inline constexpr std::uint64_t BRENWICKE_API_VERSION = 95;

static_assert(sizeof(void*) == 8, "the entry record is laid out for 64-bit modules");
static_assert(sizeof(PluginEntryRecord) == 64);
static_assert(offsetof(PluginEntryRecord, apiVersion) == 0);
static_assert(offsetof(PluginEntryRecord, sourcePath) == 8);
static_assert(offsetof(PluginEntryRecord, typeName) == 16);
static_assert(offsetof(PluginEntryRecord, title) == 24);
static_assert(offsetof(PluginEntryRecord, versionText) == 32);
static_assert(offsetof(PluginEntryRecord, kindFlags) == 40);
static_assert(offsetof(PluginEntryRecord, createFn) == 48);
static_assert(offsetof(PluginEntryRecord, destroyFn) == 56);
