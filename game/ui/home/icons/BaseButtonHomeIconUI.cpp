/*
 * Shows, hides and locks a home button by comparing the player's decorated-theme count with two
 * thresholds. InitStart applies both states once, and the theme-completed event runs Refresh to
 * apply them again. Each state is cached with an "init" flag, so the scene objects are touched on
 * the first pass and afterwards only on a change.
 */
#include "game/ui/home/icons/BaseButtonHomeIconUI.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/records/PlayerSecret.h"

namespace kyv {

int BaseButtonHomeIconUI::DecoratedCount() {
    auto player = Pool::Get<PlayerSecret>();
    // Without player data, thresholds of 0 are still met, so such an icon stays shown and
    // unlocked.
    return player ? player->GetDecoratedCollectionCount() : 0;
}

void BaseButtonHomeIconUI::InitAwake() {
    BaseUIBehaviour::InitAwake();
    SetBtnListener(btn.Get(), [this] { OnBtnClick(); });
}

void BaseButtonHomeIconUI::AddListeners() {
    BaseUIBehaviour::AddListeners();
    EventDispatcher::RegisterListener(this, EventList::GamePlay::COMPLETE_THEME,
                                      {this, &BaseButtonHomeIconUI::Refresh});
}

void BaseButtonHomeIconUI::RemoveListeners() {
    BaseUIBehaviour::RemoveListeners();
    EventDispatcher::UnregisterListener(this, EventList::GamePlay::COMPLETE_THEME,
                                        {this, &BaseButtonHomeIconUI::Refresh});
}

void BaseButtonHomeIconUI::InitStart() {
    BaseUIBehaviour::InitStart();
    SetRevealLevel();
    SetUnlockLevel();
}

// RefreshData runs from here but not from InitStart, so a derived icon that needs its data at
// start must load it itself.
void BaseButtonHomeIconUI::Refresh() {
    RefreshReveal();
    RefreshUnlock();
    RefreshData();
}

void BaseButtonHomeIconUI::RefreshReveal() {
    const bool reveal = DecoratedCount() >= _revealLevel;
    // _isReveal starts true before anything is applied, so the init flag forces the first pass
    // through. With _revealLevel 3, a count of 2 hides the icon and 3 shows it.
    if (reveal == _isReveal && _isInitReveal) {
        return;
    }
    _isReveal = reveal;
    gameObject().SetActive(reveal);
    _isInitReveal = true;
}

void BaseButtonHomeIconUI::RefreshUnlock() {
    eng::Text* text = txtUnlockLevel.Get();
    if (text == nullptr) {
        return;
    }
    const bool unlock = DecoratedCount() >= _unlockLevel;
    if (unlock == _isUnlock && _isInitUnlock) {
        return;
    }
    _isUnlock = unlock;
    if (eng::GameObject* lock = iconLock.Get()) {
        lock->SetActive(!unlock);
    }
    text->gameObject().SetActive(!unlock);
    if (eng::Button* button = btn.Get()) {
        button->SetInteractable(unlock);
    }
    _isInitUnlock = true;
}

// RefreshUnlock never rewrites the label, so call this after changing _unlockLevel.
void BaseButtonHomeIconUI::SetUnlockLevel() {
    if (eng::Text* text = txtUnlockLevel.Get()) {
        text->SetText("Lvl." + std::to_string(_unlockLevel));
    }
    RefreshUnlock();
}

void BaseButtonHomeIconUI::SetRevealLevel() {
    RefreshReveal();
}

}  // namespace kyv
