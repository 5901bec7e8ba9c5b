/*
 * Keeps catalogues and unpacked packs on disk under names made from their hashes. A pack is a
 * folder plus a list file beside it: CheckPack compares the folder with the list, and the list's
 * modification time gives ListPacks its order. A catalogue is reached in two steps, through a
 * small file holding its hash and then the text itself, which is hashed again when read. Methods
 * that take a hash turn down malformed ones before building a path from them.
 */
#include "engine/content/ContentCache.h"

#include <openssl/evp.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/content/IContentSource.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/PlainText.h"
#include "engine/store/TextFile.h"

namespace eng {

namespace {

std::filesystem::path FileListOf(const std::filesystem::path& root, const std::string& hash) {
    return root / "packs" / (hash + ".files");
}

// The file list as written by RecordPack; nothing when it is missing or unreadable.
std::optional<std::vector<PackFile>> ReadFileList(const std::filesystem::path& file) {
    auto text = ReadTextFile(file);
    if (!text) {
        return std::nullopt;
    }
    // The last argument turns exceptions off, so malformed text gives a discarded value instead of
    // a throw.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    JsonFieldReader fields(json, "Content: pack file list " + file.filename().string());
    const nlohmann::json* list = fields.Array("files");
    if (list == nullptr || !fields.Accept()) {
        return std::nullopt;
    }
    std::vector<PackFile> files;
    for (const auto& entry : *list) {
        JsonFieldReader fileFields(entry, "Content: pack file list entry");
        PackFile packFile;
        fileFields.Read("name", packFile.name).Read("size", packFile.size);
        // CheckPack joins these names to the pack's folder, so one unsafe name voids the whole
        // list. Skipping just that entry would let an incomplete list pass as intact.
        if (!fileFields.Accept() || !IsSafeContentAddress(packFile.name)) {
            return std::nullopt;
        }
        files.push_back(std::move(packFile));
    }
    return files;
}

}  // namespace

std::filesystem::path ContentCache::DefaultRoot() {
    // Only absolute paths count, since a relative one would move the cache with the working
    // directory. An unset or relative value falls through to HOME.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "mergejar";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return std::filesystem::path(home) / ".cache" / "mergejar";
    }
    return {};
}

bool ContentCache::IsHash(const std::string& text) {
    if (text.size() != 64) {
        return false;
    }
    for (char c : text) {
        // Capitals are refused because Sha256Hex writes lowercase: each hash has one spelling and
        // so one file name. The digits also leave no room for a slash or a dot in a path.
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::optional<std::filesystem::path> ContentCache::PackFolder(const std::string& hash) const {
    if (!IsHash(hash)) {
        return std::nullopt;
    }
    return root_ / "packs" / hash;
}

bool ContentCache::HasPack(const std::string& hash) const {
    auto folder = PackFolder(hash);
    std::error_code error;
    // Looks at the folder alone, so a pack that CheckPack calls damaged can still give true here.
    return folder && std::filesystem::is_directory(*folder, error);
}

ContentCache::PackState ContentCache::CheckPack(const std::string& hash,
                                                std::string* problem) const {
    auto say = [problem](std::string text) {
        if (problem != nullptr) {
            *problem = std::move(text);
        }
        return PackState::Damaged;
    };
    const auto folder = PackFolder(hash);
    if (!folder) {
        return PackState::Missing;
    }
    std::error_code error;
    // With neither folder nor list the pack was never here or was dropped, so it is missing; with
    // just one of the two it is damaged.
    const bool hasFolder = std::filesystem::is_directory(*folder, error);
    const bool hasList = std::filesystem::exists(FileListOf(root_, hash), error);
    if (!hasFolder && !hasList) {
        return PackState::Missing;
    }
    if (!hasFolder) {
        return say("its folder is gone");
    }
    const auto files = ReadFileList(FileListOf(root_, hash));
    if (!files) {
        return say("it has no readable file list");
    }
    for (const PackFile& file : *files) {
        const std::filesystem::path path = *folder / file.name;
        if (!std::filesystem::is_regular_file(path, error)) {
            return say("a file is missing: " + file.name);
        }
        // A failed file_size sets the error code, which is read after the comparison and counts as
        // damage too. Contents are not hashed, so Intact speaks for names and sizes only.
        if (std::filesystem::file_size(path, error) != file.size || error) {
            return say("a file has changed size: " + file.name);
        }
    }
    return PackState::Intact;
}

bool ContentCache::RecordPack(const std::string& hash, const std::vector<PackFile>& files) {
    if (!IsHash(hash)) {
        return false;
    }
    // Starting from an explicit array makes a pack without files write [] and not null, which
    // ReadFileList would refuse.
    nlohmann::json list = nlohmann::json::array();
    for (const PackFile& file : files) {
        list.push_back({{"name", file.name}, {"size", file.size}});
    }
    return WriteTextFile(FileListOf(root_, hash), nlohmann::json{{"files", list}}.dump());
}

void ContentCache::DropPack(const std::string& hash) {
    const auto folder = PackFolder(hash);
    if (!folder) {
        return;
    }
    std::error_code error;
    // The list is removed even when the folder could not be fully deleted; what remains is a
    // folder without a list, which CheckPack reports as damaged.
    std::filesystem::remove_all(*folder, error);
    std::filesystem::remove(FileListOf(root_, hash), error);
}

void ContentCache::TouchPack(const std::string& hash) const {
    if (!IsHash(hash)) {
        return;
    }
    std::error_code error;
    // The time goes on the list file, where ListPacks reads it. Without a list the call fails
    // quietly and creates nothing.
    std::filesystem::last_write_time(FileListOf(root_, hash),
                                     std::filesystem::file_time_type::clock::now(), error);
}

std::vector<ContentCache::CachedPack> ContentCache::ListPacks() const {
    std::vector<CachedPack> packs;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root_ / "packs", error)) {
        const std::filesystem::path& path = entry.path();
        // Pack folders share this directory but have no extension, so they are skipped here.
        if (path.extension() != ".files" || !IsHash(path.stem().string())) {
            continue;
        }
        const auto files = ReadFileList(path);
        if (!files) {
            continue;
        }
        CachedPack pack{path.stem().string(), 0, std::filesystem::last_write_time(path, error)};
        for (const PackFile& file : *files) {
            pack.bytes += file.size;
        }
        packs.push_back(std::move(pack));
    }
    std::sort(packs.begin(), packs.end(), [](const CachedPack& a, const CachedPack& b) {
        // Equal times fall back to the hash, so the order does not depend on how the directory is
        // enumerated.
        return a.lastUse != b.lastUse ? a.lastUse < b.lastUse : a.hash < b.hash;
    });
    return packs;
}

bool ContentCache::StoreCatalogue(const std::string& text) {
    const std::string hash = Sha256Hex(text);
    // The text is written before the file that points to it, and a failure stops the chain, so the
    // pointer keeps naming the previous catalogue when the new text could not be saved.
    return WriteTextFile(root_ / "catalogue" / (hash + ".json"), text) &&
           WriteTextFile(root_ / "catalogue" / "current", hash + "\n");
}

std::optional<std::string> ContentCache::CurrentCatalogueHash() const {
    auto text = ReadTextFile(root_ / "catalogue" / "current");
    if (!text) {
        return std::nullopt;
    }
    // Cuts the line ending that StoreCatalogue adds; without one, the whole text is taken.
    std::string hash = text->substr(0, text->find_first_of("\r\n"));
    if (!IsHash(hash)) {
        return std::nullopt;
    }
    return hash;
}

std::optional<std::string> ContentCache::CurrentCatalogue() const {
    auto hash = CurrentCatalogueHash();
    if (!hash) {
        return std::nullopt;
    }
    auto text = ReadTextFile(root_ / "catalogue" / (*hash + ".json"));
    // The file is named by the hash of its bytes, so a truncated or altered catalogue no longer
    // matches and is treated as absent.
    if (!text || Sha256Hex(*text) != *hash) {
        return std::nullopt;
    }
    return text;
}

std::string Sha256Hex(const void* data, std::size_t size) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                    &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), data, size) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
        return {};
    }
    return HexLower(digest, length);
}

}  // namespace eng
