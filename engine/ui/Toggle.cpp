/*
 * Keeps a toggle's on state, its check graphic and its group in step. Clicks and both public
 * setters end in Set, which updates the state, has the group turn the other toggles off, shows the
 * graphic and then fires the event. The group refers to its toggles weakly, so toggles must
 * register with it and unregister when they leave or are destroyed.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace eng {

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) {
        return;
    }
    ToggleGroup* g = group_.Get();
    isOn_ = value;
    // The others go off before this toggle's own event, so with A on, turning B on fires A's off
    // event first and B's listeners see A already off.
    if (value && g != nullptr) {
        g->NotifyToggleOn(*this, notify);
    }
    ShowGraphic();
    if (notify) {
        onValueChanged_.Invoke(isOn_);
    }
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = WeakRef<Graphic>(graphic);
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.Get()) {
        g->SetEnabled(isOn_);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) {
        old->Unregister(*this);
    }
    group_ = WeakRef<ToggleGroup>(group);
    if (group != nullptr) {
        group->Register(*this);
        // A toggle that joins while on wins: those already on in the group are turned off, with
        // their events.
        if (isOn_) {
            group->NotifyToggleOn(*this, true);
        }
    }
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (!IsInteractable()) {
        return;
    }
    ToggleGroup* g = group_.Get();
    // This holds back clicks alone; SetIsOn(false) from code can still turn the last toggle off.
    if (isOn_ && g != nullptr && !g->allowSwitchOff()) {
        return;  // the group's only toggle that is on stays on
    }
    SetIsOn(!isOn_);
    data.used = true;
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) {
        g->Unregister(*this);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

// Active here means on; whether a toggle's component is enabled is not checked.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& ref : toggles_) {
        if (Toggle* t = ref.Get(); t != nullptr && t->isOn()) {
            out.push_back(t);
        }
    }
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool saved = allowSwitchOff_;
    allowSwitchOff_ = true;
    for (const auto& ref : toggles_) {
        if (Toggle* t = ref.Get()) {
            notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff_ = saved;
}

void ToggleGroup::Register(Toggle& toggle) {
    for (const auto& ref : toggles_) {
        if (ref.Get() == &toggle) {
            return;
        }
    }
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [&](const WeakRef<Toggle>& r) {
                                      // Toggles unregister from their own OnDestroy, so the
                                      // reference must still resolve during destruction. Entries
                                      // that resolve to nothing are removed in the same pass.
                                      return r.GetEvenIfDestroying() == &toggle ||
                                             r.GetEvenIfDestroying() == nullptr;
                                  }),
                   toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    for (const auto& ref : toggles_) {
        Toggle* other = ref.Get();
        // Turning a toggle off does not notify the group, so this cannot recurse.
        if (other != nullptr && other != &toggle && other->isOn()) {
            notify ? other->SetIsOn(false) : other->SetIsOnWithoutNotify(false);
        }
    }
}

}  // namespace eng
