/*
 * Makes a random identifier and keeps it in a file, so later runs read the same one back; stored
 * text that does not pass IsIdentifier is replaced.
 */
#include "engine/store/KeptIdentifier.h"

#include <algorithm>
#include <cctype>
#include <random>

#include "engine/core/PlainText.h"
#include "engine/store/TextFile.h"

namespace eng {
namespace {

constexpr std::size_t kDigits = 32;

bool IsIdentifier(const std::string& text) {
    return text.size() == kDigits && std::all_of(text.begin(), text.end(), [](char c) {
               // Upper-case digits fail: tolower turns 'A' into 'a', which differs. The casts
               // matter because a negative char is not a valid argument.
               return std::isxdigit(static_cast<unsigned char>(c)) != 0 &&
                      std::tolower(static_cast<unsigned char>(c)) == c;
           });
}

}  // namespace

std::string NewRandomIdentifier() {
    std::random_device source;
    std::uniform_int_distribution<int> byte(0, 255);
    // Each byte becomes two digits, so 16 bytes give the 32 digits.
    unsigned char bytes[kDigits / 2];
    for (unsigned char& b : bytes) {
        b = static_cast<unsigned char>(byte(source));
    }
    return HexLower(bytes, sizeof bytes);
}

std::optional<std::string> KeptRandomIdentifier(const std::filesystem::path& file) {
    if (const std::optional<std::string> text = ReadTextFile(file)) {
        // Without a line break, find gives npos and substr takes the whole text.
        const std::string stored = text->substr(0, text->find('\n'));
        if (IsIdentifier(stored)) {
            return stored;
        }
    }
    std::string made = NewRandomIdentifier();
    if (!WriteTextFile(file, made + "\n")) {
        return std::nullopt;
    }
    return made;
}

}  // namespace eng
