#include "engine/app/DeviceIdentity.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <random>
#include <system_error>

#include "engine/app/ApplicationInfo.h"
#include "engine/log/Log.h"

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
    std::uniform_int_distribution<int> digit(0, 15);
    std::string text;
    for (std::size_t i = 0; i < kDigits; ++i) {
        text.push_back("0123456789abcdef"[digit(source)]);
    }
    return text;
}

}  // namespace

std::string DeviceIdentity::UniqueIdentifier(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / kFileName;
    {
        std::ifstream in(file);
        std::string stored;
        if (in && std::getline(in, stored) && IsIdentifier(stored)) {
            return stored;
        }
    }
    const std::string made = NewIdentifier();
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    // Written beside and renamed into place, so a reader never sees half an identifier.
    const std::filesystem::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::trunc);
        out << made << '\n';
        if (!out.flush()) {
            Log::Warning("Device identifier not kept: " + file.string());
            return made;
        }
    }
    std::filesystem::rename(part, file, error);
    if (error) {
        Log::Warning("Device identifier not kept: " + file.string());
    }
    return made;
}

std::string DeviceIdentity::UniqueIdentifier() {
    return UniqueIdentifier(ApplicationInfo::dataDirectory());
}

}  // namespace eng
