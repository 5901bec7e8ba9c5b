#pragma once

#include <cstdint>
#include <filesystem>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace eng {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

// Vertical measures of a font at one pixel size.
struct FontMetrics {
    int ascent = 0;   // above the baseline
    int descent = 0;  // below the baseline (positive)
    int lineSkip = 0;
};

// The DejaVu Sans family opened with SDL2_ttf at the pixel sizes asked for. The files are
// looked up at run time; when the regular face is missing a clear error is logged once
// and every measure is 0 (texts then draw nothing). Italic faces fall back to a slanted
// regular or bold face when their file is missing.
class FontLibrary {
  public:
    // Searches the usual font folders (and $MJ_FONT_DIR first, when set).
    FontLibrary();
    // Looks only in `directory`.
    explicit FontLibrary(std::filesystem::path directory);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool available() const { return !paths_[0].empty(); }
    std::filesystem::path FontPath(FontStyle style) const;
    static std::vector<std::filesystem::path> SearchDirectories();

    // The open font, or nullptr when no font file is available. Pixel sizes are clamped to
    // 1..1024.
    _TTF_Font* Font(FontStyle style, int pixelSize);
    FontMetrics Metrics(FontStyle style, int pixelSize);
    // Advance width of a UTF-8 string in pixels (0 without fonts).
    int MeasureWidth(FontStyle style, int pixelSize, std::string_view utf8);

  private:
    void Locate(const std::vector<std::filesystem::path>& directories);

    struct OpenFont {
        _TTF_Font* font = nullptr;
        std::list<int>::iterator lru;
    };
    std::filesystem::path paths_[4];
    bool synthesizeItalic_[4] = {false, false, false, false};
    bool ttfReady_ = false;
    std::unordered_map<int, OpenFont> open_;
    std::list<int> lru_;
    std::unordered_map<std::string, int> widths_;
};

}  // namespace eng
