/*
 * Checks small visual helpers by stepping an application with chosen frame times: an object that
 * rotates, a sprite list that loops, and a function that scales an object to fit a size. The
 * rotation and loop tests set public fields on a component and read the transform or the sprite
 * after a number of frames. The size test calls its helper directly and needs no frames.
 */
#include "game/ui/animation/Decorations.h"

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace kyv {
namespace {

// Makes a sprite at 100 pixels per world unit, so 200 × 50 pixels measure 2 × 0.5 units.
std::shared_ptr<eng::Sprite> Frame(int width, int height) {
    return eng::Sprite::Create(eng::Texture::Create(width, height), 100.0f);
}

TEST(DecorationsTest, AutoRotateTurnsByItsRatePerSecond) {
    eng::Application app;
    auto& spin = app.scene().CreateGameObject("Spinner").AddComponent<AutoRotate>();
    spin.rotateVector = {0, 0, 90};
    // 10 frames of 0.1 s at 90 degrees per second make a quarter turn.
    app.RunFrames(10, 0.1f);
    EXPECT_NEAR(spin.transform().localEulerAngles().z, 90.0f, 0.01f);

    // At time scale 0 only a spinner on real time turns.
    auto& realTime = app.scene().CreateGameObject("Loading").AddComponent<AutoRotate>();
    realTime.rotateVector = {0, 0, -90};
    realTime.unscaledTime = true;
    // The time scale is set through a static call and not on this application, so it goes back to
    // 1 before the test ends.
    eng::Time::SetTimeScale(0.0f);
    app.RunFrames(5, 0.1f);
    eng::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(spin.transform().localEulerAngles().z, 90.0f, 0.01f);
    // 5 × 0.1 s × -90 gives -45; the angle is read back as negative, not as 315.
    EXPECT_NEAR(realTime.transform().localEulerAngles().z, -45.0f, 0.01f);
}

TEST(DecorationsTest, LoopFramesFasterThanTheGameAdvancesOneSpritePerFrame) {
    eng::Application app;
    eng::GameObject& object = app.scene().CreateGameObject("Sparkle");
    auto& renderer = object.AddComponent<eng::SpriteRenderer>();
    auto& loop = object.AddComponent<LoopFrames>();
    // At 60 sprites per second a frame of 1/30 s covers two sprite intervals, yet the list moves
    // on by one, so no sprite is skipped. The fourth frame wraps to the start.
    loop.fps = 60;
    loop.listFrames = {Frame(4, 4), Frame(8, 8), Frame(16, 16)};
    std::vector<std::shared_ptr<eng::Sprite>> shown;
    for (int i = 0; i < 4; ++i) {
        app.RunFrames(1, 1.0f / 30.0f);
        shown.push_back(renderer.sprite());
    }
    EXPECT_EQ(shown[0], loop.listFrames[0]) << "the first frame shown is the first of the list";
    EXPECT_EQ(shown[1], loop.listFrames[1]);
    EXPECT_EQ(shown[2], loop.listFrames[2]);
    EXPECT_EQ(shown[3], loop.listFrames[0]);
}

TEST(DecorationsTest, LoopFramesSlowerThanTheGameHoldsEachSprite) {
    eng::Application app;
    eng::GameObject& object = app.scene().CreateGameObject("Blink");
    auto& renderer = object.AddComponent<eng::SpriteRenderer>();
    auto& loop = object.AddComponent<LoopFrames>();
    // A sprite lasts 0.1 s, two frames of 0.05 s: the first shows at 0.05 and 0.10 s, the second
    // at 0.15 s.
    loop.fps = 10;
    loop.listFrames = {Frame(4, 4), Frame(8, 8)};
    app.RunFrames(1, 0.05f);
    EXPECT_EQ(renderer.sprite(), loop.listFrames[0]);
    app.RunFrames(1, 0.05f);
    EXPECT_EQ(renderer.sprite(), loop.listFrames[0]);
    app.RunFrames(1, 0.05f);
    EXPECT_EQ(renderer.sprite(), loop.listFrames[1]);
}

TEST(DecorationsTest, SpriteSizeScalesTheObjectAndWarnsWithoutASprite) {
    eng::Application app;
    auto& renderer = app.scene().CreateGameObject("Icon").AddComponent<eng::SpriteRenderer>();
    renderer.transform().SetLocalScale({1, 1, 7});
    eng::LogCapture log;
    SpriteRendererUtils::SetSize(renderer, {2, 2});
    EXPECT_EQ(log.Count("SpriteRendererUtils.SetSize: no sprite assigned"), 1);
    // Without a sprite there is no size to divide by, so the scale stays as it was.
    EXPECT_EQ(renderer.transform().localScale(), (eng::Vec3{1, 1, 7}));

    renderer.SetSprite(Frame(200, 50));  // 2 x 0.5 world units
    SpriteRendererUtils::SetSize(renderer, {1, 1});
    // The scale is wanted size over sprite size: 1 / 2 = 0.5 across and 1 / 0.5 = 2 up. The z
    // scale of 7 is kept.
    EXPECT_EQ(renderer.transform().localScale(), (eng::Vec3{0.5f, 2.0f, 7}));
}

}  // namespace
}  // namespace kyv
