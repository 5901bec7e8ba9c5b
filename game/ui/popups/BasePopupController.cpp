/*
 * Manages one layer's popups through two lists: a registry of the popups found among the children,
 * and the stack of open ones. Init has to run first, because showing or dismissing by type looks
 * in the registry before handing over to the pointer overloads. Those change the stack and call
 * Show, Pause, Dismiss or Resume on the popups concerned, and stack changes renumber the sorting
 * orders. Both lists hold weak references, so a destroyed popup reads as null and is passed over.
 */
#include "game/ui/popups/BasePopupController.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/ui/popups/BasePopupUI.h"

namespace kyv {

void BasePopupController::Init() {
    InitCanvas();
    InitPopups();
}

// A canvas already on the object gives base order 0. Otherwise one is added and the base is the
// numeric value of groupType, which therefore has to be set before Init. With a base of 10, three
// open popups get 11, 12 and 13.
void BasePopupController::InitCanvas() {
    if (eng::Canvas* own = GetComponent<eng::Canvas>()) {
        canvas_ = eng::WeakRef<eng::Canvas>(own);
        sortingOrder_ = 0;
        return;
    }
    canvas_ = eng::WeakRef<eng::Canvas>(&gameObject().AddComponent<eng::Canvas>());
    sortingOrder_ = static_cast<int>(groupType);
}

void BasePopupController::InitPopups() {
    popups_.clear();
    linkedPopups_.clear();
    for (BasePopupUI* popup : GetComponentsInChildren<BasePopupUI>(true)) {
        // Switched off before the duplicate check, so a second popup of the same type stays hidden
        // although it is never registered. The first one found wins.
        popup->gameObject().SetActive(false);
        const ScreenType type = popup->Type();
        if (Find(type.index) != nullptr) {
            eng::Log::WarningF("Duplicate screen type found: {}", type.fullName);
            continue;
        }
        popups_.push_back(Held{type.index, eng::WeakRef<BasePopupUI>(popup)});
    }
}

// Matches the exact class, so a derived popup is not found under its base type. Null means either
// that the type is unknown or that its popup has been destroyed.
BasePopupUI* BasePopupController::Find(std::type_index type) const {
    for (const Held& held : popups_) {
        if (held.type == type) {
            return held.popup.Get();
        }
    }
    return nullptr;
}

bool BasePopupController::IsHavePopup(std::type_index type) const {
    return Find(type) != nullptr;
}

void BasePopupController::Show(const ScreenType& type, bool isAnimate, ShowActions showAction,
                               const std::any& data) {
    BasePopupUI* popup = Find(type.index);
    if (popup == nullptr) {
        eng::Log::Warning(std::string("Can't find popup ") + type.fullName);
        return;
    }
    Show(popup, isAnimate, showAction, data);
}

void BasePopupController::Show(BasePopupUI* popup, bool isAnimate, ShowActions showAction,
                               const std::any& data) {
    BasePopupUI* top = GetTopPopup();
    // A popup already on top is left as it is: it is not shown again and the new data is not
    // delivered.
    if (top == popup) {
        return;
    }
    if (top != nullptr) {
        if (showAction == ShowActions::PauseCurrent) {
            top->Pause(isAnimate, {});
        } else if (showAction == ShowActions::DismissCurrent) {
            // Taken off the stack directly instead of through Dismiss, which would resume the
            // popup below just before the new one covers it. With A and B open, showing C this way
            // leaves A, C; with PauseCurrent it leaves A, B, C.
            RemoveTopPopup();
            top->Dismiss(isAnimate, {});
        }
    }
    AddTopPopup(popup);
    popup->Show(isAnimate, data);
}

void BasePopupController::Dismiss(const ScreenType& type, bool isAnimate) {
    BasePopupUI* popup = Find(type.index);
    if (popup == nullptr) {
        eng::Log::Warning(std::string("Can't find popup ") + type.fullName);
        return;
    }
    Dismiss(popup, isAnimate);
}

// Does nothing for a popup that is not in the stack, so a repeated dismissal is harmless. The
// entry is removed first so that GetTopPopup then returns the popup that should resume.
void BasePopupController::Dismiss(BasePopupUI* popup, bool isAnimate) {
    if (!RemovePopup(popup)) {
        return;
    }
    popup->Dismiss(isAnimate, {});
    if (BasePopupUI* top = GetTopPopup()) {
        top->Resume(isAnimate, {});
    }
}

BasePopupUI* BasePopupController::GetTopPopup() const {
    for (auto it = linkedPopups_.rbegin(); it != linkedPopups_.rend(); ++it) {
        if (BasePopupUI* popup = it->Get()) {
            return popup;
        }
    }
    return nullptr;
}

void BasePopupController::AddTopPopup(BasePopupUI* popup) {
    // Keeps each popup in the stack at most once. Showing A again over A, B, C moves it to the top
    // and gives B, C, A.
    std::erase_if(linkedPopups_, [popup](const auto& entry) { return entry.Get() == popup; });
    linkedPopups_.push_back(eng::WeakRef<BasePopupUI>(popup));
    Reorder();
}

void BasePopupController::RemoveTopPopup() {
    if (!linkedPopups_.empty()) {
        linkedPopups_.pop_back();
    }
    Reorder();
}

bool BasePopupController::RemovePopup(BasePopupUI* popup) {
    auto it = std::find_if(linkedPopups_.begin(), linkedPopups_.end(),
                           [popup](const auto& entry) { return entry.Get() == popup; });
    // A destroyed entry also reads as null, so a null argument could match one in the search
    // above; the null test rejects that match.
    if (popup == nullptr || it == linkedPopups_.end()) {
        return false;
    }
    linkedPopups_.erase(it);
    Reorder();
    return true;
}

// Skipped entries use up no number: with base 0 and the middle one of three popups destroyed, the
// others get 1 and 2.
void BasePopupController::Reorder() {
    int order = sortingOrder_;
    for (const auto& entry : linkedPopups_) {
        if (BasePopupUI* popup = entry.Get()) {
            popup->SetShowOrder(++order);
        }
    }
}

// Ends because every Dismiss takes the current top off the stack. Each lower popup is resumed
// briefly before its own turn comes.
void BasePopupController::DismissAll(bool isAnimate) {
    while (BasePopupUI* top = GetTopPopup()) {
        Dismiss(top, isAnimate);
    }
}

std::vector<BasePopupUI*> BasePopupController::Stack() const {
    std::vector<BasePopupUI*> stack;
    for (const auto& entry : linkedPopups_) {
        if (BasePopupUI* popup = entry.Get()) {
            stack.push_back(popup);
        }
    }
    return stack;
}

}  // namespace kyv
