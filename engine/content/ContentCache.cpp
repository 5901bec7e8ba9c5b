#include "engine/content/ContentCache.h"

#include <openssl/evp.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

namespace eng {

namespace {

std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        return std::nullopt;
    }
    return text;
}

// Writes through a temporary file and a rename, so a reader never sees half a file.
bool WriteText(const std::filesystem::path& file, const std::string& text) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        if (!stream || !stream.write(text.data(), static_cast<std::streamsize>(text.size()))) {
            return false;
        }
    }
    std::filesystem::rename(temporary, file, error);
    return !error;
}

}  // namespace

std::filesystem::path ContentCache::DefaultRoot() {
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
    return folder && std::filesystem::is_directory(*folder, error);
}

bool ContentCache::StoreCatalogue(const std::string& text) {
    const std::string hash = Sha256Hex(text);
    return WriteText(root_ / "catalogue" / (hash + ".json"), text) &&
           WriteText(root_ / "catalogue" / "current", hash + "\n");
}

std::optional<std::string> ContentCache::CurrentCatalogueHash() const {
    auto text = ReadText(root_ / "catalogue" / "current");
    if (!text) {
        return std::nullopt;
    }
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
    auto text = ReadText(root_ / "catalogue" / (*hash + ".json"));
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
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(kDigits[digest[i] >> 4]);
        hex.push_back(kDigits[digest[i] & 0x0f]);
    }
    return hex;
}

}  // namespace eng
