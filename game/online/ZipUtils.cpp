/*
 * Turns the bool-and-message results of the engine's zip functions into exceptions, and gathers a
 * stream into one string.
 */
#include "game/online/ZipUtils.h"

#include <stdexcept>

namespace KYV {

void ZipUtils::ExtractZipFile(const std::string& zipFileData,
                              const std::filesystem::path& targetDirectory,
                              std::size_t bufferSize) {
    std::string error;
    if (!eng::ExtractZipArchive(zipFileData, targetDirectory, bufferSize, error)) {
        throw std::runtime_error(error);
    }
}

void ZipUtils::GetZipFileFromByteArray(
    const std::string& zipFileData,
    const std::function<void(const std::vector<eng::ZipEntryInfo>&)>& zipFileAction) {
    std::vector<eng::ZipEntryInfo> entries;
    std::string error;
    if (!eng::ReadZipEntries(zipFileData, entries, error)) {
        throw std::runtime_error(error);
    }
    // Runs only after the whole entry list was read, so a broken archive throws before the action
    // sees anything; an empty action is allowed.
    if (zipFileAction) {
        zipFileAction(entries);
    }
}

std::string ZipUtils::ReadFully(std::istream& input) {
    std::string bytes;
    char chunk[16384];
    while (input) {
        input.read(chunk, sizeof chunk);
        // A short last read sets the stream's fail state but still counts its bytes: 20000 bytes
        // arrive as 16384 and then 3616, and only then does the loop end.
        const std::streamsize read = input.gcount();
        if (read <= 0) {
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(read));
    }
    return bytes;
}

}  // namespace KYV
