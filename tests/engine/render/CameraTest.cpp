#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

TEST(CameraConversions, ScreenAndWorldPointsRoundTripForSeveralCameras) {
    Screen::SetSize(540, 960);
    Scene scene;
    struct Case {
        Vec3 position;
        float size;
        Rect viewport;
    };
    const Case cases[] = {
        {{0, 0, -10}, 12.0f, {0, 0, 1, 1}},
        {{3.5f, -2.0f, -10}, 5.0f, {0, 0, 1, 1}},
        {{-40, 7, -10}, 12.8f, {0.5f, 0.25f, 0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        GameObject& go = scene.CreateGameObject("camera");
        go.transform().SetPosition(c.position);
        Camera& cam = go.AddComponent<Camera>();
        cam.SetOrthographicSize(c.size);
        cam.SetViewport(c.viewport);
        for (Vec3 world :
             {Vec3{0, 0, 0}, Vec3{1.25f, -3.5f, 0}, Vec3{c.position.x + 2, c.position.y, 0}}) {
            Vec3 screen = cam.WorldToScreenPoint(world);
            Vec3 back = cam.ScreenToWorldPoint(screen);
            EXPECT_NEAR(back.x, world.x, 1e-3f);
            EXPECT_NEAR(back.y, world.y, 1e-3f);
            // The screen point's ray leaves the camera's plane straight above the world
            // point and meets the plane z = 0 there.
            Ray ray = cam.ScreenPointToRay(screen.xy());
            EXPECT_NEAR(ray.origin.x, world.x, 1e-3f);
            EXPECT_NEAR(ray.origin.y, world.y, 1e-3f);
            EXPECT_FLOAT_EQ(ray.origin.z, c.position.z);
            Vec3 onPlane = ray.GetPoint(-c.position.z);
            EXPECT_NEAR(onPlane.x, world.x, 1e-3f);
            EXPECT_NEAR(onPlane.z, 0.0f, 1e-4f);
        }
        // The camera's position is the centre of its viewport on screen.
        Rect px = cam.pixelRect();
        Vec3 center = cam.WorldToScreenPoint({c.position.x, c.position.y, 0});
        EXPECT_NEAR(center.x, px.x + px.width / 2, 1e-3f);
        EXPECT_NEAR(center.y, px.y + px.height / 2, 1e-3f);
        // The visible height is twice the orthographic size.
        Vec3 top = cam.ScreenToWorldPoint({px.x, px.y + px.height, 0});
        Vec3 bottom = cam.ScreenToWorldPoint({px.x, px.y, 0});
        EXPECT_NEAR(top.y - bottom.y, 2 * c.size, 1e-3f);
    }
}

}  // namespace
}  // namespace eng
