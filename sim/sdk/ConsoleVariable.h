#pragma once

#include "pluginsdk/ApiExport.h"
#include "pluginsdk/OpaqueHostRecords.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The host's record of one console variable (opaque to plugins).
struct BRENWICKE_SDK_API Brenwicke::ConsoleVariable {
    // What registerCvar was given, kept as the host received it.
    struct Registration {
        std::string defaultValue;
        std::string description;
        bool searchable = true;
        bool hasMin = false;
        float min = 0.0f;
        bool hasMax = false;
        float max = 0.0f;
        bool saveToConfig = false;
    };

    std::string name;
    std::string value;
    Registration registration;
    // A plugin's value that the host keeps equal to the variable; the host holds a reference.
    template <typename Value> struct Binding {
        const void* owner; // the plugin's record
        std::shared_ptr<Value> value;
    };

    std::vector<Binding<bool>> boolBindings;
    std::vector<Binding<std::string>> textBindings;

    // Sets the value text and writes it into every binding, also when it is the same text;
    // returns whether the text changed.
    bool assign(std::string newValue);
    // Writes the current value into every binding.
    void writeBindings() const;
    // Lets go of the values that `owner` bound.
    void dropBindingsOf(const void* owner);
    // A value reads as true when it is a decimal number other than zero, blanks around it
    // allowed ("1", "+1", " 2 ", "1.0", "-0.5", "1e3"); anything else reads as false: a word,
    // an empty text, a hexadecimal "0x1", "inf", "nan", or a number too large to hold.
    bool boolValue() const { return readsAsTrue(value); }

    static bool readsAsTrue(std::string_view text);
    // The decimal number the text reads as, as above; nothing for anything else.
    static std::optional<double> readsAsNumber(std::string_view text);
    // How the plugin will read the text where that differs from what it says, in words
    // ("reads as 0 (off): ..."), with the form that says what is meant; nothing where it reads
    // as written.
    std::optional<std::string> misreadOf(std::string_view text) const;
};
