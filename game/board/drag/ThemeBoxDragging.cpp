/*
 * Dresses the drag ghost as a copy of a theme box by reading the box's live parts: sprite, count
 * text, tap-cost icons and theme icon. An object that is not a ThemeBox gets the plain ghost from
 * the base class. Parts left unset on the ghost are skipped, so a reduced template still works.
 */
#include "game/board/drag/ThemeBoxDragging.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/box/ThemeBox.h"
#include "game/board/items/IMerge.h"

namespace kyv {

eng::Vec3 ThemeBoxDragging::IconScale(float frameWidth, float iconHeight) {
    // An icon without height, or no icon at all, keeps scale 1 instead of dividing by zero.
    if (iconHeight <= 0.0f) {
        return {1.0f, 1.0f, 1.0f};
    }
    // A frame 1.5 wide and an icon 3 high give 1.5 / 3 = 0.5 in x and y.
    const float fit = frameWidth / iconHeight;
    return {fit, fit, 1.0f};
}

void ThemeBoxDragging::Setup(IMerge* imerge, eng::Vec3 rotation, eng::Vec3 scale) {
    auto* box = dynamic_cast<ThemeBox*>(imerge);
    if (box == nullptr) {
        ItemDragging::Setup(imerge, rotation, scale);
        return;
    }
    if (spriteRenderer != nullptr) {
        spriteRenderer->SetSprite(box->CurrentSprite());
    }
    if (txt != nullptr) {
        txt->SetText(box->completedCountTxt != nullptr ? box->completedCountTxt->text()
                                                       : std::string());
    }
    const bool isBombBox = box->IsBombBox();
    // The tap-cost icons show the box's own pictures where it has them.
    const auto show = [](eng::GameObject* icon, const eng::SpriteRenderer* own, bool shown) {
        if (icon == nullptr) {
            return;
        }
        icon->SetActive(shown);
        auto* renderer = icon->GetComponent<eng::SpriteRenderer>();
        // Without a picture on the box's side the ghost's icon keeps the sprite it already has.
        if (renderer != nullptr && own != nullptr && own->sprite()) {
            renderer->SetSprite(own->sprite());
        }
    };
    show(energyIcon, box->energyIcon, !isBombBox);
    show(bombIcon, box->bombIcon, isBombBox);
    ApplyPlacement(rotation, scale);
    if (themeIcon != nullptr) {
        std::shared_ptr<eng::Sprite> icon = box->ThemeIconSprite();
        themeIcon->SetSprite(icon);
        const float frameWidth = iconBounds != nullptr ? iconBounds->localBounds().size().x : 0.0f;
        const float iconHeight = icon ? icon->bounds().size().y : 0.0f;
        themeIcon->transform().SetLocalScale(IconScale(frameWidth, iconHeight));
    }
}

}  // namespace kyv
