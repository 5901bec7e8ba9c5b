#pragma once

#include "engine/scene/Component.h"

namespace eng {

class GameObject;

// Fades and switches input for everything below its object: alphas multiply down the
// hierarchy, `interactable` false disables the controls below, `blocksRaycasts` false
// lets pointers through to whatever lies behind. `ignoreParentGroups` starts afresh here.
class CanvasGroup : public Component {
  public:
    CanvasGroup() : Component(kRoleUiCanvasGroup) {}
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    // The combined state of the groups above (and on) an object.
    static float AlphaFor(const GameObject& object);
    static bool InteractableFor(const GameObject& object);
    static bool BlocksRaycastsFor(const GameObject& object);

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace eng
