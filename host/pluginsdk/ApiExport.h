#pragma once

// BRENWICKE_SDK_API marks what the SDK library exports and its users import.
// BRENWICKE_PLUGIN_API marks the plugin base class, which a plugin module exports whole.
#if defined(_WIN32)
#if defined(BRENWICKE_SDK_BUILD)
#define BRENWICKE_SDK_API __declspec(dllexport)
#else
#define BRENWICKE_SDK_API __declspec(dllimport)
#endif
#if defined(BRENWICKE_PLUGIN_BUILD)
#define BRENWICKE_PLUGIN_API __declspec(dllexport)
#else
#define BRENWICKE_PLUGIN_API
#endif
#else
#define BRENWICKE_SDK_API __attribute__((visibility("default")))
#if defined(BRENWICKE_PLUGIN_BUILD)
#define BRENWICKE_PLUGIN_API __attribute__((visibility("default")))
#else
#define BRENWICKE_PLUGIN_API
#endif
#endif
