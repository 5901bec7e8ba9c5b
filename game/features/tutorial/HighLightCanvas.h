#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "game/core/base/BaseMono.h"

namespace eng {
class Canvas;
class GameObject;
class Graphic;
class Image;
class RectTransform;
class Text;
}  // namespace eng

namespace kyv {

class HintHand;

// The highlight overlay: darkens the screen and lifts one element above the dark, with the
// pointing hand on it, so that only that element can be tapped. It draws on its own canvas
// at `myCanvas`'s sorting order, above the in-game screen and below the popups. Besides
// interface elements it can leave a rectangle of the screen open (a board object under
// the interface), darkening and blocking everything around it.
class HighLightCanvas : public BaseMono {
  public:
    eng::WeakRef<eng::Image> imgDark;
    eng::WeakRef<eng::Image> imgDarkNoRaycast;
    eng::WeakRef<eng::Canvas> myCanvas;
    eng::WeakRef<HintHand> handTut;
    // Top, bottom, left and right of an open screen rectangle.
    std::array<eng::WeakRef<eng::Image>, 4> areaFrame;
    // A short line telling what to do, on its pill (`hintPill`).
    eng::WeakRef<eng::GameObject> hintPill;
    eng::WeakRef<eng::Text> txtHint;

    int CanvasSortingOrder() const;
    // Lifts `rect` above the overlay (its own canvas, or an added one, at the overlay's order
    // + 1); with `isRaycastTarget` it stays tappable, with `isUsingHandTut` the hand points
    // at it (moved by `positionOffset` when given).
    void HighLightUI(eng::RectTransform& rect, bool isRaycastTarget, bool isUsingHandTut,
                     std::optional<eng::Vec2> positionOffset = std::nullopt);
    // Puts back what HighLightUI changed; nothing when no element is highlighted.
    void RemoveCurrentHighlight();
    void SetActiveBlackBGNoRaycast(bool isActive);

    // Darkens and blocks the whole screen but `area` (screen pixels, origin bottom-left),
    // through which taps reach what lies below the interface.
    void OpenScreenArea(eng::Rect area);
    // The hand presses at a screen point, or moves again and again from one to another.
    void PointHandAt(eng::Vec2 screenPoint);
    void MoveHand(eng::Vec2 fromScreen, eng::Vec2 toScreen);
    void ShowHint(const std::string& text);
    // Hides the open area's frame, the dark, the hint and the hand.
    void Clear();

    bool IsHighlighting() const;
    bool IsAreaOpen() const { return _isAreaOpen; }
    const eng::RectTransform* CurrentHighLightUI() const;

  protected:
    void InitAwake() override;
    void InitStart() override;

  private:
    // The hand's world position over a screen point of this overlay.
    eng::Vec3 HandPositionOf(eng::Vec2 screenPoint) const;
    void HideFrame();

    eng::WeakRef<eng::Canvas> m_TempCanvas;
    eng::WeakRef<eng::Graphic> m_GraphicRaycaster;
    eng::WeakRef<eng::RectTransform> m_CurrentHighLightUI;
    bool m_OldIsOverrideSorting = false;
    int m_OldRenderSorting = 0;
    eng::WeakRef<eng::Canvas> m_OldCanvas;
    bool _isAreaOpen = false;
};

}  // namespace kyv
