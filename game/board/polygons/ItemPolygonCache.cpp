/*
 * Keeps the outlines in one process-wide map from theme to sticker to points. An outline can be
 * stored only while its theme has an entry, and a lookup opens that entry when it is absent, so
 * looking up before adding is enough.
 */
#include "game/board/polygons/ItemPolygonCache.h"

namespace kyv {

std::map<std::string, std::map<std::string, ItemPolygonCache::Outline>>&
ItemPolygonCache::polygonDict() {
    // Created on the first call, so it is ready even for code that runs during static
    // initialisation.
    static std::map<std::string, std::map<std::string, Outline>> dict;
    return dict;
}

bool ItemPolygonCache::TryGetPolygon(const std::string& themeId, const std::string& itemId,
                                     Outline& points) {
    points.clear();
    auto& dict = polygonDict();
    auto theme = dict.find(themeId);
    if (theme == dict.end()) {
        dict.emplace(themeId, std::map<std::string, Outline>{});
        return false;
    }
    auto item = theme->second.find(itemId);
    if (item == theme->second.end()) {
        return false;
    }
    points = item->second;
    return true;
}

void ItemPolygonCache::AddPolygon(const std::string& themeId, const std::string& itemId,
                                  const Outline& points) {
    auto& dict = polygonDict();
    auto theme = dict.find(themeId);
    // An outline that arrives after its theme was removed is dropped rather than bringing the
    // theme back.
    if (theme == dict.end()) {
        return;
    }
    theme->second.insert_or_assign(itemId, points);
}

void ItemPolygonCache::AddTheme(const std::string& themeId) {
    polygonDict().try_emplace(themeId);
}

void ItemPolygonCache::RemoveTheme(const std::string& themeId) {
    polygonDict().erase(themeId);
}

bool ItemPolygonCache::HasTheme(const std::string& themeId) {
    return polygonDict().contains(themeId);
}

}  // namespace kyv
