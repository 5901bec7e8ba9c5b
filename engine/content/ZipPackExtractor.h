#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

struct ZipPackLimits {
    // The largest unpacked size of one entry, and of all entries together.
    std::uint64_t maxEntryBytes = 32u * 1024u * 1024u;
    std::uint64_t maxTotalBytes = 256u * 1024u * 1024u;
    std::uint64_t maxEntries = 20000;
};

// One file a pack put in its folder: its name inside the folder and its size in bytes.
struct PackFile {
    std::string name;
    std::uint64_t size = 0;
};

// Unpacks a content pack (a zip archive held in memory) into a folder that must not exist
// yet. Every entry is checked before anything is written: absolute names, ".." segments,
// backslashes, drive letters, links and entries over the limits refuse the whole pack, and so
// does a PNG whose header is damaged or states a size over kMaxPictureSide. The
// folder is written through a staging folder beside it and appears only when complete.
// Nothing in a pack is ever run: it is pictures and JSON. False, with `error` set, on
// refusal or failure; nothing is left behind then. `files`, when given, gets every file
// written, so that the folder can be checked later.
bool ExtractZipPack(const std::string& bytes, const std::filesystem::path& folder,
                    std::string& error, const ZipPackLimits& limits = {},
                    std::vector<PackFile>* files = nullptr);

}  // namespace eng
