#pragma once

#include <optional>
#include <string>
#include <vector>

namespace loadcheck {

// A function's declaration as a demangler writes it out, read into its parts and written as C++
// is written today: "std::string" for the whole basic_string, "const T&", no calling convention
// or pointer-size keywords. Both demanglers' spellings come out the same.
struct Declaration {
    std::string access; // "public", "protected", "private", or empty for a free function
    bool isStatic = false;
    bool isVirtual = false;
    std::string returnType; // empty for a constructor or destructor
    std::string name;       // qualified: "CVarManagerWrapper::registerCvar"
    std::vector<std::string> parameters;
    std::string qualifiers; // after the parameters: "const", for instance

    // The part of the name after its class: "registerCvar".
    std::string member() const;
    // The part before it: "CVarManagerWrapper", or empty.
    std::string owner() const;
    // As a C++ declaration: "CVarWrapper CVarManagerWrapper::registerCvar(std::string, ...)".
    std::string text() const;
};

// A demangler's text in today's C++ spelling (the same for both demanglers).
std::string tidied(const std::string& undecorated);

// The declaration an undecorated function name is, if it is one.
std::optional<Declaration> declarationOf(const std::string& undecorated);

// How the framework's declaration differs from the one the plugin calls, a sentence each:
// "the framework's `registerCvar` takes `double` as its sixth argument where Quillmere.dll
// passes `float`". `plugin` names the plugin's file. Empty when the parts are the same.
std::vector<std::string> differencesInWords(const Declaration& called, const Declaration& there,
                                            const std::string& plugin);

} // namespace loadcheck
