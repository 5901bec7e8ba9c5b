#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "game/core/base/MoveDirections.h"
#include "game/ui/ingame/IngameLevel.h"

namespace kyv {

// The parts of the in-game screen that libraries above the UI framework supply. The screen
// holds each as a component reference and reaches it through one of these roles, so the UI
// framework never links the board, the economy or the level controller.

// The trash field's UI: the normal and the red bin.
class IIngameTrashField {
  public:
    virtual ~IIngameTrashField() = default;
    virtual void Toggle(bool isActive, bool isAnimate) = 0;
};

// The in-game currency bar, sized once its counters are known.
class IIngameCurrencyBar {
  public:
    virtual ~IIngameCurrencyBar() = default;
    virtual void Setup() = 0;
};

// The ice overlay shown while a theme box freezes.
class IIngameIceGroup {
  public:
    virtual ~IIngameIceGroup() = default;
    virtual void Toggle(bool isActive, bool isAnimate, bool isForce) = 0;
};

// A side panel of the screen (special items, frozen boxes, loot boxes): set up once when
// the screen wakes.
class IIngamePanel {
  public:
    virtual ~IIngamePanel() = default;
    virtual void Init() = 0;
};

// The gameplay tab's camera: slides the board camera with the page.
class IBoardCameraSlide {
  public:
    virtual ~IBoardCameraSlide() = default;
    virtual void MoveBoardCamera(MoveDirections moveDirection, bool moveToCenter, eng::Ease ease,
                                 float duration) = 0;
};

// The tutorial's checks when a level's screen is shown (the tutorial module takes this
// role).
class IIngameTutorial {
  public:
    virtual ~IIngameTutorial() = default;
    virtual void CheckAddInitialData() = 0;
    virtual void CheckShowTutHelperAndFeature() = 0;
};

// The component behind `ref` in role I, or nullptr.
template <typename I>
I* PartAs(const eng::WeakRef<eng::Component>& ref) {
    return dynamic_cast<I*>(ref.Get());
}

}  // namespace kyv
