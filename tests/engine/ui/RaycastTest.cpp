#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/app/Application.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIPointer.h"

namespace eng {
namespace {

using test::UIScene;

GameObject* HitAt(UIScene& s, Vec2 p) {
    auto hit = s.scene.GetSystem<UISystem>()->raycaster().Raycast(p);
    return hit ? hit->object : nullptr;
}

TEST(UIRaycast, TheUIRaycasterRanksAboveTheWorldAndReportsItIsUI) {
    UIScene s;
    GraphicRaycaster& r = s.scene.GetSystem<UISystem>()->raycaster();
    EXPECT_TRUE(r.IsUserInterface());
    EXPECT_GT(r.Priority(), 0);
}

TEST(UIRaycast, LaterSiblingsLieOnTopAndTheClickReachesTheTopmostButton) {
    UIScene s(true);
    int under = 0;
    int over = 0;
    Button& a = s.ButtonAt("under", {0, 0}, {200, 200});
    Button& b = s.ButtonAt("over", {50, 0}, {200, 200});
    a.onClick().AddListener([&] { ++under; });
    b.onClick().AddListener([&] { ++over; });
    Vec2 center{270, 480};
    EXPECT_EQ(HitAt(s, center + Vec2{60, 0}), &b.gameObject());
    EXPECT_EQ(HitAt(s, center + Vec2{-80, 0}), &a.gameObject());  // only `under` there
    EXPECT_EQ(UIPointer::ClickAt(s.scene, center + Vec2{60, 0}), &b.gameObject());
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);

    // Moving the lower one last puts it on top.
    a.transform().SetAsLastSibling();
    EXPECT_TRUE(UIPointer::Click(a));
    EXPECT_EQ(HitAt(s, center + Vec2{60, 0}), &a.gameObject());
}

// A full-screen canvas that sorts itself at `order`, as popup layers do.
RectTransform& SortedLayer(UIScene& s, const std::string& name, int order) {
    RectTransform& rt = s.Element(name);
    rt.StretchToParent();
    Canvas& c = rt.gameObject().AddComponent<Canvas>();
    c.SetOverrideSorting(true);
    c.SetSortingOrder(order);
    return rt;
}

TEST(UIRaycast, ASortingOrderAboveWinsOverHierarchyOrder) {
    UIScene s(true);
    // Two layers as popups use them: a canvas with order 101 above one with 102 in the
    // hierarchy, and a root overlay with order 200 first of all.
    auto layer = [&s](const std::string& name, int order) -> RectTransform& {
        return SortedLayer(s, name, order);
    };
    RectTransform& top = layer("top", 102);
    RectTransform& lower = layer("lower", 101);
    Button& topButton = s.ButtonAt("topButton", {0, 0}, {100, 100}, &top);
    Button& lowerButton = s.ButtonAt("lowerButton", {0, 0}, {100, 100}, &lower);
    Vec2 center{270, 480};
    EXPECT_EQ(HitAt(s, center), &topButton.gameObject());

    lower.gameObject().GetComponent<Canvas>()->SetSortingOrder(103);
    EXPECT_EQ(HitAt(s, center), &lowerButton.gameObject());

    // A raycast target without a handler still takes the pointer: nothing is clicked.
    Image& blocker = s.Box("blocker", {0, 0}, {300, 300}, &lower);
    EXPECT_EQ(HitAt(s, center), &blocker.gameObject());
    EXPECT_EQ(UIPointer::ClickAt(s.scene, center), nullptr);
    blocker.SetRaycastTarget(false);
    EXPECT_EQ(HitAt(s, center), &lowerButton.gameObject());
}

// The raycaster keeps its sorting groups between hit tests: a canvas switched off or on
// between two tests changes what the next one finds, and the single winner is always the
// first of the full list.
TEST(UIRaycast, EveryHitTestSeesTheCanvasesAsTheyStandNow) {
    UIScene s(true);
    GraphicRaycaster& r = s.scene.GetSystem<UISystem>()->raycaster();
    auto layer = [&s](const std::string& name, int order) -> RectTransform& {
        return SortedLayer(s, name, order);
    };
    RectTransform& low = layer("low", 101);
    RectTransform& high = layer("high", 102);
    Image& under = s.Box("under", {0, 0}, {300, 300}, &low);
    Image& over = s.Box("over", {0, 0}, {100, 100}, &high);
    const Vec2 center{270, 480};
    auto names = [&] {
        std::vector<std::string> out;
        for (const UIRaycastResult& hit : r.RaycastAll(center)) {
            out.push_back(hit.gameObject->name());
        }
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(), (Names{"over", "under"}));
    EXPECT_EQ(HitAt(s, center), &over.gameObject());

    high.gameObject().SetActive(false);
    EXPECT_EQ(names(), (Names{"under"}));
    EXPECT_EQ(HitAt(s, center), &under.gameObject());

    high.gameObject().SetActive(true);
    low.gameObject().GetComponent<Canvas>()->SetSortingOrder(103);
    EXPECT_EQ(names(), (Names{"under", "over"}));
    EXPECT_EQ(HitAt(s, center), &under.gameObject());
}

TEST(UIRaycast, AHiddenGroupThatDoesNotBlockLetsTheClickThrough) {
    UIScene s(true);
    int back = 0;
    int front = 0;
    Button& behind = s.ButtonAt("behind", {0, 0}, {300, 300});
    behind.onClick().AddListener([&] { ++back; });
    RectTransform& popup = s.Element("popup");
    popup.StretchToParent();
    CanvasGroup& group = popup.gameObject().AddComponent<CanvasGroup>();
    Button& cover = s.ButtonAt("cover", {0, 0}, {500, 500}, &popup);
    cover.onClick().AddListener([&] { ++front; });
    Vec2 center{270, 480};

    group.SetAlpha(0.0f);  // invisible but still blocking
    UIPointer::ClickAt(s.scene, center);
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);

    group.SetBlocksRaycasts(false);
    UIPointer::ClickAt(s.scene, center);
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 1);

    // A child group that ignores its parents blocks again.
    CanvasGroup& inner = cover.gameObject().AddComponent<CanvasGroup>();
    inner.SetIgnoreParentGroups(true);
    EXPECT_EQ(HitAt(s, center), &cover.gameObject());
}

TEST(UIRaycast, NonInteractableControlsTakeThePointerButDoNotClick) {
    UIScene s(true);
    int clicks = 0;
    Button& b = s.ButtonAt("b", {0, 0}, {100, 100});
    b.onClick().AddListener([&] { ++clicks; });
    b.SetInteractable(false);
    EXPECT_FALSE(UIPointer::Click(b) && clicks > 0);
    EXPECT_EQ(clicks, 0);
    b.SetInteractable(true);
    CanvasGroup& g = s.root->gameObject().AddComponent<CanvasGroup>();
    g.SetInteractable(false);
    UIPointer::Click(b);
    EXPECT_EQ(clicks, 0);
    g.SetInteractable(true);
    UIPointer::Click(b);
    EXPECT_EQ(clicks, 1);
}

TEST(UIRaycast, InactiveDisabledAndMaskedElementsAreMissed) {
    UIScene s(true);
    Vec2 center{270, 480};
    RectTransform& view = s.Element("view");
    view.SetSizeDelta({100, 100});
    view.gameObject().AddComponent<RectMask2D>();
    Image& inside = s.Box("inside", {0, 0}, {400, 400}, &view);
    // Inside the mask the big image is hit, outside of it nothing is.
    EXPECT_EQ(HitAt(s, center + Vec2{40, 0}), &inside.gameObject());
    EXPECT_EQ(HitAt(s, center + Vec2{120, 0}), nullptr);
    inside.SetEnabled(false);
    EXPECT_EQ(HitAt(s, center), nullptr);
    inside.SetEnabled(true);
    inside.gameObject().SetActive(false);
    EXPECT_EQ(HitAt(s, center), nullptr);
    inside.gameObject().SetActive(true);
    // A popup scaled to nothing (the start of its show animation) is not hit.
    view.SetLocalScale({0, 0, 1});
    EXPECT_EQ(HitAt(s, center), nullptr);
}

TEST(UIRaycast, CameraCanvasesAreHitThroughTheirCameraAndOverlaysLieAbove) {
    UIScene s(true);
    GameObject& camObject = s.scene.CreateGameObject("uiCamera");
    camObject.transform().SetPosition({100, 50, -10});
    Camera& cam = camObject.AddComponent<Camera>();
    cam.SetOrthographicSize(12);
    RectTransform& cameraRoot = s.Element("cameraCanvas", nullptr);
    Canvas& cc = cameraRoot.gameObject().AddComponent<Canvas>();
    cc.SetRenderMode(RenderMode::ScreenSpaceCamera);
    cc.SetWorldCamera(&cam);
    cameraRoot.gameObject().AddComponent<CanvasScaler>();  // 1080x1920 reference
    Image& onCamera = s.Box("onCamera", {200, 0}, {200, 200}, &cameraRoot);
    s.Update();

    // Reference units: 200 to the right of the centre is 100 pixels on a 540-wide screen.
    Vec2 p{270 + 100, 480};
    auto hit = s.scene.GetSystem<UISystem>()->raycaster().Raycast(p);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &onCamera.gameObject());
    EXPECT_EQ(hit->camera, &cam);
    // The world point lies in the camera's view: 100 px at 24/960 units per pixel.
    EXPECT_NEAR(hit->worldPosition.x, 100 + 100 * 24.0f / 960.0f, 1e-3f);

    Image& overlay = s.Box("overlay", {100, 0}, {20, 20});
    EXPECT_EQ(HitAt(s, p), &overlay.gameObject());
}

TEST(UIRaycast, TheEventSystemClicksUIButtonsThroughTheRaycaster) {
    Screen::SetSize(540, 960);
    Application app;
    Scene& scene = app.scene();
    auto& input = scene.AddSystem<InputSystem>();
    input.SetPlatformPumpEnabled(false);
    auto& events = scene.AddSystem<EventSystem>();
    scene.AddSystem<UISystem>();
    GameObject& root = scene.CreateGameObjectWith<RectTransform>("Canvas");
    root.AddComponent<Canvas>();
    GameObject& go = scene.CreateGameObjectWith<RectTransform>("button", &root.transform());
    static_cast<RectTransform&>(go.transform()).SetSizeDelta({200, 100});
    go.AddComponent<Image>();
    Button& button = go.AddComponent<Button>();
    int clicks = 0;
    button.onClick().AddListener([&] { ++clicks; });
    app.RunFrame(1.0f / 60.0f);

    Vec2 center{270, 480};
    EXPECT_TRUE(events.IsPointerOverUIElement(center));
    input.InjectPointerDown(center);
    app.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(button.isPointerDown());
    input.InjectPointerUp(center);
    app.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.isPointerDown());
}

}  // namespace
}  // namespace eng
