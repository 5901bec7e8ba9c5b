/*
 * Checks the small components that change how a sprite or particle effect looks: fills, colour
 * fades, a position follower and the texture of the final merge effect. Fills and the texture are
 * passed to the renderer through its property block, so the tests read the block back instead of
 * looking at pixels. Fades write the renderer's colour, and the follower writes the transform.
 * Fades and tweens advance with the frames run at a fixed 1/60 s, which lets the tests work out
 * how far each should have come.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/effects/FollowWorldSpaceObject.h"
#include "game/board/effects/MergeFullParticle.h"
#include "game/board/effects/SpriteRendererFade.h"
#include "game/board/effects/SpriteRendererFill.h"
#include "game/board/effects/SpriteRendererFillRadial.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv {
namespace {

using Block = eng::MaterialPropertyBlock;

// Objects are created in the scene of a fresh application, and the tests step that application by
// hand.
class SpriteEffectsTest : public test::ProcessStateTest {
  protected:
    eng::Application app;

    eng::GameObject& MakeSprite(const char* name) {
        eng::GameObject& object = app.scene().CreateGameObject(name);
        object.AddComponent<eng::SpriteRenderer>();
        return object;
    }
    // Returns a copy of what the renderer holds at this moment. A later SetFill does not show in
    // it, so the block has to be read again after each change.
    static Block BlockOf(const eng::SpriteRenderer& renderer) {
        Block block;
        renderer.GetPropertyBlock(block);
        return block;
    }
};

TEST_F(SpriteEffectsTest, LinearFillWritesAmountTypeAndInvert) {
    struct Case {
        SpriteRendererFill::FillType type;
        bool invert;
        float value;
        float expectedType;
        float expectedInvert;
    };
    // The fill type is sent as a float, 0 for horizontal and 1 for vertical, and the invert flag
    // as 0 or 1.
    const Case cases[] = {
        {SpriteRendererFill::FillType::Horizontal, false, 0.5f, 0.0f, 0.0f},
        {SpriteRendererFill::FillType::Horizontal, true, 0.5f, 0.0f, 1.0f},
        {SpriteRendererFill::FillType::Vertical, false, 0.25f, 1.0f, 0.0f},
        // Not clamped.
        {SpriteRendererFill::FillType::Vertical, true, 1.5f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        eng::GameObject& object = MakeSprite("fill");
        auto& fill = object.AddComponent<SpriteRendererFill>();
        fill.fillType = c.type;
        fill.invert = c.invert;
        fill.SetFill(c.value);
        const Block block = BlockOf(*object.GetComponent<eng::SpriteRenderer>());
        // The fallback of -1 is not among the expected values, so a property that was never
        // written fails instead of passing as 0.
        EXPECT_FLOAT_EQ(block.GetFloat(Block::PropertyToID("_FillAmount"), -1.0f), c.value);
        EXPECT_FLOAT_EQ(block.GetFloat(Block::PropertyToID("_FillType"), -1.0f), c.expectedType);
        EXPECT_FLOAT_EQ(block.GetFloat(Block::PropertyToID("_Invert"), -1.0f), c.expectedInvert);
        EXPECT_FLOAT_EQ(fill.fillAmount, c.value);
    }
}

TEST_F(SpriteEffectsTest, FillsApplyOnWakeAndWithoutRendererDoNothing) {
    eng::GameObject& object = MakeSprite("fill");
    // No SetFill call follows: adding the component must by itself write its default amount of 1.
    object.AddComponent<SpriteRendererFill>();
    EXPECT_FLOAT_EQ(BlockOf(*object.GetComponent<eng::SpriteRenderer>())
                        .GetFloat(Block::PropertyToID("_FillAmount"), -1.0f),
                    1.0f);

    // Has no sprite renderer. The amount is still stored in the component, only not passed on.
    eng::GameObject& bare = app.scene().CreateGameObject("bare");
    auto& fill = bare.AddComponent<SpriteRendererFill>();
    fill.SetFill(0.3f);  // nothing to write to, and no fault
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.3f);

    // The radial fill writes a property of its own, _Fill, where the linear one uses _FillAmount.
    eng::GameObject& radialObject = MakeSprite("radial");
    auto& radial = radialObject.AddComponent<SpriteRendererFillRadial>();
    radial.SetFill(0.75f);
    EXPECT_FLOAT_EQ(BlockOf(*radialObject.GetComponent<eng::SpriteRenderer>())
                        .GetFloat(Block::PropertyToID("_Fill"), -1.0f),
                    0.75f);
}

TEST_F(SpriteEffectsTest, DoFillTweensLinearlyAndCallsBack) {
    eng::GameObject& object = MakeSprite("fill");
    auto& fill = object.AddComponent<SpriteRendererFill>();
    fill.SetFill(0.0f);
    bool done = false;
    fill.DOFill(1.0f, 1.0f, [&] { done = true; });
    // 31 frames are about 0.52 s of the one-second tween, so a linear run stands near 0.5. An
    // eased one could be well off at a quarter or three quarters, but near the middle the
    // tolerance is what counts.
    app.RunFrames(31, 1.0f / 60.0f);
    EXPECT_NEAR(fill.fillAmount, 0.5f, 0.05f);
    EXPECT_FALSE(done);
    // 71 frames in total are about 1.18 s, past the end. The amount must then be exactly on
    // target, and the callback must have run.
    app.RunFrames(40, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(fill.fillAmount, 1.0f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(BlockOf(*object.GetComponent<eng::SpriteRenderer>())
                        .GetFloat(Block::PropertyToID("_FillAmount"), -1.0f),
                    1.0f);
}

TEST_F(SpriteEffectsTest, FadeReachesTargetAfterItsDurationThenEndsExactly) {
    eng::GameObject& object = MakeSprite("fade");
    auto& renderer = *object.GetComponent<eng::SpriteRenderer>();
    auto& fade = object.AddComponent<SpriteRendererFade>();
    fade.colorA = eng::Color::White();
    fade.colorB = {1.0f, 0.0f, 0.0f, 0.5f};
    fade.fadeDuration = 0.5f;
    // The renderer starts on the first colour, so the green channel runs from 1 down to 0 and can
    // serve as the measure of progress.
    renderer.SetColor(fade.colorA);

    fade.ToggleFadeToColor(true);
    // 15 frames are 0.25 s of the 0.5 s fade, so green should be near 0.5.
    app.RunFrames(15, 1.0f / 60.0f);  // about half way
    EXPECT_NEAR(renderer.color().g, 0.5f, 0.1f);
    EXPECT_TRUE(fade.IsFading());
    app.RunFrames(30, 1.0f / 60.0f);
    EXPECT_FALSE(fade.IsFading());
    // Compared exactly: the last step has to set the target colour itself, as adding up frame
    // steps could leave a small rest.
    EXPECT_EQ(renderer.color(), fade.colorB);

    // A fade back from the middle starts from the colour reached so far.
    fade.ToggleFadeToColor(false);
    // A third of the way back to white, so green is roughly 0.33. Had the new fade started again
    // from the first colour, green would jump up towards 1 and the check below would fail.
    app.RunFrames(10, 1.0f / 60.0f);
    const eng::Color middle = renderer.color();
    fade.ToggleFadeToColor(true);
    app.RunFrames(1, 1.0f / 60.0f);
    EXPECT_LT(renderer.color().g, middle.g + 1e-4f);
}

TEST_F(SpriteEffectsTest, FadeStallsWhileTimeScaleIsZero) {
    eng::GameObject& object = MakeSprite("fade");
    auto& renderer = *object.GetComponent<eng::SpriteRenderer>();
    auto& fade = object.AddComponent<SpriteRendererFade>();
    fade.colorB = {0.0f, 0.0f, 0.0f, 1.0f};
    renderer.SetColor(eng::Color::White());
    eng::Time::SetTimeScale(0.0f);
    fade.ToggleFadeToColor(true);
    // Two seconds of frames, but with a time scale of 0 no game time passes, so the fade keeps its
    // start colour and still counts as running.
    app.RunFrames(120, 1.0f / 60.0f);
    EXPECT_EQ(renderer.color(), eng::Color::White());
    EXPECT_TRUE(fade.IsFading());
    // The time scale is a static setting and not part of the application object. With it back at 1
    // the same fade carries on without being started again.
    eng::Time::SetTimeScale(1.0f);
    app.RunFrames(60, 1.0f / 60.0f);
    EXPECT_EQ(renderer.color(), fade.colorB);
}

TEST_F(SpriteEffectsTest, WorldFollowerCopiesPositionOnlyAndStaysWhereStopped) {
    eng::GameObject& target = app.scene().CreateGameObject("target");
    target.transform().SetPosition({1.0f, 2.0f, 0.0f});
    eng::GameObject& effect = app.scene().CreateGameObject("effect");
    effect.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    auto& follower = effect.AddComponent<FollowWorldSpaceObject>();

    follower.StartFollow(target.transform());
    // The position is taken over inside StartFollow, before a frame has run, so the effect is not
    // left at its old place.
    EXPECT_EQ(effect.transform().position(), (eng::Vec3{1.0f, 2.0f, 0.0f}));
    target.transform().SetPosition({3.0f, -1.0f, 0.0f});
    // The target is turned as well, to show that its rotation is not copied. The effect's own
    // scale of 2 must survive too.
    target.transform().SetRotationZ(45.0f);
    app.RunFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(effect.transform().position(), (eng::Vec3{3.0f, -1.0f, 0.0f}));
    EXPECT_FLOAT_EQ(effect.transform().eulerAngles().z, 0.0f);
    EXPECT_FLOAT_EQ(effect.transform().localScale().x, 2.0f);

    follower.StopFollow();
    // Moved far away after the stop. The effect must stay at the last place it reached and not
    // snap back to where it began.
    target.transform().SetPosition({9.0f, 9.0f, 0.0f});
    app.RunFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(effect.transform().position(), (eng::Vec3{3.0f, -1.0f, 0.0f}));
}

TEST_F(SpriteEffectsTest, FinalMergeEffectTakesTheStickersTexture) {
    eng::GameObject& object = app.scene().CreateGameObject("full");
    auto& particles = object.AddComponent<eng::ParticleSystemRenderer>();
    auto& effect = object.AddComponent<MergeFullParticle>();
    auto texture = eng::Texture::Create(4, 4, "sticker");
    // The effect takes the texture out of the sprite and writes it to the particle renderer's
    // block. The comparison is by pointer, so it must be this very texture.
    effect.UpdateTexture(eng::Sprite::Create(texture));
    Block block;
    particles.GetPropertyBlock(block);
    EXPECT_EQ(block.GetTexture(Block::PropertyToID("_MainTex")), texture);
}

}  // namespace
}  // namespace kyv
