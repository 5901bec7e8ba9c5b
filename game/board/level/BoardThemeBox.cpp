/*
 * Lets the board drive a theme box through an interface by forwarding its requests to the ThemeBox
 * on the same object. Box finds that component for each forwarded call, and no box state is kept
 * here apart from the host pointer. SetupBox has to come first, since it gives the box its host
 * and theme.
 */
#include "game/board/level/BoardThemeBox.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "game/board/box/ThemeBox.h"
#include "game/board/box/ThemeBoxHost.h"

namespace kyv {

// A template without a ThemeBox cannot work at all, so this throws instead of returning null, and
// callers need no check.
ThemeBox& BoardThemeBox::Box() const {
    ThemeBox* box = GetComponent<ThemeBox>();
    if (box == nullptr) {
        throw std::logic_error("the theme box template holds no ThemeBox");
    }
    return *box;
}

bool BoardThemeBox::SetupBox(int index, std::shared_ptr<LevelDataSO> theme,
                             std::shared_ptr<MergeDataSO> mergeData,
                             const CollectionStateData* state) {
    ThemeBox& box = Box();
    // The host is handed over before Setup, so the box already has its board while it sets itself
    // up.
    box.SetBoxHost(host);
    box.Setup(index, std::move(theme), std::move(mergeData), state);
    // A box left without theme data counts as a failed set-up.
    return box.ThemeData() != nullptr;
}

const std::string& BoardThemeBox::BoxThemeId() const {
    return Box().ThemeId();
}

const std::shared_ptr<LevelDataSO>& BoardThemeBox::BoxTheme() const {
    return Box().ThemeData();
}

BoxState BoardThemeBox::CurrentBoxState() const {
    return Box().CurrentState();
}

bool BoardThemeBox::IsLock() const {
    return Box().IsLock();
}

bool BoardThemeBox::IsClickable() const {
    return Box().IsClickable();
}

void BoardThemeBox::CheckBoxState(bool isCheckLock) {
    Box().CheckBoxState(isCheckLock);
}

void BoardThemeBox::CheckFreeze() {
    Box().CheckFreeze();
}

void BoardThemeBox::CheatCompleteBox() {
    Box().CheatCompleteBox();
}

eng::Task<void> BoardThemeBox::SpawnFirstTen() {
    return Box().SpawnFirstTen();
}

std::vector<int>& BoardThemeBox::SpawnQueue() {
    // This is a reference, so changes the caller makes reach the box's own queue.
    return Box().SpawnData();
}

CollectionStateData BoardThemeBox::ToStateData() const {
    return Box().ToStateData();
}

eng::GameObject& BoardThemeBox::BoxObject() {
    return gameObject();
}

eng::Vec3 BoardThemeBox::BoxPosition() const {
    return Box().BoxPosition();
}

void BoardThemeBox::OnItemReach(Item& item) {
    Box().OnItemReach(item);
}

}  // namespace kyv
