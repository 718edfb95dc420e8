#pragma once

#include "pluginsdk/ApiExport.h"
#include "pluginsdk/OpaqueHostRecords.h"

#include <memory>
#include <string>

// A handle to one console variable, returned by value from CVarManagerWrapper.
// Test it with its bool conversion before use: an invalid handle names no variable, reads as
// false and ignores writes.
class BRENWICKE_SDK_API CVarWrapper {
public:
    // A handle given to the plugin that `record` stands for (bindings belong to that plugin).
    CVarWrapper(Brenwicke::ConsoleVariable* variable, Brenwicke::PluginRecord* record) noexcept
        : variable_(variable), record_(record) {}

    // From now on the host writes the variable's value into *value whenever the variable is set,
    // and once now. The host keeps its own reference to the shared value until the plugin is
    // unloaded; the plugin writing *value does not change the variable.
    void bindTo(std::shared_ptr<bool> value);
    void bindTo(std::shared_ptr<std::string> value);

    // Whether the value reads as on: a decimal number other than 0, blanks around it allowed
    // ("1", "+1", "1.0", "1e3"); a word, an empty value, "0x1", "inf" or "nan" read as off. An
    // invalid handle reads as off.
    bool getBoolValue() const;
    // Sets the variable to the decimal text of value.
    void setValue(int value);

    explicit operator bool() const noexcept { return variable_ != nullptr; }

private:
    Brenwicke::ConsoleVariable* variable_;
    Brenwicke::PluginRecord* record_;
};
