#include "pluginsdk/wrappers/CVarWrapper.h"

#include "../World.h"

#include <string>

using Brenwicke::ConsoleVariable;

namespace {

sim::Journal& journalOf(const ConsoleVariable& variable) {
    return variable.world->journal();
}

} // namespace

void CVarWrapper::bindTo(std::shared_ptr<bool> value) {
    if (!variable_ || !value) {
        return;
    }
    journalOf(*variable_).add({"bindTo ", variable_->name, " bool"});
    variable_->boolBindings.push_back({session_, std::move(value)});
    variable_->writeBindings();
}

void CVarWrapper::bindTo(std::shared_ptr<std::string> value) {
    if (!variable_ || !value) {
        return;
    }
    journalOf(*variable_).add({"bindTo ", variable_->name, " text"});
    variable_->textBindings.push_back({session_, std::move(value)});
    variable_->writeBindings();
}

bool CVarWrapper::getBoolValue() const {
    if (!variable_) {
        return false;
    }
    journalOf(*variable_).add({"getBoolValue ", variable_->name});
    return variable_->boolValue();
}

void CVarWrapper::setValue(int value) {
    if (!variable_) {
        return;
    }
    std::string text = std::to_string(value);
    journalOf(*variable_).add({"setValue ", variable_->name, " ", text});
    variable_->world->setVariable(*variable_, std::move(text));
}
