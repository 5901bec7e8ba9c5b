/*
 * Builds the content files of one theme in memory, then writes them to a folder or packs them into
 * a zip archive, and can hash the resulting bytes. BuildTheme draws the stickers first, because
 * the coloured theme picture is composed from them, and then gathers pictures, sidecars and two
 * JSON descriptions as addresses with bytes. The descriptions refer to files by those same
 * addresses, so an address must be changed in both places. Key order, number rounding and zip time
 * stamps are fixed to keep the output repeatable.
 */
#include "tools/content_gen/ThemeWriter.h"

#include <openssl/evp.h>
#include <zip.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "tools/content_gen/Picture.h"
#include "tools/content_gen/Png.h"
#include "tools/content_gen/Sticker.h"

namespace content_gen {

namespace {

// Snaps to the nearest multiple of step: 0.12346 with step 0.0001 gives about 0.1235.
float Round(float value, float step) {
    return std::round(value / step) * step;
}

nlohmann::ordered_json SpriteMeta(const std::vector<V2>& shape) {
    nlohmann::ordered_json meta;
    meta["pixelsPerUnit"] = kPixelsPerUnit;
    meta["pivot"] = {0.5, 0.5};
    // A list of shapes, each a list of points. Without an outline it stays an empty list, so the
    // key is present either way.
    nlohmann::ordered_json shapes = nlohmann::ordered_json::array();
    if (!shape.empty()) {
        nlohmann::ordered_json points = nlohmann::ordered_json::array();
        for (V2 p : shape) {
            // Two numbers in braces become an [x, y] array.
            points.push_back({Round(p.x, 0.0001f), Round(p.y, 0.0001f)});
        }
        shapes.push_back(points);
    }
    meta["physicsShape"] = shapes;
    return meta;
}

void AddPng(std::vector<ContentFile>& files, const std::string& address, const Canvas& canvas) {
    files.push_back({address, EncodePng(canvas.ToRgba8(), canvas.width(), canvas.height())});
}

void AddJson(std::vector<ContentFile>& files, const std::string& address,
             const nlohmann::ordered_json& json) {
    std::string text = DumpJson(json);
    files.push_back({address, std::vector<std::uint8_t>(text.begin(), text.end())});
}

// Sidecar of a picture: its import settings and authored physics outline.
std::string MetaAddress(const std::string& pngAddress) {
    // Cuts the last four characters, so the address must end in ".png": "a_default.png" gives
    // "a_default.sprite.json".
    return pngAddress.substr(0, pngAddress.size() - 4) + ".sprite.json";
}

}  // namespace

int OrderValue(int position) {
    // Position 0 gives 10 and position 1 gives 20, which leaves nine free values between
    // neighbours.
    return (position + 1) * 10;
}

std::string ThemeFolder(const ThemeSpec& theme) {
    return "themes/" + theme.id;
}

std::string DumpJson(const nlohmann::ordered_json& json) {
    // Two-space indent and a closing line break. The ordered type keeps keys as they were
    // inserted, so moving an assignment changes the file's bytes.
    return json.dump(2) + "\n";
}

ThemeContent BuildTheme(const ThemeSpec& theme) {
    ThemeContent content;
    content.spec = theme;
    const std::string folder = ThemeFolder(theme);

    std::vector<StickerArt> stickers;
    stickers.reserve(static_cast<std::size_t>(theme.stickerCount));
    for (int n = 1; n <= theme.stickerCount; ++n) {
        stickers.push_back(DrawSticker(theme, n));
    }
    ThemePictures pictures = DrawThemePictures(theme, stickers);

    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (int n = 1; n <= theme.stickerCount; ++n) {
        // Sticker numbers start at 1 and the vector at 0. The reference and the canvas pointers
        // below stay valid because the vector no longer grows.
        const StickerArt& art = stickers[static_cast<std::size_t>(n - 1)];
        const std::string id = StickerId(theme, n);
        const std::string base = folder + "/stickers/" + id;
        const std::pair<const char*, const Canvas*> pieces[] = {{"_white.png", &art.white},
                                                                {"_black.png", &art.black},
                                                                {"_default.png", &art.colour},
                                                                {"_outline.png", &art.outline}};
        for (const auto& [suffix, canvas] : pieces) {
            std::string address = base + suffix;
            AddPng(content.files, address, *canvas);
            // Compares addresses, not pixels: the coloured piece alone carries the physics
            // outline, and the other three get an empty list.
            bool outlined = canvas == &art.colour;
            AddJson(content.files, MetaAddress(address),
                    SpriteMeta(outlined ? art.physicsShape : std::vector<V2>{}));
        }
        nlohmann::ordered_json item;
        item["id"] = id;
        item["object"] = art.objectName;
        item["whiteSprite"] = base + "_white.png";
        item["blackSprite"] = base + "_black.png";
        item["defaultSprite"] = base + "_default.png";
        item["outlineSprite"] = base + "_outline.png";
        items.push_back(item);
    }

    AddPng(content.files, folder + "/whiteBg.png", pictures.white);
    AddPng(content.files, folder + "/colorBg.png", pictures.colour);
    AddPng(content.files, folder + "/previewBg.png", pictures.preview);

    nlohmann::ordered_json positions = nlohmann::ordered_json::array();
    for (const Slot& slot : pictures.slots) {
        // A braced list made up of string-keyed pairs becomes one JSON object, so each slot is a
        // single entry.
        positions.push_back({{"name", slot.name},
                             {"x", slot.x},
                             {"y", slot.y},
                             {"width", slot.width},
                             {"height", slot.height}});
    }
    // Small themes get larger pieces on the board.
    float scale = Round(1.0f - 0.3f * static_cast<float>(theme.stickerCount - 7) / 38.0f, 0.01f);
    nlohmann::ordered_json merge;
    merge["id"] = theme.id;
    merge["itemDataList"] = items;
    merge["spawnData"] = nlohmann::ordered_json::array();
    merge["objectCount"] = theme.stickerCount;
    merge["collectionAvaId"] = StickerId(theme, 1);
    merge["scale"] = scale;
    merge["stickerPositions"] = positions;
    AddJson(content.files, folder + "/MergeData.json", merge);

    nlohmann::ordered_json level;
    level["id"] = theme.id;
    level["mergeReference"] = folder + "/MergeData.json";
    level["order"] = OrderValue(theme.position);
    level["orderV2"] = OrderValue(theme.positionV2);
    level["displayName"] = theme.displayName;
    level["whiteBg"] = folder + "/whiteBg.png";
    level["colorBg"] = folder + "/colorBg.png";
    level["previewBg"] = folder + "/previewBg.png";
    // Kept beside the file bytes, so a caller can use the level data without parsing it again.
    content.levelData = level;
    AddJson(content.files, folder + "/LevelData.json", level);
    return content;
}

bool WriteContent(const std::filesystem::path& root, const std::vector<ContentFile>& files) {
    for (const ContentFile& file : files) {
        // Stops at the first failure; files written before it stay on disk.
        if (!WriteFile(root / file.address, file.bytes)) {
            std::fprintf(stderr, "content_gen: cannot write %s\n",
                         (root / file.address).string().c_str());
            return false;
        }
    }
    return true;
}

std::vector<std::uint8_t> PackFiles(const std::vector<ContentFile>& files) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (target == nullptr) {
        throw std::runtime_error("zip buffer");
    }
    // Closing the archive gives up its hold on the target. This extra reference keeps the buffer
    // alive so the finished bytes can be read back, and the last zip_source_free releases it.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        zip_source_free(target);
        throw std::runtime_error("zip open");
    }
    // A fixed time stamp keeps packs byte-identical from run to run. It is written as the
    // archive's own date and time fields: a time_t would be turned into them in the
    // builder's time zone, and the packs' hashes would then depend on where they were built.
    constexpr zip_uint16_t kStampTime = 0;                                    // 00:00:00
    // Years since 1980 sit from bit 9, the month from bit 5 and the day in the low five bits: 46 *
    // 512 + 32 + 1 = 23585.
    constexpr zip_uint16_t kStampDate = ((2026 - 1980) << 9) | (1 << 5) | 1;  // 2026-01-01
    for (const ContentFile& file : files) {
        // The final 0 means the library does not take over the bytes. It reads them only when the
        // archive is closed, so files must stay unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, file.bytes.data(), file.bytes.size(), 0);
        zip_int64_t index = zip_file_add(archive, file.address.c_str(), source, ZIP_FL_ENC_UTF_8);
        // A successful add hands the source to the archive; after a failed one it still belongs to
        // this function and must be freed here.
        if (index < 0) {
            zip_source_free(source);
            continue;
        }
        // PNG data is already deflated, so pictures are stored as they are and the rest is
        // compressed. The length check keeps the subtraction from wrapping on short addresses.
        bool picture = file.address.size() > 4 &&
                       file.address.compare(file.address.size() - 4, 4, ".png") == 0;
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                 picture ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        zip_file_set_dostime(archive, static_cast<zip_uint64_t>(index), kStampTime, kStampDate, 0);
    }
    // The archive is written into the target here, so reading it back has to come after this call.
    zip_close(archive);

    std::vector<std::uint8_t> bytes;
    zip_source_open(target);
    zip_source_seek(target, 0, SEEK_END);
    zip_int64_t size = zip_source_tell(target);
    zip_source_seek(target, 0, SEEK_SET);
    // The position at the end is the size; a failed tell returns a negative number, which becomes
    // an empty result.
    bytes.resize(static_cast<std::size_t>(std::max<zip_int64_t>(size, 0)));
    zip_source_read(target, bytes.data(), bytes.size());
    zip_source_close(target);
    zip_source_free(target);
    return bytes;
}

std::string Sha256Hex(const std::vector<std::uint8_t>& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    // Two hex digits and the terminating zero. SHA-256 gives 32 bytes, so the text has 64
    // characters.
    char buffer[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(buffer, sizeof(buffer), "%02x", digest[i]);
        hex += buffer;
    }
    return hex;
}

}  // namespace content_gen
