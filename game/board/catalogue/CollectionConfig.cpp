/*
 * Keeps the live theme list and chooses themes from it. InitRuntimeList has to run first, since
 * the queries walk that list and not the two authored orders; AddToRuntimeTheme then slots in
 * later themes by order. The pickers combine the player's collection states with the box check
 * supplied through SetHasThemeBox, and without that check no theme counts as boxed.
 */
#include "game/board/catalogue/CollectionConfig.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/records/PlayerSecret.h"

namespace kyv {

void CollectionConfig::InitRuntimeList(bool isV2) {
    eng::Log::ErrorF("InitRuntimeList: {0}", isV2 ? "True" : "False");
    isNewThemeAdded_ = true;
    // This is a copy, so later insertions leave the authored order alone, and calling it again
    // drops the themes added since.
    runtimeThemeList = isV2 ? orderedThemeListV2 : orderedThemeList;
}

CollectionConfig::ThemePtr CollectionConfig::FirstTheme() const {
    return runtimeThemeList.empty() ? nullptr : runtimeThemeList.front();
}

int CollectionConfig::FetchedThemeCount() const {
    return static_cast<int>(runtimeThemeList.size()) - static_cast<int>(orderedThemeList.size());
}

bool CollectionConfig::IsInRuntimeList(const std::string& themeId) const {
    return std::any_of(runtimeThemeList.begin(), runtimeThemeList.end(),
                       [&](const ThemePtr& theme) { return theme && theme->id == themeId; });
}

int CollectionConfig::GetThemeIndex(const LevelDataSO* theme) const {
    for (std::size_t i = 0; i < runtimeThemeList.size(); ++i) {
        // Compares object identity, not ids. A null theme gives -1, so IsFirstTheme is false for
        // it.
        if (runtimeThemeList[i].get() == theme && theme != nullptr) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool CollectionConfig::IsDecorated(const LevelDataSO& theme) const {
    bool first = IsFirstTheme(&theme);
    return Pool::Get<PlayerSecret>()->GetCollectionState(theme.id, first) ==
           CollectionState::Decorated;
}

int CollectionConfig::FirstUndecoratedIndex() const {
    auto player = Pool::Get<PlayerSecret>();
    // The const reference limits this scan to const reads, whereas IsDecorated may record a state.
    const PlayerSecret& reader = *player;
    for (std::size_t i = 0; i < runtimeThemeList.size(); ++i) {
        if (reader.GetCollectionState(runtimeThemeList[i]->id) != CollectionState::Decorated) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CollectionConfig::ThemeIndex() const {
    int index = FirstUndecoratedIndex();
    if (index < 0) {
        return 0;
    }
    // With 10 themes and index 3 this gives 6. The last theme gives 0, the same answer as when all
    // are decorated.
    return static_cast<int>(runtimeThemeList.size()) - 1 - index;
}

float CollectionConfig::ThemePos() const {
    int index = FirstUndecoratedIndex();
    if (index < 0) {
        return 0.0f;
    }
    // With 10 themes, indexes 0 and 1 both give 1.0 and index 3 gives 0.8. An index was found, so
    // the divisor is not zero.
    return 1.0f -
           static_cast<float>(std::max(0, index - 1)) / static_cast<float>(runtimeThemeList.size());
}

void CollectionConfig::AddToRuntimeTheme(const ThemePtr& theme) {
    if (!theme || IsInRuntimeList(theme->id)) {
        return;
    }
    int realOrder = theme->RealOrder();
    // Stops at the first strictly larger order, which relies on the list being sorted: adding
    // order 2 to 1, 2, 2, 5 inserts at index 3. An append is logged as -1.
    auto at = std::find_if(runtimeThemeList.begin(), runtimeThemeList.end(),
                           [&](const ThemePtr& t) { return t->RealOrder() > realOrder; });
    int index = -1;
    if (at == runtimeThemeList.end()) {
        runtimeThemeList.push_back(theme);
    } else {
        index = static_cast<int>(at - runtimeThemeList.begin());
        runtimeThemeList.insert(at, theme);
    }
    eng::Log::ErrorF("Add Theme: {0} at {1} in runtimeList", theme->id, index);
    isNewThemeAdded_ = true;
}

std::vector<CollectionConfig::ThemePtr> CollectionConfig::GetAvailableThemeList() const {
    std::vector<ThemePtr> result;
    // Starts at 1, so the first theme is not offered; GetThemeListLoop does the same.
    for (std::size_t i = 1; i < runtimeThemeList.size(); ++i) {
        const ThemePtr& theme = runtimeThemeList[i];
        if (!IsDecorated(*theme) && !HasBox(*theme)) {
            result.push_back(theme);
        }
    }
    return result;
}

std::vector<CollectionConfig::ThemePtr> CollectionConfig::GetThemeListLoop(
    const std::vector<std::string>& recentThemeList) const {
    std::vector<ThemePtr> result;
    for (std::size_t i = 1; i < runtimeThemeList.size(); ++i) {
        const ThemePtr& theme = runtimeThemeList[i];
        bool recent = std::find(recentThemeList.begin(), recentThemeList.end(), theme->id) !=
                      recentThemeList.end();
        if (!recent && !HasBox(*theme)) {
            result.push_back(theme);
        }
    }
    return result;
}

CollectionConfig::ThemePtr CollectionConfig::GetNextCollection() const {
    for (const ThemePtr& theme : runtimeThemeList) {
        if (!IsDecorated(*theme) && !HasBox(*theme)) {
            return theme;
        }
    }
    // Every theme is decorated or boxed: draw among the themes without a box, never the last
    // of the list; none when there is no such theme.
    std::vector<ThemePtr> candidates;
    // Writing i + 1 avoids the unsigned wrap that size() - 1 would have on an empty list.
    for (std::size_t i = 0; i + 1 < runtimeThemeList.size(); ++i) {
        if (!HasBox(*runtimeThemeList[i])) {
            candidates.push_back(runtimeThemeList[i]);
        }
    }
    if (candidates.empty()) {
        return nullptr;
    }
    int pick = eng::Random::RangeExclusive(0, static_cast<int>(candidates.size()));
    return candidates[static_cast<std::size_t>(pick)];
}

CollectionConfig::ThemePtr CollectionConfig::GetThemeData(const std::string& themeId) {
    if (auto cached = _cacheDict.find(themeId); cached != _cacheDict.end()) {
        return cached->second;
    }
    for (const ThemePtr& theme : runtimeThemeList) {
        if (theme && theme->id == themeId) {
            _cacheDict[themeId] = theme;
            return theme;
        }
    }
    // The fallback is not cached, so an id asked for too early is still found once its theme has
    // been added.
    return FirstTheme();
}

}  // namespace kyv
