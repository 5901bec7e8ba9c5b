#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "game/board/field/RecycleBinView.h"
#include "game/core/base/BaseMono.h"
#include "game/core/events/list/TrashBinEvents.h"

namespace eng {
class GameObject;
class SpriteRenderer;
class TextMesh;
}  // namespace eng

namespace kyv {

class SkeletalRigWrapper;

// The world-space bin at the trash field's centre: it shows a binned object's picture
// going in with its removal animation, and the trash-bin upgrade's badge and timer.
class RecycleBin : public BaseMono, public IRecycleBinView {
  public:
    static constexpr const char* kInfinite = "Infinite";

    eng::WeakRef<SkeletalRigWrapper> rigSkeleton;
    eng::WeakRef<eng::SpriteRenderer> removingObject;
    std::string removeAnimation = "remove";
    eng::WeakRef<eng::GameObject> upgradeContainer;
    eng::WeakRef<eng::GameObject> countdownContainer;
    eng::WeakRef<eng::TextMesh> upgradeCountdown;

    void RemoveItem(const std::shared_ptr<eng::Sprite>& sprite, eng::Vec3 scale) override;
    void OnTrashUpgradeUpdate(const EventList::TrashBin::TrashUpgradeUpdateData& data);
    void UpdateTimer(const EventList::TrashBin::TrashUpgradeTimerUpdateData& data);

  protected:
    void InitAwake() override;
    void RemoveListeners() override;

  private:
    void HideRemovingObject();
};

}  // namespace kyv
