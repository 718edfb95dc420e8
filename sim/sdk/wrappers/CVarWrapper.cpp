#include "pluginsdk/wrappers/CVarWrapper.h"

#include "../HostConsole.h"
#include "../PluginRecord.h"
#include "../PluginServices.h"

#include <string>

using Brenwicke::ConsoleVariable;

void CVarWrapper::bindTo(std::shared_ptr<bool> value) {
    if (!variable_ || !value) {
        return;
    }
    record_->services->journal().add({"bindTo ", variable_->name, " bool"});
    // The binding shares ownership of the value, so the value lives on even if the plugin lets go
    // of its own pointer.
    variable_->boolBindings.push_back({record_, std::move(value)});
    // Called after the push, so that the new binding is already in the list.
    variable_->writeBindings();
}

void CVarWrapper::bindTo(std::shared_ptr<std::string> value) {
    if (!variable_ || !value) {
        return;
    }
    record_->services->journal().add({"bindTo ", variable_->name, " text"});
    variable_->textBindings.push_back({record_, std::move(value)});
    variable_->writeBindings();
}

bool CVarWrapper::getBoolValue() const {
    if (!variable_) {
        return false;
    }
    record_->services->journal().add({"getBoolValue ", variable_->name});
    return variable_->boolValue();
}

void CVarWrapper::setValue(int value) {
    if (!variable_) {
        return;
    }
    std::string text = std::to_string(value);
    record_->services->journal().add({"setValue ", variable_->name, " ", text});
    record_->services->console().setVariable(*variable_, std::move(text));
}
