#include "engine/app/DeviceIdentity.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <random>
#include <system_error>

#include "engine/app/ApplicationInfo.h"
#include "engine/core/PlainText.h"
#include "engine/log/Log.h"
#include "engine/store/TextFile.h"

namespace eng {
namespace {

constexpr std::size_t kDigits = 32;

bool IsIdentifier(const std::string& text) {
    return text.size() == kDigits && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c)) != 0 &&
                      std::tolower(static_cast<unsigned char>(c)) == c;
           });
}

std::string NewIdentifier() {
    std::random_device source;
    std::uniform_int_distribution<int> byte(0, 255);
    unsigned char bytes[kDigits / 2];
    for (unsigned char& b : bytes) {
        b = static_cast<unsigned char>(byte(source));
    }
    return HexLower(bytes, sizeof bytes);
}

}  // namespace

std::string DeviceIdentity::UniqueIdentifier(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / kFileName;
    // The identifier is the file's first line.
    if (const std::optional<std::string> text = ReadTextFile(file)) {
        const std::string stored = text->substr(0, text->find('\n'));
        if (IsIdentifier(stored)) {
            return stored;
        }
    }
    const std::string made = NewIdentifier();
    if (!WriteTextFile(file, made + "\n")) {
        Log::Warning("Device identifier not kept: " + file.string());
    }
    return made;
}

std::string DeviceIdentity::UniqueIdentifier() {
    return UniqueIdentifier(ApplicationInfo::dataDirectory());
}

}  // namespace eng
