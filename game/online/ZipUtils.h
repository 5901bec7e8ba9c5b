#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "engine/content/ZipPackExtractor.h"

namespace KYV {

// Development tooling: unpacks zip archives held in memory, and reads streams whole. No flow
// of the game calls it. Failures throw std::runtime_error with the reason.
class ZipUtils {
  public:
    // Unpacks the archive into `targetDirectory` (created when missing), replacing files of
    // the same names and copying in chunks of `bufferSize` bytes. Absolute names, ".." steps,
    // links and entries that would land outside the folder stop it before they are written.
    static void ExtractZipFile(const std::string& zipFileData,
                               const std::filesystem::path& targetDirectory,
                               std::size_t bufferSize);
    // Opens the archive and hands its entries, in archive order, to `zipFileAction`.
    static void GetZipFileFromByteArray(
        const std::string& zipFileData,
        const std::function<void(const std::vector<eng::ZipEntryInfo>&)>& zipFileAction);
    // Every byte of the stream, read in chunks of 16384 bytes until a read returns none.
    static std::string ReadFully(std::istream& input);
};

}  // namespace KYV
