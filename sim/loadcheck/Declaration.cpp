/*
 * Turns a demangler's text into a Declaration and puts the differences between two of them into
 * sentences. tidied() brings the whole text into one spelling; declarationOf() then cuts it from
 * the front (access, static, virtual) and from the back (qualifiers, parameters), and what is left
 * is the return type and the name. differencesInWords() compares the parts as plain strings, so
 * both of its declarations must have come through declarationOf().
 */
#include "Declaration.h"

#include <array>
#include <cctype>
#include <string_view>

namespace loadcheck {
namespace {

bool isNamePart(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

// The text without a keyword standing alone as a word ("class ", "__cdecl").
std::string withoutWord(std::string text, std::string_view word) {
    // Only the word goes, not the blanks around it: "class Foo" leaves " Foo", so spaced() must
    // run afterwards. A match inside a longer name, as in "classes", is stepped over so that the
    // search moves on.
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at)) {
        const bool startsWord = at == 0 || !isNamePart(text[at - 1]);
        const std::size_t end = at + word.size();
        const bool endsWord = end == text.size() || !isNamePart(text[end]);
        if (startsWord && endsWord) {
            text.erase(at, word.size());
        } else {
            at = end;
        }
    }
    return text;
}

// One blank after a comma and between words, none inside brackets or before * and &.
std::string spaced(const std::string& text) {
    // Judges a blank by the next character of the input and the last one written:
    // "std::map<int,Foo *> " becomes "std::map<int, Foo*>". Leading blanks go because nothing is
    // written yet, trailing ones because '\0' stands for the end.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ') {
            const char next = i + 1 < text.size() ? text[i + 1] : '\0';
            const char last = out.empty() ? '\0' : out.back();
            if (next == ' ' || next == ',' || next == '>' || next == '(' || next == ')' ||
                next == '*' || next == '&' || next == '\0' || last == '<' || last == '(' ||
                last == ' ' || last == '\0') {
                continue;
            }
        }
        out += c;
        if (c == ',' && i + 1 < text.size() && text[i + 1] != ' ') {
            out += ' ';
        }
    }
    return out;
}

// Splits a list at its commas outside brackets.
std::vector<std::string> topLevelParts(std::string_view list) {
    std::vector<std::string> parts;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const char c = list[i];
        // Round and angle brackets share one depth, so in "int, std::map<int, Foo>" the comma
        // inside the angle brackets does not split, and two parts come out.
        depth += (c == '<' || c == '(') - (c == '>' || c == ')');
        if (c == ',' && depth == 0) {
            parts.emplace_back(list.substr(start, i - start));
            start = i + 1;
        }
    }
    // An empty list gives no parts, which is how "()" becomes no parameters.
    if (start < list.size()) {
        parts.emplace_back(list.substr(start));
    }
    for (auto& part : parts) {
        part = spaced(" " + part);
    }
    return parts;
}

// Where the bracket that closes at `close` opens, counting back.
std::size_t openingOf(std::string_view text, std::size_t close) {
    int depth = 0;
    // Starts on the closing bracket itself, which raises the depth to 1. The index is tested
    // before it is lowered, so position 0 is still looked at.
    for (std::size_t i = close + 1; i-- > 0;) {
        depth += (text[i] == '>' || text[i] == ')') - (text[i] == '<' || text[i] == '(');
        if (depth == 0) {
            return i;
        }
    }
    return std::string_view::npos;
}

// The standard library's long names as they are written: std::string, and a container without
// its default allocator.
std::string shortened(std::string text) {
    // Matches only text already through withoutWord() and spaced(): no "class", a blank after each
    // comma, none between closing brackets.
    constexpr std::string_view kString =
        "std::basic_string<char, std::char_traits<char>, std::allocator<char>>";
    // Strings go before allocators, so that a container of strings reads std::string on both sides
    // of the comparison below.
    for (auto at = text.find(kString); at != std::string::npos; at = text.find(kString, at)) {
        text.replace(at, kString.size(), "std::string");
    }
    for (std::size_t at = text.find(", std::allocator<"); at != std::string::npos;
         at = text.find(", std::allocator<", at + 1)) {
        // 17 is the length of ", std::allocator<".
        const std::size_t argument = at + 17;
        const std::size_t close = [&] {
            int depth = 1;
            for (std::size_t i = argument; i < text.size(); ++i) {
                depth += (text[i] == '<') - (text[i] == '>');
                if (depth == 0) {
                    return i;
                }
            }
            return std::string::npos;
        }();
        if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != '>') {
            continue;
        }
        // The container's first argument must be the allocator's.
        const std::size_t open = openingOf(text, close + 1);
        // The view runs to the allocator's own closing bracket and leaves out the container's. For
        // "std::vector<int, std::allocator<int>>", `at` is 15, `argument` 32 and `close` 35; both
        // arguments are "int", so 21 characters go and "std::vector<int>" remains.
        const auto first = topLevelParts(std::string_view(text).substr(open + 1, close - open));
        if (!first.empty() && first.front() == text.substr(argument, close - argument)) {
            text.erase(at, close + 1 - at);
        }
    }
    return text;
}

// "T const &" as "const T&", "T const *" as "const T*".
std::string constFirst(std::string type) {
    // spaced() has already drawn & and * up to the word, hence no blank in these tails.
    // "std::string const&" loses its last 7 characters and becomes "const std::string&".
    for (const std::string_view tail : {" const&", " const*"}) {
        if (type.ends_with(tail)) {
            return "const " + type.substr(0, type.size() - tail.size()) + tail.back();
        }
    }
    if (type.ends_with(" const")) {
        return "const " + type.substr(0, type.size() - 6);
    }
    return type;
}

// `position` counts from 0, so 0 is "first" and 10 is "11th". Numbers ending in 11, 12 or 13 take
// "th": position 20 gives "21st", position 110 "111th".
std::string ordinalWord(std::size_t position) {
    constexpr std::array<const char*, 10> kWords{"first", "second",  "third",  "fourth", "fifth",
                                                 "sixth", "seventh", "eighth", "ninth",  "tenth"};
    if (position < kWords.size()) {
        return kWords[position];
    }
    const std::size_t n = position + 1;
    const char* suffix = n % 10 == 1 && n % 100 != 11   ? "st"
                         : n % 10 == 2 && n % 100 != 12 ? "nd"
                         : n % 10 == 3 && n % 100 != 13 ? "rd"
                                                        : "th";
    return std::to_string(n) + suffix;
}

std::string quoted(const std::string& code) {
    return "`" + code + "`";
}

} // namespace

std::string tidied(const std::string& undecorated) {
    std::string text = undecorated;
    // The steps depend on their order: dropping keywords leaves double blanks for spaced() to
    // close, and both "(void)" and the names shortened() looks for match only in the settled
    // spelling.
    for (const std::string_view word : {"class", "struct", "union", "enum", "__cdecl", "__ptr64"}) {
        text = withoutWord(text, word);
    }
    text = spaced(text);
    // Wrapped in (void) by both demanglers, a list of no parameters is written as ().
    for (auto at = text.find("(void)"); at != std::string::npos; at = text.find("(void)", at)) {
        text.replace(at, 6, "()");
    }
    return shortened(text);
}

// From "public: virtual int Shop::price(float const &)const" come the access "public", isVirtual,
// the return type "int", the name "Shop::price", the one parameter "const float&" and the
// qualifier "const".
std::optional<Declaration> declarationOf(const std::string& undecorated) {
    std::string text = tidied(undecorated);
    Declaration declaration;
    for (const std::string_view access : {"public: ", "protected: ", "private: "}) {
        if (text.starts_with(access)) {
            declaration.access = access.substr(0, access.size() - 2);
            text.erase(0, access.size());
        }
    }
    for (auto [word, flag] : {std::pair{std::string_view("static "), &declaration.isStatic},
                              std::pair{std::string_view("virtual "), &declaration.isVirtual}}) {
        if (text.starts_with(word)) {
            *flag = true;
            text.erase(0, word.size());
        }
    }
    // The last closing bracket ends the parameters, so brackets within a parameter, as of a
    // function pointer, stay inside the list, and what follows is a qualifier.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) {
        return std::nullopt; // data, not a function
    }
    const std::size_t open = openingOf(text, close);
    if (open == std::string::npos || open == 0) {
        return std::nullopt;
    }
    declaration.qualifiers = spaced(" " + text.substr(close + 1));
    declaration.parameters =
        topLevelParts(std::string_view(text).substr(open + 1, close - open - 1));
    for (auto& parameter : declaration.parameters) {
        parameter = constFirst(parameter);
    }
    const std::string head = text.substr(0, open);
    // The name is the last word outside brackets; what stands before it is the return type.
    int depth = 0;
    std::size_t nameStart = 0;
    for (std::size_t i = 0; i < head.size(); ++i) {
        depth += (head[i] == '<' || head[i] == '(') - (head[i] == '>' || head[i] == ')');
        if (head[i] == ' ' && depth == 0) {
            nameStart = i + 1;
        }
    }
    declaration.name = head.substr(nameStart);
    // A constructor or destructor has no blank outside brackets in its head, so nameStart stays 0
    // and the return type comes out empty.
    declaration.returnType = constFirst(spaced(" " + head.substr(0, nameStart)));
    return declaration.name.empty() ? std::nullopt : std::optional(declaration);
}

std::string Declaration::member() const {
    const auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

std::string Declaration::owner() const {
    const auto colons = name.rfind("::");
    return colons == std::string::npos ? std::string() : name.substr(0, colons);
}

std::string Declaration::text() const {
    std::string out = access == "public" || access.empty() ? "" : access + ": ";
    out += isStatic ? "static " : "";
    out += isVirtual ? "virtual " : "";
    out += returnType.empty() ? "" : returnType + " ";
    out += name + "(";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        out += (i ? ", " : "") + parameters[i];
    }
    return out + ")" + (qualifiers.empty() ? "" : " " + qualifiers);
}

// missingImport() takes the number of sentences as a measure of distance: a part that differs adds
// one, and the parameters add one for each differing position or one for a differing count.
std::vector<std::string> differencesInWords(const Declaration& called, const Declaration& there,
                                            const std::string& plugin) {
    std::vector<std::string> words;
    const std::string theirs = "the framework's " + quoted(there.member());
    if (called.access != there.access) {
        words.push_back(theirs + " is " + (there.access.empty() ? "no member" : there.access) +
                        " where " + plugin + " calls a " + called.access + " one");
    }
    struct Flag {
        bool called, there;
        const char* word;
    };
    for (const Flag& flag : {Flag{called.isStatic, there.isStatic, "static"},
                             Flag{called.isVirtual, there.isVirtual, "virtual"}}) {
        if (flag.called != flag.there) {
            words.push_back(theirs + " is " + (flag.there ? "" : "not ") + flag.word + " there");
        }
    }
    if (called.returnType != there.returnType) {
        words.push_back(theirs + " returns " + quoted(there.returnType) + " where " + plugin +
                        " expects " + quoted(called.returnType));
    }
    // Lists of different length get one sentence about the counts; past an added or dropped
    // parameter, positions would pair unrelated types.
    if (called.parameters.size() != there.parameters.size()) {
        const auto count = [](std::size_t n) {
            return std::to_string(n) + (n == 1 ? " argument" : " arguments");
        };
        words.push_back(theirs + " takes " + count(there.parameters.size()) + " where " + plugin +
                        " passes " + count(called.parameters.size()));
    } else {
        for (std::size_t i = 0; i < called.parameters.size(); ++i) {
            if (called.parameters[i] != there.parameters[i]) {
                words.push_back(theirs + " takes " + quoted(there.parameters[i]) + " as its " +
                                ordinalWord(i) + " argument where " + plugin + " passes " +
                                quoted(called.parameters[i]));
            }
        }
    }
    if (called.qualifiers != there.qualifiers) {
        const bool constThere = there.qualifiers.find("const") != std::string::npos;
        const bool constCalled = called.qualifiers.find("const") != std::string::npos;
        words.push_back(constThere != constCalled
                            ? quoted(there.member()) + " is " + (constThere ? "" : "not ") +
                                  "a `const` member there"
                            : theirs + " is declared " + quoted(there.qualifiers) + " there");
    }
    return words;
}

} // namespace loadcheck
