#pragma once

#include <optional>

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "game/core/base/BaseMono.h"

namespace kyv {

class HighLightCanvas;
class Item;

// The first-level tutorial on the board. While the player looks at the board (no popup,
// the gameplay tab shown) it leads through two steps on the highlight overlay:
//   Tap:   everything but the first open theme box is darkened and blocked; the hand
//          presses on the box. A tap there drops a piece.
//   Merge: once a piece has been dropped and two equal pieces lie in the jar, the overlay
//          opens and the hand drags from one piece onto the other.
// The first merge ends it: the tutorial module saves it as finished. Pool-registered; the
// tutorial module starts it on the in-game screen's show.
class FirstStepsGuide : public BaseMono {
  public:
    enum class Step { Idle, Tap, Merge, Done };

    // Screen pixels of margin around the box's picture that stay open.
    float openMargin = 12.0f;

    void Begin();
    // Ends the tutorial as finished, now (the first merge does it in play).
    void Finish();
    Step CurrentStep() const { return _step; }
    bool IsRunning() const { return _step == Step::Tap || _step == Step::Merge; }

    // The open rectangle of the tap step, in screen pixels.
    std::optional<eng::Rect> OpenArea() const { return _openArea; }

  protected:
    void InitAwake() override;
    void AddListeners() override;
    void RemoveListeners() override;
    void Update() override;

  private:
    void OnMergeItemSuccess();
    void ShowTapStep(HighLightCanvas& overlay);
    void ShowMergeStep(HighLightCanvas& overlay, Item& from, Item& to);
    void Hide();

    Step _step = Step::Idle;
    bool _hasDropped = false;
    int _piecesAtStart = -1;
    bool _isShowing = false;
    std::optional<eng::Rect> _openArea;
    eng::WeakRef<Item> _handFrom;
    eng::WeakRef<Item> _handTo;
    eng::Vec2 _handFromScreen{};
    eng::Vec2 _handToScreen{};
};

}  // namespace kyv
