#pragma once

#include "engine/scene/Component.h"
#include "game/board/level/IBoardThemeBox.h"

namespace kyv {

class IThemeBoxHost;
class ThemeBox;

// The theme box template's link to its board: it gives the board the box's role and hands
// each request to the ThemeBox on the same object.
class BoardThemeBox : public eng::Component, public IBoardThemeBox {
  public:
    // The board that owns the box; set on every set-up.
    IThemeBoxHost* host = nullptr;

    bool SetupBox(int index, std::shared_ptr<LevelDataSO> theme,
                  std::shared_ptr<MergeDataSO> mergeData,
                  const CollectionStateData* state) override;
    const std::string& BoxThemeId() const override;
    const std::shared_ptr<LevelDataSO>& BoxTheme() const override;
    BoxState CurrentBoxState() const override;
    bool IsLock() const override;
    bool IsClickable() const override;
    void CheckBoxState(bool isCheckLock) override;
    void CheckFreeze() override;
    void CheatCompleteBox() override;
    eng::Task<void> SpawnFirstTen() override;
    std::vector<int>& SpawnQueue() override;
    CollectionStateData ToStateData() const override;
    eng::GameObject& BoxObject() override;
    eng::Vec3 BoxPosition() const override;
    void OnItemReach(Item& item) override;

    ThemeBox& Box() const;
};

}  // namespace kyv
