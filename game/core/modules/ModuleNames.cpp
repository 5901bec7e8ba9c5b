/*
 * Makes constant names from module type names by cutting, joining and re-casing text.
 */
#include "game/core/modules/ModuleNames.h"

#include <cctype>

namespace kyv {
namespace {

// The cast matters: a negative char passed to the cctype functions is undefined behaviour.
bool IsUpper(char c) {
    return std::isupper(static_cast<unsigned char>(c)) != 0;
}

bool IsLower(char c) {
    return std::islower(static_cast<unsigned char>(c)) != 0;
}

// "_" before every upper-case letter followed by a lower-case one, except at the start;
// then upper case.
std::string ToConstantCase(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && IsUpper(text[i]) && i + 1 < text.size() && IsLower(text[i + 1])) {
            out.push_back('_');
        }
        out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(text[i]))));
    }
    return out;
}

std::string RemoveAll(std::string text, std::string_view word) {
    // The search resumes at the cut, so a word formed by joining the two sides stays:
    // "MoModuledule" becomes "Module". The word must not be empty, or the loop would never end.
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at)) {
        text.erase(at, word.size());
    }
    return text;
}

}  // namespace

std::string ModuleNames::FormatModuleNameWithNamespace(std::string_view name) {
    auto point = name.find('.');
    std::string_view className = point == std::string_view::npos ? name : name.substr(point + 1);
    return ToConstantCase(RemoveAll(std::string(className), "Module")) + "_MODULE";
}

std::string ModuleNames::FormatModuleName(std::string_view name) {
    return ToConstantCase(std::string(name) + "_MODULE");
}

}  // namespace kyv
