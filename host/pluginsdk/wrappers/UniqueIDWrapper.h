#pragma once

#include "pluginsdk/ApiExport.h"

#include <string>

// A player's or party's unique id, held by value.
class BRENWICKE_SDK_API UniqueIDWrapper {
public:
    explicit UniqueIDWrapper(std::string id) : id_(std::move(id)) {}

    // The id's text; a party leader id of "0" means "in no party".
    std::string str() const { return id_; }
    bool operator==(const UniqueIDWrapper& other) const { return id_ == other.id_; }

private:
    std::string id_;
};
