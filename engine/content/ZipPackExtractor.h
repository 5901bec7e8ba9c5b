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

// One entry of a zip archive: its name (a folder's without the trailing "/"), whether it is
// a folder, and its unpacked size.
struct ZipEntryInfo {
    std::string name;
    bool folder = false;
    std::uint64_t size = 0;
};

// Opens a zip archive held in memory and lists its entries in archive order, with the same
// checks as ExtractZipPack (names, links, limits). False, with `error`, on refusal.
bool ReadZipEntries(const std::string& bytes, std::vector<ZipEntryInfo>& entries,
                    std::string& error, const ZipPackLimits& limits = {});

// Unpacks a zip archive held in memory into `folder`, created with its parents when missing;
// a file already there under an entry's name is replaced. Entry data is copied in chunks of
// `bufferSize` bytes. Every entry is checked as for ExtractZipPack before anything is written,
// and each output path must stay inside the folder even through links already in it. Folders
// of files need no entries of their own. False, with `error`, at the first failure; entries
// written before it stay.
bool ExtractZipArchive(const std::string& bytes, const std::filesystem::path& folder,
                       std::size_t bufferSize, std::string& error,
                       const ZipPackLimits& limits = {});

}  // namespace eng
