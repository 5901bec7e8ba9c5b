/*
 * Finds the four font faces on disk, opens them per style and pixel size, and measures text with
 * them. Locate fixes the paths once at construction; after that Font opens faces on demand and
 * keeps a bounded set, closing the least recently used. Metrics and MeasureWidth both go through
 * Font, and widths are remembered separately, so a known width needs no open font.
 */
#include "engine/render/text/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>

#include "engine/log/Log.h"

namespace eng {
namespace {

constexpr std::size_t kMaxOpenFonts = 48;
constexpr std::size_t kMaxCachedWidths = 40000;

const char* const kFiles[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                               "DejaVuSans-BoldOblique.ttf"};

// Font clamps sizes to 1024, below the 4096 step, so two styles never share a key: style 1 at 32
// pixels gives 4128.
int FontKey(FontStyle style, int px) {
    return static_cast<int>(style) * 4096 + px;
}

}  // namespace

std::vector<std::filesystem::path> FontLibrary::SearchDirectories() {
    std::vector<std::filesystem::path> dirs;
    // The directory from the environment comes first and so wins over the system ones, as Locate
    // stops at the first match for each face.
    if (const char* env = std::getenv("MJ_FONT_DIR"); env != nullptr && *env != '\0') {
        dirs.emplace_back(env);
    }
    for (const char* dir :
         {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
          "/usr/local/share/fonts", "/usr/share/fonts/truetype", "/Library/Fonts"}) {
        dirs.emplace_back(dir);
    }
    return dirs;
}

FontLibrary::FontLibrary() : FontLibrary(std::filesystem::path{}) {}

FontLibrary::FontLibrary(std::filesystem::path directory) {
    if (TTF_Init() != 0) {
        Log::ErrorF("Text renderer unavailable: {}", TTF_GetError());
    } else {
        ttfReady_ = true;
    }
    // The search runs even if SDL_ttf failed to start, so FontPath still answers while Font
    // returns null.
    Locate(directory.empty() ? SearchDirectories()
                             : std::vector<std::filesystem::path>{std::move(directory)});
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [key, open] : open_) {
        TTF_CloseFont(open.font);
    }
    open_.clear();
    if (ttfReady_) {
        TTF_Quit();
    }
}

void FontLibrary::Locate(const std::vector<std::filesystem::path>& directories) {
    for (int style = 0; style < 4; ++style) {
        for (const auto& dir : directories) {
            std::error_code ec;
            auto candidate = dir / kFiles[style];
            // The error_code overload makes an unreadable directory count as a miss instead of
            // throwing.
            if (std::filesystem::is_regular_file(candidate, ec)) {
                paths_[style] = candidate;
                break;
            }
        }
    }
    if (paths_[0].empty()) {
        std::string searched;
        for (const auto& dir : directories) {
            searched += (searched.empty() ? "" : ", ") + dir.string();
        }
        Log::ErrorF("Font not found: {} (searched {}); texts are not drawn", kFiles[0], searched);
        return;
    }
    // This has to come before the slanted faces: with no bold files at all, style 3 then takes the
    // regular face through paths_[1] and is slanted.
    if (paths_[1].empty()) {
        paths_[1] = paths_[0];
    }
    // Missing slanted faces: slant the upright face of the same weight.
    for (int style : {2, 3}) {
        if (paths_[style].empty()) {
            paths_[style] = paths_[style - 2];
            synthesizeItalic_[style] = true;
        }
    }
}

std::filesystem::path FontLibrary::FontPath(FontStyle style) const {
    return paths_[static_cast<int>(style)];
}

// The returned font belongs to the library, and a later call may close it to make room, so callers
// shouldn't keep the pointer.
TTF_Font* FontLibrary::Font(FontStyle style, int pixelSize) {
    if (!ttfReady_ || !available()) {
        return nullptr;
    }
    pixelSize = std::clamp(pixelSize, 1, 1024);
    int key = FontKey(style, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) {
        // Splicing moves the list node to the front without invalidating the iterator stored in
        // the entry.
        lru_.splice(lru_.begin(), lru_, it->second.lru);
        return it->second.font;
    }
    const auto& path = paths_[static_cast<int>(style)];
    TTF_Font* font = TTF_OpenFont(path.string().c_str(), pixelSize);
    if (font == nullptr) {
        Log::ErrorF("Cannot open font {}: {}", path.string(), TTF_GetError());
        return nullptr;
    }
    if (synthesizeItalic_[static_cast<int>(style)]) {
        TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
    }
    // Room is made only after the new font has opened, so a failed open costs no cached one. The
    // list and the map hold the same keys, so the back of the list is always in the map.
    if (open_.size() >= kMaxOpenFonts) {
        int oldest = lru_.back();
        lru_.pop_back();
        TTF_CloseFont(open_[oldest].font);
        open_.erase(oldest);
    }
    lru_.push_front(key);
    open_[key] = {font, lru_.begin()};
    return font;
}

FontMetrics FontLibrary::Metrics(FontStyle style, int pixelSize) {
    TTF_Font* font = Font(style, pixelSize);
    if (font == nullptr) {
        return {};
    }
    // SDL_ttf reports the descent as a negative number, so -7 becomes a depth of 7 pixels.
    return {TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font)};
}

int FontLibrary::MeasureWidth(FontStyle style, int pixelSize, std::string_view utf8) {
    if (utf8.empty()) {
        return 0;
    }
    std::string key;
    key.reserve(utf8.size() + 8);
    key += static_cast<char>('0' + static_cast<int>(style));
    key += std::to_string(pixelSize);
    // The separator keeps size and text apart: without it, size 12 with "3a" and size 1 with "23a"
    // would share a key.
    key += '|';
    key += utf8;
    if (auto it = widths_.find(key); it != widths_.end()) {
        return it->second;
    }
    TTF_Font* font = Font(style, pixelSize);
    if (font == nullptr) {
        return 0;
    }
    int w = 0;
    int h = 0;
    // The view need not end in a null byte, which SDL_ttf requires, hence the copy.
    std::string text(utf8);
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
        w = 0;
    }
    // The whole cache is dropped when full, which avoids tracking use per entry; later calls
    // measure again.
    if (widths_.size() >= kMaxCachedWidths) {
        widths_.clear();
    }
    widths_.emplace(std::move(key), w);
    return w;
}

}  // namespace eng
