/*
 * Darkens the screen for a tutorial and leaves one target within reach, in one of two ways.
 * HighLightUI raises an interface element above the dark by its canvas order and remembers the
 * former sorting, which RemoveCurrentHighlight restores. OpenScreenArea drops such a highlight and
 * surrounds a screen rectangle with four frame images instead. The hand and the hint serve both
 * ways, and Clear puts all of it away. Other classes find the overlay through the pool.
 */
#include "game/features/tutorial/HighLightCanvas.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/board/field/GamePlayGroup.h"
#include "game/core/registry/Pool.h"
#include "game/ui/animation/HintHand.h"

namespace kyv {
namespace {

// Far enough past any side of the frame that the frame pieces cover the whole screen.
constexpr float kFar = 6000.0f;

// An empty image reference is skipped, so the overlay also works with some of its pictures absent.
void SetShown(const eng::WeakRef<eng::Image>& image, bool shown) {
    if (eng::Image* found = image.Get()) {
        found->gameObject().SetActive(shown);
    }
}

// Places `piece` over the local rectangle from `low` to `high` of its parent.
void PlaceLocal(eng::Image& piece, eng::Vec2 low, eng::Vec2 high) {
    auto* rect = dynamic_cast<eng::RectTransform*>(&piece.transform());
    if (rect == nullptr) {
        return;
    }
    // With both anchors and the pivot at the centre, the size delta is the plain size and the
    // anchored position is the offset from the parent's centre.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    // From low (-10, 20) to high (30, 60) the piece becomes 40 by 40 at (10, 40). If low lies
    // beyond high, the size is held at zero instead of turning negative.
    rect->SetSizeDelta({std::max(0.0f, high.x - low.x), std::max(0.0f, high.y - low.y)});
    rect->SetAnchoredPosition({(low.x + high.x) / 2, (low.y + high.y) / 2});
    piece.gameObject().SetActive(true);
}

}  // namespace

void HighLightCanvas::InitAwake() {
    Pool::Set(this);
}

void HighLightCanvas::InitStart() {
    eng::Canvas* canvas = myCanvas.Get();
    GamePlayGroup* field = GamePlay();
    // Only a canvas that does not draw as an overlay is given a camera, namely the interface
    // camera of the play field.
    if (canvas != nullptr && field != nullptr && !canvas->drawsAsOverlay()) {
        canvas->SetWorldCamera(field->UICamera());
    }
}

bool HighLightCanvas::IsHighlighting() const {
    return m_CurrentHighLightUI.Get() != nullptr;
}

const eng::RectTransform* HighLightCanvas::CurrentHighLightUI() const {
    return m_CurrentHighLightUI.Get();
}

int HighLightCanvas::CanvasSortingOrder() const {
    const eng::Canvas* canvas = myCanvas.Get();
    return canvas != nullptr ? canvas->sortingOrder() : 0;
}

void HighLightCanvas::HighLightUI(eng::RectTransform& rect, bool isRaycastTarget,
                                  bool isUsingHandTut, std::optional<eng::Vec2> positionOffset) {
    // The fields for the former sorting hold the state of one element, so an earlier highlight is
    // put back before they are overwritten.
    if (m_CurrentHighLightUI.Get() != nullptr) {
        RemoveCurrentHighlight();
    }
    m_TempCanvas = {};
    m_OldCanvas = {};
    m_GraphicRaycaster = {};
    m_CurrentHighLightUI = eng::WeakRef<eng::RectTransform>(&rect);
    SetShown(imgDark, true);

    // One above the overlay's own order: at 10 the element gets 11 and draws over the dark.
    const int order = CanvasSortingOrder() + 1;
    if (auto* own = rect.GetComponent<eng::Canvas>()) {
        own->SetEnabled(true);
        // Both values are read before the setters below; otherwise RemoveCurrentHighlight would
        // restore the highlight's values instead of the element's.
        m_OldRenderSorting = own->sortingOrder();
        m_OldIsOverrideSorting = own->overrideSorting();
        own->SetOverrideSorting(true);
        own->SetSortingOrder(order);
        m_OldCanvas = eng::WeakRef<eng::Canvas>(own);
    } else {
        auto& added = rect.gameObject().AddComponent<eng::Canvas>();
        added.SetOverrideSorting(true);
        added.SetSortingOrder(order);
        // Which of m_TempCanvas and m_OldCanvas is set tells RemoveCurrentHighlight what to do:
        // destroy an added canvas, or restore the sorting of the element's own.
        m_TempCanvas = eng::WeakRef<eng::Canvas>(&added);
    }

    if (isRaycastTarget) {
        if (auto* graphic = rect.GetComponent<eng::Graphic>()) {
            graphic->SetRaycastTarget(true);
        } else {
            // A clear picture over the element takes its taps above the dark.
            auto& receiver = rect.gameObject().AddComponent<eng::Image>();
            receiver.SetColor({0, 0, 0, 0});
            receiver.SetRaycastTarget(true);
            m_GraphicRaycaster = eng::WeakRef<eng::Graphic>(&receiver);
        }
    }

    if (isUsingHandTut) {
        if (HintHand* hand = handTut.Get()) {
            hand->PointingAt(rect.position());
            if (positionOffset) {
                if (auto* handRect = dynamic_cast<eng::RectTransform*>(&hand->transform())) {
                    // The offset is added to the place that PointingAt has given the hand, so it
                    // has to come after that call.
                    handRect->SetAnchoredPosition(handRect->anchoredPosition() + *positionOffset);
                }
            }
        }
    }
}

void HighLightCanvas::RemoveCurrentHighlight() {
    // Also covers an element that was destroyed while highlighted: the weak reference is then null
    // and nothing further is done.
    eng::RectTransform* current = m_CurrentHighLightUI.Get();
    if (current == nullptr) {
        return;
    }
    if (eng::Graphic* receiver = m_GraphicRaycaster.Get()) {
        // Disabling comes first, so the receiver stops taking taps at once even if Destroy takes
        // effect later. The added canvas is treated the same way.
        receiver->SetEnabled(false);
        scene().Destroy(*receiver);
    }
    if (eng::Canvas* added = m_TempCanvas.Get()) {
        added->SetEnabled(false);
        scene().Destroy(*added);
    }
    m_GraphicRaycaster = {};
    m_TempCanvas = {};
    SetShown(imgDark, false);
    if (HintHand* hand = handTut.Get()) {
        hand->Hide();
    }
    m_CurrentHighLightUI = {};
    if (eng::Canvas* own = m_OldCanvas.Get()) {
        // An element that had order 3 without override gets exactly these values back.
        own->SetOverrideSorting(m_OldIsOverrideSorting);
        own->SetSortingOrder(m_OldRenderSorting);
    }
    m_OldCanvas = {};
}

void HighLightCanvas::SetActiveBlackBGNoRaycast(bool isActive) {
    SetShown(imgDarkNoRaycast, isActive);
}

void HighLightCanvas::OpenScreenArea(eng::Rect area) {
    RemoveCurrentHighlight();
    // Needed although RemoveCurrentHighlight hides the dark too, because that method returns early
    // when nothing is highlighted. The full dark would cover the opening.
    SetShown(imgDark, false);
    const eng::Canvas* canvas = myCanvas.Get();
    auto* own = dynamic_cast<eng::RectTransform*>(&transform());
    if (own == nullptr) {
        return;
    }
    const eng::Camera* camera = canvas != nullptr ? canvas->eventCamera() : nullptr;
    eng::Vec2 low;
    eng::Vec2 high;
    // Both corners have to be converted to this overlay's local space. If either fails, the method
    // ends before it touches the frame or marks the area as open.
    if (!eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*own, area.min(), camera,
                                                                       low) ||
        !eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*own, area.max(), camera,
                                                                       high)) {
        return;
    }
    // Sorts the converted corners, so that the pieces below can rely on from being the lower left
    // and to the upper right.
    const eng::Vec2 from{std::min(low.x, high.x), std::min(low.y, high.y)};
    const eng::Vec2 to{std::max(low.x, high.x), std::max(low.y, high.y)};
    if (eng::Image* top = areaFrame[0].Get()) {
        // Top and bottom span the full width, while left and right fill only the height between
        // them, so no two pieces overlap. For an opening from (-100, -50) to (100, 50), the top
        // piece starts at y 50 and the left one covers x -6000 to -100 and y -50 to 50.
        PlaceLocal(*top, {-kFar, to.y}, {kFar, kFar});
    }
    if (eng::Image* bottom = areaFrame[1].Get()) {
        PlaceLocal(*bottom, {-kFar, -kFar}, {kFar, from.y});
    }
    if (eng::Image* left = areaFrame[2].Get()) {
        PlaceLocal(*left, {-kFar, from.y}, {from.x, to.y});
    }
    if (eng::Image* right = areaFrame[3].Get()) {
        PlaceLocal(*right, {to.x, from.y}, {kFar, to.y});
    }
    _isAreaOpen = true;
}

eng::Vec3 HighLightCanvas::HandPositionOf(eng::Vec2 screenPoint) const {
    const eng::Canvas* canvas = myCanvas.Get();
    const eng::Camera* camera = canvas != nullptr ? canvas->eventCamera() : nullptr;
    // The plain screen point at depth zero stays the result when this overlay has no
    // RectTransform.
    eng::Vec3 world{screenPoint.x, screenPoint.y, 0.0f};
    if (auto* own = dynamic_cast<const eng::RectTransform*>(&transform())) {
        eng::RectTransformUtility::ScreenPointToWorldPointInRectangle(*own, screenPoint, camera,
                                                                      world);
    }
    return world;
}

void HighLightCanvas::PointHandAt(eng::Vec2 screenPoint) {
    if (HintHand* hand = handTut.Get()) {
        hand->PointingAt(HandPositionOf(screenPoint));
    }
}

void HighLightCanvas::MoveHand(eng::Vec2 fromScreen, eng::Vec2 toScreen) {
    if (HintHand* hand = handTut.Get()) {
        hand->MoveAToB(HandPositionOf(fromScreen), HandPositionOf(toScreen));
    }
}

void HighLightCanvas::HideFrame() {
    for (const auto& piece : areaFrame) {
        SetShown(piece, false);
    }
    _isAreaOpen = false;
}

void HighLightCanvas::ShowHint(const std::string& text) {
    if (eng::Text* label = txtHint.Get()) {
        label->SetText(text);
    }
    if (eng::GameObject* pill = hintPill.Get()) {
        // Empty text hides the pill rather than leaving it on the screen without words.
        pill->SetActive(!text.empty());
    }
}

void HighLightCanvas::Clear() {
    RemoveCurrentHighlight();
    ShowHint("");
    HideFrame();
    // The dark and the hand are hidden here as well, since RemoveCurrentHighlight does so only
    // while an element is highlighted.
    SetShown(imgDark, false);
    SetShown(imgDarkNoRaycast, false);
    if (HintHand* hand = handTut.Get()) {
        hand->Hide();
    }
}

}  // namespace kyv
