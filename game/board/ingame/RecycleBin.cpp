/*
 * Plays a binned object's picture going into the bin and keeps the upgrade badge and timer
 * current. The game field drives the removal directly through RemoveItem, while badge and timer
 * follow two dispatcher events that InitAwake subscribes to and RemoveListeners drops. Each part
 * is a weak reference tested before use, so a bin lacking one part still runs the others.
 */
#include "game/board/ingame/RecycleBin.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/utils/TimeUtils.h"
#include "game/ui/anim/SkeletalWrapper.h"

namespace kyv {

using TrashBin = EventList::TrashBin;

// The references must be set before this runs: the picture object is built active, and it is
// hidden here.
void RecycleBin::InitAwake() {
    BaseMono::InitAwake();
    if (SkeletalRigWrapper* rig = rigSkeleton.Get()) {
        rig->ClearAnimation();
    }
    HideRemovingObject();
    EventDispatcher::RegisterListener<TrashBin::TrashUpgradeUpdateData>(
        this, TrashBin::ON_TRASH_UPGRADE_UPDATED, {this, &RecycleBin::OnTrashUpgradeUpdate});
    EventDispatcher::RegisterListener<TrashBin::TrashUpgradeTimerUpdateData>(
        this, TrashBin::ON_TRASH_UPGRADE_TIMER_UPDATED, {this, &RecycleBin::UpdateTimer});
}

// Each call repeats the data type, event and method of its registration in InitAwake; a listener
// added there needs its counterpart here.
void RecycleBin::RemoveListeners() {
    BaseMono::RemoveListeners();
    EventDispatcher::UnregisterListener<TrashBin::TrashUpgradeUpdateData>(
        this, TrashBin::ON_TRASH_UPGRADE_UPDATED, {this, &RecycleBin::OnTrashUpgradeUpdate});
    EventDispatcher::UnregisterListener<TrashBin::TrashUpgradeTimerUpdateData>(
        this, TrashBin::ON_TRASH_UPGRADE_TIMER_UPDATED, {this, &RecycleBin::UpdateTimer});
}

void RecycleBin::HideRemovingObject() {
    if (eng::SpriteRenderer* removing = removingObject.Get()) {
        removing->gameObject().SetActive(false);
    }
}

// The order matters: dress the picture, drop the old completion, show the picture, then start the
// new run.
void RecycleBin::RemoveItem(const std::shared_ptr<eng::Sprite>& sprite, eng::Vec3 scale) {
    eng::SpriteRenderer* removing = removingObject.Get();
    if (removing != nullptr) {
        removing->SetSprite(sprite);
        removing->transform().SetLocalScale(scale);
    }
    SkeletalRigWrapper* rig = rigSkeleton.Get();
    if (rig != nullptr) {
        // A run still playing loses its completion first, so only the newest hides the picture.
        rig->RemoveCallback(removeAnimation);
    }
    if (removing != nullptr) {
        removing->gameObject().SetActive(true);
    }
    if (rig != nullptr) {
        // The completion hides the picture again. It captures a bare `this`, which relies on the
        // rig wrapper not outliving the bin; BuildRecycleBin puts both on the same object.
        rig->SetAnimation(removeAnimation, false, {}, [this] { HideRemovingObject(); });
    }
}

void RecycleBin::OnTrashUpgradeUpdate(const TrashBin::TrashUpgradeUpdateData& data) {
    if (eng::GameObject* upgrade = upgradeContainer.Get()) {
        upgrade->SetActive(data.isTrashUpgrade);
    }
    if (eng::GameObject* countdown = countdownContainer.Get()) {
        // A timed upgrade shows badge and countdown, an infinite one the badge alone, and no
        // upgrade shows neither, whatever the infinite flag says.
        countdown->SetActive(data.isTrashUpgrade && !data.isInfiniteTrashUpgrade);
    }
}

// Sets the text only; whether it can be seen is decided by OnTrashUpgradeUpdate.
void RecycleBin::UpdateTimer(const TrashBin::TrashUpgradeTimerUpdateData& data) {
    if (eng::TextMesh* text = upgradeCountdown.Get()) {
        text->SetText(data.isInfiniteTrashUpgrade
                          ? std::string(kInfinite)
                          : TimeUtils::FormatTimeSpanWithDays(data.remainingTime));
    }
}

}  // namespace kyv
