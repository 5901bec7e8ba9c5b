#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/ui/ingame/IngameScreenParts.h"

namespace eng {
class GameObject;
}  // namespace eng

namespace kyv {

class CurrencyContainer;
class GamePlayGroup;

// The gameplay tab's camera: the game field's board camera, slid through the field.
class BoardCameraSlide : public eng::Component, public IBoardCameraSlide {
  public:
    void MoveBoardCamera(MoveDirections moveDirection, bool moveToCenter, eng::Ease ease,
                         float duration) override;
};

// The in-game currency bar's set-up, reached by the screen through its role.
class IngameCurrencyBar : public eng::Component, public IIngameCurrencyBar {
  public:
    eng::WeakRef<CurrencyContainer> container;

    void Setup() override;
};

// Gives the in-game screen of the UI module's tree under `uiRoot` the parts that live above
// the UI framework: the trash field's behaviour, the gameplay tab's camera slide and the
// currency bar's set-up (when the economy's bar is in the tree). Nothing when the tree has
// no in-game screen.
void AddIngameContent(eng::GameObject& uiRoot);

// Lays the game field out from the in-game screen's rectangles (read through the UI
// module, seen by the field's main camera) and gives it its recycle bin, built under the
// field's object.
void ConnectIngameScreen(GamePlayGroup& gamePlay);

}  // namespace kyv
