#pragma once

namespace eng {
class GameObject;
class Scene;
class Transform;
}  // namespace eng

namespace kyv {

class PopupBuyFreezeBooster;
class PopupConfirmDelete;
class PopupTrashBinUpgrade;
class UiArt;
}  // namespace kyv

namespace KYV {
class PopupBuyHelper;
}  // namespace KYV

namespace kyv {

// The boosters' popups, built under a popup layer (switched off until shown): the removal
// confirmation with its two panels, the trash-bin offer, the helper purchase and the
// freeze booster's offer. Each is a rounded panel over a dimmed backdrop, in the
// interface's palette.
struct BoosterPopups {
    PopupConfirmDelete* confirmDelete = nullptr;
    PopupTrashBinUpgrade* trashBinUpgrade = nullptr;
    KYV::PopupBuyHelper* buyHelper = nullptr;
    PopupBuyFreezeBooster* buyFreezeBooster = nullptr;
};

BoosterPopups BuildBoosterPopups(eng::Scene& scene, eng::Transform* layer, UiArt& art);

// Adds them to the global popup layer of the UI module's tree under `root`; nothing when
// the tree has no such layer. Also adds the freeze booster's bar to the end of the in-game
// screen's currency row, when the tree has that row.
void AddBoosterPopups(eng::Scene& scene, eng::GameObject& root);

}  // namespace kyv
