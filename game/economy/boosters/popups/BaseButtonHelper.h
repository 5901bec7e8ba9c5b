#pragma once

#include <functional>

#include "engine/scene/Object.h"
#include "game/core/base/SimpleStateMachine.h"
#include "game/core/events/list/HelperEvents.h"
#include "game/core/events/shared/HelperTypes.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

namespace kyv {

class BaseHelperLogic;
struct HelperConfigData;

enum class HelperStates : int {
    None = 0,
    Locked = 1,
    Confirm = 2,
    PrePlay = 3,
    Playing = 4,
    Number = 5,
    Empty = 6,
};

// A helper's button on the in-game screen: locked below the unlock level, otherwise the
// count held (Number) or the empty look (Empty, a tap opens the purchase). A tap in Number
// uses one at once or asks for confirmation first, by the helper's button type.
class BaseButtonHelper : public SimpleStateMachine<HelperStates> {
  public:
    eng::WeakRef<eng::Button> btnHelper;
    HelperTypes helperType = HelperTypes::None;
    eng::WeakRef<eng::GameObject> groupLocked;
    eng::WeakRef<eng::GameObject> groupUnlocked;
    eng::WeakRef<eng::GameObject> groupEmpty;
    eng::WeakRef<eng::GameObject> groupNumber;
    eng::WeakRef<eng::Text> txtCountRemaining;
    std::function<void()> OnClick;

    HelperTypes HelperType() const { return helperType; }
    // The helper's entry of the helper configuration, or null.
    const HelperConfigData* GetHelperConfigData() const;
    int CountRemainingHelper() const;
    bool IsUnlocked() const;
    HelperStates helperState() const { return _helperState; }
    bool isPausedGame() const { return _isPausedGame; }

    // Locked, Empty or Number from the unlock level and the count.
    void Refresh();
    void ChangeState(HelperStates state);
    void OnBtnHelperClick();
    void OnUseHelper();
    void OnHelperUseEnd();

  protected:
    void InitAwake() override;
    void AddListeners() override;
    void RemoveListeners() override;
    virtual void RegisterStateCallbacks() {}

  private:
    void ConfirmUse();
    void UpdateStateAfterUse();
    void WriteCount();
    void OnPauseGame() { _isPausedGame = true; }
    void OnResumeGame() { _isPausedGame = false; }
    void OnHelperUpdated(const EventList::Helper::HelperUpdatedData& data);

    BaseHelperLogic* _helper = nullptr;
    HelperStates _helperState = HelperStates::None;
    bool _isPausedGame = false;
};

}  // namespace kyv
