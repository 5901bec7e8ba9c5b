/*
 * Each call screens the address by its text alone, then joins it to the root and goes to disk;
 * nothing is cached in between.
 */
#include "engine/content/FolderContentSource.h"

#include <fstream>
#include <iterator>

namespace eng {

bool IsSafeContentAddress(const std::string& address) {
    if (address.empty() || address.front() == '/' || address.find('\\') != std::string::npos ||
        address.find(':') != std::string::npos) {
        return false;
    }
    // Whole path parts are compared, so "a/../b" is refused while a file named "a..b" passes.
    for (const auto& part : std::filesystem::path(address)) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

bool FolderContentSource::Contains(const std::string& address) const {
    // Passing an error_code makes a failed lookup count as absent instead of throwing.
    std::error_code error;
    return IsSafeContentAddress(address) &&
           std::filesystem::is_regular_file(root_ / address, error);
}

std::optional<std::vector<std::uint8_t>> FolderContentSource::Read(
    const std::string& address) const {
    if (!IsSafeContentAddress(address)) {
        return std::nullopt;
    }
    std::ifstream stream(root_ / address, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                    std::istreambuf_iterator<char>());
    if (stream.bad()) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace eng
