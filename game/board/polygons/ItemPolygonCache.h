#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace kyv {

// Finished collision outlines per theme and sticker, shared by every piece of a sticker. A
// theme's entry is opened when its box is spawned (or by the first miss for one of its
// stickers) and dropped when the theme is completed. Main thread only.
class ItemPolygonCache {
  public:
    using Outline = std::vector<eng::Vec2>;

    ItemPolygonCache() = delete;

    // `points` starts empty. Opens an empty entry for an unknown theme and answers false;
    // otherwise true with the stored outline when the sticker has one.
    static bool TryGetPolygon(const std::string& themeId, const std::string& itemId,
                              Outline& points);
    // Stores (replacing) the sticker's outline; nothing for a theme without an entry.
    static void AddPolygon(const std::string& themeId, const std::string& itemId,
                           const Outline& points);
    // Opens an empty entry; an existing entry keeps its outlines.
    static void AddTheme(const std::string& themeId);
    static void RemoveTheme(const std::string& themeId);
    static bool HasTheme(const std::string& themeId);

  private:
    static std::map<std::string, std::map<std::string, Outline>>& polygonDict();
};

}  // namespace kyv
