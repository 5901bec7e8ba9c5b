#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ZipPackExtractor.h"

namespace eng {

// The local cache of downloaded content: catalogues and unpacked packs. Every name inside it
// is made from a SHA-256 hash, never from a remote string, so nothing the host sends can
// choose where a file lands.
//
//   <root>/catalogue/<hash>.json   a downloaded catalogue, named by the hash of its bytes
//   <root>/catalogue/current       the hash of the catalogue in use
//   <root>/packs/<hash>/           an unpacked pack, named by the hash of its zip
//   <root>/packs/<hash>.files      the files the pack put there with their sizes, written
//                                  when it was unpacked; its time is the pack's last use
class ContentCache {
  public:
    explicit ContentCache(std::filesystem::path root) : root_(std::move(root)) {}

    // $XDG_CACHE_HOME/mergejar, else $HOME/.cache/mergejar; empty when neither is set.
    static std::filesystem::path DefaultRoot();
    // 64 lowercase hexadecimal digits.
    static bool IsHash(const std::string& text);

    const std::filesystem::path& root() const { return root_; }
    // Nothing for a text that is not a hash.
    std::optional<std::filesystem::path> PackFolder(const std::string& hash) const;
    bool HasPack(const std::string& hash) const;

    enum class PackState { Missing, Intact, Damaged };
    // Whether the pack's folder still holds every file its list names, at its size. A folder
    // without its list (cut off while it was written, or kept by an older game) is damaged;
    // `problem` then says what is wrong.
    PackState CheckPack(const std::string& hash, std::string* problem = nullptr) const;
    // Writes the pack's file list; false when it cannot be written.
    bool RecordPack(const std::string& hash, const std::vector<PackFile>& files);
    // Removes the pack's folder and its list.
    void DropPack(const std::string& hash);
    // Marks the pack as used now (the eviction order).
    void TouchPack(const std::string& hash) const;

    struct CachedPack {
        std::string hash;
        std::uint64_t bytes = 0;
        std::filesystem::file_time_type lastUse;
    };
    // Every pack with a readable file list, least recently used first.
    std::vector<CachedPack> ListPacks() const;

    // Keeps the catalogue and makes it the current one; false when it cannot be written.
    bool StoreCatalogue(const std::string& text);
    // The current catalogue's hash and text, when one is kept and intact.
    std::optional<std::string> CurrentCatalogueHash() const;
    std::optional<std::string> CurrentCatalogue() const;

  private:
    std::filesystem::path root_;
};

// The SHA-256 of the bytes as 64 lowercase hexadecimal digits.
std::string Sha256Hex(const void* data, std::size_t size);
inline std::string Sha256Hex(const std::string& bytes) {
    return Sha256Hex(bytes.data(), bytes.size());
}

}  // namespace eng
