/*
 * Checks how anchors, pivot and size turn into rectangles, how these combine through parents, and
 * how world and screen points map back to local ones. Most tests set properties and read geometry
 * straight away with no update between, so the values have to be current on demand. The camera
 * canvas is the exception: it gets an `Update` first. The expected numbers rest on a 540×960
 * canvas centred on (270, 480), one unit per pixel.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"

namespace eng {
namespace {

using test::UIScene;

// Compares x and y; z is not looked at.
void ExpectVec(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
}

TEST(RectTransform, RectFollowsAnchorsPivotAndSizeDelta) {
    UIScene s(true);  // parent 540×960 centred on (270, 480)
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, sizeDelta;
        Rect expected;
    };
    // The size is the anchor span plus the size delta, and the origin is minus pivot times size.
    // In the last case the width is 540 * 0.5 + 10 = 280 and the height 960 + 0; with the pivot at
    // the upper right, the rectangle starts at (-280, -960).
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {-50, -25, 100, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -60}, {-250, -450, 500, 900}},
        {{0, 0}, {1, 0}, {0, 0}, {0, 80}, {0, 0, 540, 80}},
        {{0.25f, 0}, {0.75f, 1}, {1, 1}, {10, 0}, {-280, -960, 280, 960}},
    };
    RectTransform& rt = s.Element("e");
    for (const auto& c : cases) {
        // One element serves all the cases, so each sets anchors, pivot and size anew and nothing
        // is left over from the case before.
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        Rect r = rt.rect();
        EXPECT_NEAR(r.x, c.expected.x, 0.01f);
        EXPECT_NEAR(r.y, c.expected.y, 0.01f);
        EXPECT_NEAR(r.width, c.expected.width, 0.01f);
        EXPECT_NEAR(r.height, c.expected.height, 0.01f);
    }
}

TEST(RectTransform, WorldCornersComposeParentsAndSizesKeepTheirAnchors) {
    UIScene s(true);
    RectTransform& parent = s.Element("parent");
    parent.SetSizeDelta({200, 100});
    parent.SetLocalScale({2, 2, 1});
    parent.SetLocalRotationZ(90);
    RectTransform& child = s.Element("child", &parent);
    child.SetAnchors({1, 1}, {1, 1});  // parent's top-right corner
    child.SetPivot({1, 1});
    child.SetSizeDelta({20, 10});
    auto c = child.GetWorldCorners();
    // Parent's top-right (100, 50) in its space, turned a quarter and doubled: (-100, 200).
    ExpectVec(c[2], {270 - 100, 480 + 200, 0});
    // The lower-left corner is (-20, -10) from the child's pivot. A quarter turn gives (10, -20),
    // and doubling gives (20, -40), added to the corner above.
    ExpectVec(c[0], {270 - 100 + 20, 480 + 200 - 40, 0});

    // Stretched anchors: setting a size only changes the part beyond the anchors.
    child.SetAnchors({0, 0}, {1, 1});
    child.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
    // The parent is 200 wide and the anchors span it, so a width of 150 is stored as 150 - 200 =
    // -50.
    EXPECT_NEAR(child.sizeDelta().x, -50, 0.01f);
    EXPECT_NEAR(child.rect().width, 150, 0.01f);
    // The stored -50 stays when the parent grows: 300 - 50 = 250.
    parent.SetSizeDelta({300, 100});
    EXPECT_NEAR(child.rect().width, 250, 0.01f);

    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10, 40);
    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 20);
    Rect r = child.rect();
    Vec3 p = child.localPosition();
    // Adding the rectangle's origin to the local position gives the edge in the parent's space
    // whatever the child's pivot is. The parent is now 300×100, so its left edge is -150 and its
    // top 50.
    EXPECT_NEAR(p.x + r.x, -150 + 10, 0.01f);
    EXPECT_NEAR(p.y + r.y + r.height, 50 - 5, 0.01f);
}

TEST(RectTransform, MovingTheTransformUpdatesTheAnchoredPosition) {
    UIScene s(true);
    RectTransform& panel = s.Element("panel");
    panel.SetSizeDelta({200, 200});
    RectTransform& item = s.Element("item", &panel);
    item.SetAnchors({0, 0}, {0, 0});
    item.SetAnchoredPosition({30, 40});
    ExpectVec(item.localPosition(), {-100 + 30, -100 + 40, 0});
    // A tween or a world move sets the position directly.
    item.SetPosition({270, 480, 0});
    // The world point is the panel's centre, which is (100, 100) from the panel's lower-left
    // corner where the item is anchored.
    EXPECT_NEAR(item.anchoredPosition().x, 100, 0.01f);
    EXPECT_NEAR(item.anchoredPosition().y, 100, 0.01f);
    // The parent grows: the item keeps its anchored place from the corner.
    panel.SetSizeDelta({400, 400});
    ExpectVec(item.localPosition(), {-200 + 100, -200 + 100, 0});
    // The item is 100 wide about its pivot at 100, so its left edge is 50 from the anchor. Moving
    // the right edge to 160 keeps that left edge and gives 160 - 50 = 110.
    EXPECT_NEAR(item.offsetMin().x, 50, 0.01f);
    item.SetOffsetMax({160, 160});
    EXPECT_NEAR(item.rect().width, 110, 0.01f);
}

TEST(RectTransform, ScreenPointsConvertToLocalPointsOnOverlayAndCameraCanvases) {
    UIScene s(true);
    RectTransform& box = s.Element("box");
    box.SetSizeDelta({100, 100});
    box.SetAnchoredPosition({50, 0});
    Vec2 local;
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {330, 500}, nullptr, local));
    // The box's centre is at (270 + 50, 480) on screen, so (330, 500) is (10, 20) from it. The box
    // begins at x = 270, which puts the later point at x = 200 outside.
    EXPECT_NEAR(local.x, 10, 0.01f);
    EXPECT_NEAR(local.y, 20, 0.01f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {330, 500}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {200, 500}, nullptr));

    GameObject& camObject = s.scene.CreateGameObject("camera");
    // Placed away from the origin, so the corner checks below pass only if the canvas follows the
    // camera.
    camObject.transform().SetPosition({5, -3, -10});
    Camera& camera = camObject.AddComponent<Camera>();
    RectTransform& root = s.Element("cameraCanvas", nullptr);
    Canvas& canvas = root.gameObject().AddComponent<Canvas>();
    canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    root.gameObject().AddComponent<CanvasScaler>();
    RectTransform& onCamera = s.Element("onCamera", &root);
    onCamera.SetAnchors({0, 0}, {0, 0});
    onCamera.SetSizeDelta({100, 100});
    onCamera.SetAnchoredPosition({50, 50});
    s.Update();
    // The canvas covers the camera's view: its bottom-left corner is the screen's.
    auto c = onCamera.GetWorldCorners();
    Vec3 screen = camera.WorldToScreenPoint(c[0]);
    EXPECT_NEAR(screen.x, 0, 0.01f);
    EXPECT_NEAR(screen.y, 0, 0.01f);
    Vec3 screenTop = camera.WorldToScreenPoint(c[2]);
    EXPECT_NEAR(screenTop.x, 50, 0.01f);  // 100 reference units at scale 0.5
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(onCamera, {25, 25},
                                                                         &camera, local));
    // The box covers 0 to 100 reference units, that is 0 to 50 pixels, so pixel (25, 25) is its
    // centre and pivot. The last check takes the same point back to the screen.
    EXPECT_NEAR(local.x, 0, 0.01f);
    EXPECT_NEAR(local.y, 0, 0.01f);
    Vec2 back =
        RectTransformUtility::WorldToScreenPoint(&camera, onCamera.TransformPoint({0, 0, 0}));
    EXPECT_NEAR(back.x, 25, 0.01f);
}

}  // namespace
}  // namespace eng
