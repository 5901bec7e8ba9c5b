#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "game/board/items/ItemBoardHost.h"
#include "game/persistence/records/BoxState.h"
#include "game/persistence/records/CollectionStateData.h"

namespace eng {
class GameObject;
}  // namespace eng

namespace kyv {

class LevelDataSO;
class MergeDataSO;

// A theme box as the board that owns it sees it: set up from its theme (and saved state),
// its lock and click rules, its dispense queue, its finishing on the spot, and its
// description for the board snapshot. The box template's component takes this role.
class IBoardThemeBox : public IThemeBoxTarget {
  public:
    // Makes a pooled box ready for the theme; a saved state restores its queue and
    // counters. False when the box cannot be set up (it must then not stay on the board).
    virtual bool SetupBox(int index, std::shared_ptr<LevelDataSO> theme,
                          std::shared_ptr<MergeDataSO> mergeData,
                          const CollectionStateData* state) = 0;
    virtual const std::string& BoxThemeId() const = 0;
    virtual const std::shared_ptr<LevelDataSO>& BoxTheme() const = 0;
    virtual BoxState CurrentBoxState() const = 0;
    virtual bool IsLock() const = 0;
    virtual bool IsClickable() const = 0;
    // Re-checks the lock after the board changed.
    virtual void CheckBoxState(bool isCheckLock) = 0;
    virtual void CheckFreeze() = 0;
    // Empties the queue and counts every sticker as done.
    virtual void CheatCompleteBox() = 0;
    // The first ten numbers of the queue leave it and fall as level-0 pieces.
    virtual eng::Task<void> SpawnFirstTen() = 0;
    // The remaining dispense queue (sticker numbers), head first.
    virtual std::vector<int>& SpawnQueue() = 0;
    virtual CollectionStateData ToStateData() const = 0;
    virtual eng::GameObject& BoxObject() = 0;
};

}  // namespace kyv
