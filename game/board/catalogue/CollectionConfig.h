#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/board/catalogue/LevelDataSO.h"
#include "game/board/catalogue/MergeDataSO.h"
#include "game/core/config/BaseConfig.h"

namespace kyv {

// The theme catalogue: every theme in both play orders and the live, ordered list of themes
// the board may show. It answers which theme comes next, which themes are free for a new box,
// and where a downloaded theme belongs. Collection states are read from the player data in
// the Pool; whether a theme has a box on the board comes from the board's owner. Main thread
// only.
class CollectionConfig : public BaseConfig {
  public:
    MJ_CONFIG_TYPE(CollectionConfig, "_KYV.CollectionConfig")

    using ThemePtr = std::shared_ptr<LevelDataSO>;
    // Whether the theme has a box on the board.
    using HasThemeBox = std::function<bool(const LevelDataSO& theme)>;

    std::vector<std::shared_ptr<MergeDataSO>> mergeDataList;
    std::vector<ThemePtr> levelDataList;
    std::vector<ThemePtr> orderedThemeList;
    std::vector<ThemePtr> orderedThemeListV2;
    std::vector<ThemePtr> runtimeThemeList;

    void SetHasThemeBox(HasThemeBox hasThemeBox) { hasThemeBox_ = std::move(hasThemeBox); }

    // Builds the live list from order set 2 when `isV2`, else from order set 1.
    void InitRuntimeList(bool isV2);
    ThemePtr FirstTheme() const;
    // Downloaded themes added so far.
    int FetchedThemeCount() const;
    bool IsNewThemeAdded() const { return isNewThemeAdded_; }
    void SetIsNewThemeAdded(bool value) { isNewThemeAdded_ = value; }
    bool IsThemeLoaded(const std::string& themeId) const { return IsInRuntimeList(themeId); }
    bool IsInRuntimeList(const std::string& themeId) const;
    bool IsFirstTheme(const LevelDataSO* theme) const { return GetThemeIndex(theme) == 0; }
    int GetThemeIndex(const LevelDataSO* theme) const;
    // The current theme's cell counted from the end of the live list.
    int ThemeIndex() const;
    float ThemePos() const;
    // Inserts a downloaded theme behind every theme of the same or a smaller order.
    void AddToRuntimeTheme(const ThemePtr& theme);
    std::vector<ThemePtr> GetAvailableThemeList() const;
    std::vector<ThemePtr> GetThemeListLoop(const std::vector<std::string>& recentThemeList) const;
    // The theme for one more box; nullptr when every theme that may be drawn has a box.
    ThemePtr GetNextCollection() const;
    // The theme of that id, else the first theme; only exact answers are remembered.
    ThemePtr GetThemeData(const std::string& themeId);

  private:
    bool HasBox(const LevelDataSO& theme) const { return hasThemeBox_ && hasThemeBox_(theme); }
    // The recorded collection state (recording one for a theme without any).
    bool IsDecorated(const LevelDataSO& theme) const;
    // Index of the first theme that is not decorated (plain read), or -1.
    int FirstUndecoratedIndex() const;

    std::map<std::string, ThemePtr> _cacheDict;
    bool isNewThemeAdded_ = false;
    HasThemeBox hasThemeBox_;
};

}  // namespace kyv
