/*
 * Exercises paste mode piece by piece in a small scene built by hand, without the game's own
 * screens. The fixture wires a controller to a picture group, three outlines and two cameras, and
 * the tests call these directly, then run frames of fixed length to see tweens at known moments.
 * Flying a sticker joins most of the pieces: the controller raises events, the bar sticker hides
 * in answer, and the landing masks the colour sticker and hides its outline. Other tests build
 * their own objects for the curl, the paste animation, the sparkle and the look-up records.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/log/LogCapture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/CurrencyEvents.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/modules/BaseModuleConfig.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/sticker/paste/CameraPanZoomClamp.h"
#include "game/sticker/paste/MatchShapeRadiusToSprite.h"
#include "game/sticker/paste/PasteRecords.h"
#include "game/sticker/paste/PasteStickers.h"
#include "game/sticker/paste/PasterStickerController.h"
#include "game/sticker/paste/PasterStickerEffect.h"
#include "game/sticker/paste/StickerGameplayGroup.h"
#include "game/sticker/tab/Sticker.h"
#include "game/sticker/tab/StickerImage.h"
#include "game/sticker/tab/StickerUI.h"
#include "tests/support/HeardEvents.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv::test {
namespace {

// A coarse step of 20 frames a second, so times in the tests are multiples of 0.05 and tweens are
// checked mid-way with a tolerance of about a frame's progress.
constexpr float kFrame = 0.05f;

// At 100 pixels per unit a picture of 400 x 300 pixels measures 4 x 3 world units, which the
// expected sizes below rely on.
std::shared_ptr<eng::Sprite> Picture(int width, int height) {
    return eng::Sprite::Create(eng::Texture::Create(width, height), 100.0f);
}

// The paste mode's pieces in a bare scene: the controller, the world-space picture group
// with a sticker holder, the camera clamp with two sticker cameras.
class PasteModeTest : public ProcessStateTest {
  protected:
    // Builds from the outside in: each object exists before the weak reference to it is stored.
    // One frame runs at the end, so a test body meets components that have already been through a
    // frame.
    void SetUp() override {
        ProcessStateTest::SetUp();
        eng::Scene& scene = app.scene();
        controller = &scene.CreateGameObject("Paste").AddComponent<PasterStickerController>();
        eng::GameObject& groupObject = scene.CreateGameObject("StickerGameplay");
        group = &groupObject.AddComponent<StickerGameplayGroup>();
        eng::GameObject& bg = scene.CreateGameObject("Background", &groupObject.transform());
        group->background =
            eng::WeakRef<eng::SpriteRenderer>(&bg.AddComponent<eng::SpriteRenderer>());
        eng::GameObject& border = scene.CreateGameObject("Border", &groupObject.transform());
        group->borderBackground =
            eng::WeakRef<eng::SpriteRenderer>(&border.AddComponent<eng::SpriteRenderer>());
        eng::GameObject& colour = scene.CreateGameObject("Colour", &groupObject.transform());
        group->colorBackground =
            eng::WeakRef<eng::SpriteRenderer>(&colour.AddComponent<eng::SpriteRenderer>());
        holder = &scene.CreateGameObject("Holder", &groupObject.transform());
        group->stickerHolder = eng::WeakRef<eng::Transform>(&holder->transform());
        controller->gameplayGroup = eng::WeakRef<StickerGameplayGroup>(group);
        // The factory runs once for each spawned sticker and has to link the renderer itself, as
        // nothing else fills in that reference.
        controller->colorStickerPrb = eng::Prefab(
            "ColorSticker", [](eng::Scene& s, eng::Transform* parent) -> eng::GameObject& {
                eng::GameObject& object = s.CreateGameObject("ColorSticker", parent);
                auto& renderer = object.AddComponent<eng::SpriteRenderer>();
                auto& sticker = object.AddComponent<ColorSticker>();
                sticker.spriteRenderer = eng::WeakRef<eng::SpriteRenderer>(&renderer);
                return object;
            });
        // A sticker's layer is its index in this list. Three outlines give layer 1 a neighbour on
        // either side, so a test can see that the right one hides and another stays.
        for (int i = 0; i < 3; ++i) {
            eng::GameObject& outline = scene.CreateGameObject("Outline", &holder->transform());
            auto& view = outline.AddComponent<OutlineSticker>();
            view.spriteRenderer =
                eng::WeakRef<eng::SpriteRenderer>(&outline.AddComponent<eng::SpriteRenderer>());
            controller->whiteStickerList.emplace_back(&view);
        }
        eng::GameObject& clampObject = scene.CreateGameObject("Cameras");
        cameras = &clampObject.AddComponent<CameraPanZoomClamp>();
        // Both cameras start at size 11 and depth -10. The exit test expects the size to change
        // and the depth to stay.
        for (int i = 0; i < 2; ++i) {
            eng::GameObject& cam = scene.CreateGameObject("StickerCam", &clampObject.transform());
            cam.transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
            auto& camera = cam.AddComponent<eng::Camera>();
            camera.SetOrthographicSize(11.0f);
            cameras->stickerCams.emplace_back(&camera);
        }
        controller->cameraClamp = eng::WeakRef<CameraPanZoomClamp>(cameras);
        Seconds(kFrame);
    }
    // Adding a half rounds to the nearest frame. Without it a quotient such as 0.6 / 0.05 that
    // comes out just under 12 would be cut to 11 frames, and the timing checks would drift.
    void Seconds(float seconds) {
        app.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame);
    }

    // Declared before the application, so the capture is already listening when the application is
    // built and is still there when it is torn down.
    eng::LogCapture logs;
    eng::Application app;
    // Borrowed from the scene, which owns the objects; they are valid as long as the application
    // is.
    PasterStickerController* controller = nullptr;
    StickerGameplayGroup* group = nullptr;
    CameraPanZoomClamp* cameras = nullptr;
    eng::GameObject* holder = nullptr;
};

TEST_F(PasteModeTest, OverlapIsWithinTheLargerSideTimesTheToleranceAndIsLogged) {
    struct Case {
        float dx;
        bool overlaps;
        const char* log;
    };
    // The threshold is 0.6 of the larger side: 2.0 x 0.6 = 1.2. A distance equal to it still
    // counts as overlapping, and 1.21 does not.
    const Case cases[] = {
        {1.2f, true, "Overlapping (distance 1.200, threshold 1.200)"},
        {1.21f, false, "Not overlapping (distance 1.210, threshold 1.200)"},
        {0.0f, true, "Overlapping (distance 0.000, threshold 1.200)"},
    };
    for (const Case& c : cases) {
        // The second point lies 5 units deeper, yet the logged distance is that of x alone, so
        // depth plays no part in the check. The group is asked the same question below and must
        // agree with the controller.
        EXPECT_EQ(controller->CheckOverlapSticker({2.0f, 1.0f}, {c.dx, 0.0f, 0.0f}, {0, 0, 5}),
                  c.overlaps)
            << c.dx;
        EXPECT_TRUE(logs.Contains(c.log)) << c.log;
        EXPECT_EQ(group->CheckOverlapSticker({2.0f, 1.0f}, {c.dx, 0.0f, 0.0f}, {0, 0, 5}),
                  c.overlaps);
    }
}

TEST_F(PasteModeTest, AFlownStickerTellsItsBarStickerToHideThenLandsAndHidesItsOutline) {
    // The bar sticker the flight belongs to.
    eng::GameObject& barObject = app.scene().CreateGameObjectWith<eng::RectTransform>("Bar");
    auto& bar = barObject.AddComponent<StickerUI>();
    eng::GameObject& barPicture =
        app.scene().CreateGameObjectWith<eng::RectTransform>("Picture", &barObject.transform());
    bar.stickerImg = eng::WeakRef<eng::Image>(&barPicture.AddComponent<eng::Image>());
    auto sticker = std::make_shared<Sticker>();
    sticker->layer = 1;
    sticker->stickerSpr = Picture(100, 100);
    sticker->position = {2.0f, -1.0f};
    sticker->size = {1.5f, 1.5f};
    // The bar sticker has to be set up with this very sticker before the flight, so that it can
    // recognise the removal event as its own.
    bar.Setup(sticker, {}, nullptr, nullptr);
    Seconds(kFrame);

    // Both listeners write to one list, which makes the order of the two events testable as well
    // as their number.
    std::vector<std::string> heard;
    EventDispatcher::RegisterListener<Sticker>(
        this, EventList::GamePlay::REMOVE_STICKER_UI,
        EventDispatcher::TypedCallback<Sticker>(
            [&](const Sticker&) { heard.push_back("remove"); }));
    EventDispatcher::RegisterListener<Sticker>(
        this, EventList::GamePlay::COMPLETE_STICKER_UI,
        EventDispatcher::TypedCallback<Sticker>(
            [&](const Sticker&) { heard.push_back("complete"); }));

    // No frame runs between this call and the next checks: the removal event is raised, the bar
    // picture hidden and the colour sticker listed before the call returns.
    controller->DoSpawnColorSticker(*sticker, {0.0f, -8.0f, 0.0f}, {260, 260});
    EXPECT_EQ(heard, (std::vector<std::string>{"remove"}));
    EXPECT_FALSE(barPicture.activeSelf()) << "the bar sticker hides its picture";
    ASSERT_EQ(controller->colorStickerList.size(), 1u);
    ColorSticker* colour = controller->colorStickerList[0].Get();
    EXPECT_EQ(colour->spriteRenderer.Get()->sortingOrder(), 3);
    // Unmasked while it flies, since its way leads from outside the picture; the mask comes with
    // the landing.
    EXPECT_FALSE(colour->IsMasked());

    // Twelve frames, enough for the whole flight. The sticker then rests at its own position from
    // the data, with a depth of 0.1.
    Seconds(0.6f);
    EXPECT_EQ(heard, (std::vector<std::string>{"remove", "complete"}));
    EXPECT_EQ(colour->transform().localPosition(), (eng::Vec3{2.0f, -1.0f, 0.1f}));
    EXPECT_TRUE(colour->IsMasked());
    EXPECT_FALSE(controller->whiteStickerList[1].Get()->gameObject().activeSelf());
    EXPECT_TRUE(controller->whiteStickerList[0].Get()->gameObject().activeSelf());
    EXPECT_FALSE(barObject.activeSelf()) << "and itself a frame after the landing";
    // The callbacks hold a reference to the local list, so they have to go before the test
    // returns.
    EventDispatcher::RemoveListenersOf(this);

    // Leaving the mode empties both lists, the outlines included, so a later entry has to fill
    // them again.
    controller->OnExitStickMode();
    EXPECT_TRUE(controller->colorStickerList.empty());
    EXPECT_TRUE(controller->whiteStickerList.empty());
}

TEST_F(PasteModeTest, WithoutAWhitePictureTheColourOneIsDrawnWhite) {
    auto white = Picture(400, 300);
    auto colour = Picture(400, 300);
    group->EnablePasteGameplay(white, colour);
    EXPECT_EQ(group->BackgroundLook(), StickerGameplayGroup::PictureLook::Normal);
    EXPECT_EQ(group->background.Get()->sprite(), white);
    EXPECT_EQ(group->colorBackground.Get()->sprite(), colour);
    // The border is 0.1 larger than the picture in each direction: 4 x 3 units become 4.1 x 3.1.
    const eng::Vec3 border = group->borderBackground.Get()->bounds().size();
    EXPECT_NEAR(border.x, 4.1f, 1e-3f);
    EXPECT_NEAR(border.y, 3.1f, 1e-3f);

    // The missing white picture is replaced by the colour sprite in the background renderer, and
    // the look changes to White so that it is drawn as a plain shape.
    group->EnablePasteGameplay(nullptr, colour);
    EXPECT_EQ(group->BackgroundLook(), StickerGameplayGroup::PictureLook::White);
    EXPECT_EQ(group->background.Get()->sprite(), colour);
}

TEST_F(PasteModeTest, TheExitWaitsItsDelayThenMovesAndZoomsEachCameraForASecond) {
    cameras->DoEntranceCamera();
    EXPECT_TRUE(cameras->CanInteractBg());
    eng::Camera* first = cameras->stickerCams[0].Get();
    eng::Camera* second = cameras->stickerCams[1].Get();
    // Moving the first camera away from its start makes the movement visible besides the zoom.
    first->transform().SetLocalPosition({3.0f, 2.0f, -10.0f});
    bool done = false;
    cameras->DoExitCamera(0.5f).OnComplete([&] { done = true; });
    EXPECT_FALSE(cameras->CanInteractBg());
    // Nine frames, 0.45 s, still inside the delay of 0.5 s: neither place nor size may have
    // changed.
    Seconds(0.45f);
    EXPECT_EQ(first->transform().localPosition(), (eng::Vec3{3.0f, 2.0f, -10.0f}));
    EXPECT_FLOAT_EQ(first->orthographicSize(), 11.0f);
    // Now 1.55 s have passed, the delay and the first camera's second. The first camera is at its
    // goal while the other has not begun to zoom; 20 more frames reach 2.55 s and finish the
    // second one and the whole sequence.
    Seconds(1.1f);
    EXPECT_EQ(first->transform().localPosition(), (eng::Vec3{0.0f, -1.2f, -10.0f}));
    EXPECT_FLOAT_EQ(first->orthographicSize(), 9.0f);
    EXPECT_FLOAT_EQ(second->orthographicSize(), 11.0f) << "the cameras take their turns";
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(second->orthographicSize(), 9.0f);
    EXPECT_TRUE(done);
}

// The claim only flies the gems: the sticker tab grants them, so the wallet stays as it was.
TEST_F(PasteModeTest, TheClaimFliesItsGemsWithoutAddingAny) {
    auto& wallet = app.scene().CreateGameObject("Wallet").AddComponent<CurrencyModule>();
    auto walletConfig = std::make_shared<BaseModuleConfig>();
    walletConfig->moduleName = CurrencyModule::kTypeName;
    // The wallet needs its configuration before balances are read. The gem count is then noted
    // rather than assumed, so the test holds for any starting balance.
    wallet.Init(walletConfig);
    const int gems = wallet.GetCurrency(CurrencyTypes::Gem);
    // Has to listen before the claim, because the flight is announced during the call. The
    // completion callback also comes without a frame being run.
    Heard<EventList::Currency::CurrencyFlyData> flies(EventList::Currency::CURRENCY_FLY);
    bool done = false;
    controller->ClaimGemEndgame([&] { done = true; });
    ASSERT_EQ(flies.payloads.size(), 1u);
    EXPECT_EQ(flies.payloads[0].type, CurrencyTypes::Gem);
    EXPECT_EQ(flies.payloads[0].amount, 5);
    EXPECT_EQ(wallet.GetCurrency(CurrencyTypes::Gem), gems);
    EXPECT_TRUE(done);
}

TEST_F(PasteModeTest, TheCurlUnrollsFromTheLeftEdgeRestsAndStartsAgain) {
    eng::GameObject& object = app.scene().CreateGameObject("Curl");
    // With its centre at x = 1 and a width of 2 units, the picture's left edge lies at x = 0,
    // which is where the curl must begin.
    object.transform().SetPosition({1.0f, 0.0f, 0.0f});
    auto& renderer = object.AddComponent<eng::SpriteRenderer>();
    renderer.SetSprite(Picture(200, 100));  // 2 x 1 units
    auto& curl = object.AddComponent<PasterStickerEffect>();
    Seconds(kFrame);
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 0.0f);
    EXPECT_NEAR(curl.BasePosition().x, 0.0f, 1e-4f) << "the left edge";
    // The curl rests rolled up at first; after this second it has begun to unroll.
    Seconds(1.0f);
    EXPECT_EQ(curl.CurrentState(), PasterStickerEffect::State::Pasting);
    Seconds(0.25f);
    EXPECT_NEAR(curl.CurrentScaleX(), 0.5f, 0.11f);
    // The tilt follows the width: 15 degrees when rolled up, 7.5 at half width, 0 when flat.
    // Comparing it with the current scale keeps the check exact although the scale itself is only
    // known roughly.
    EXPECT_NEAR(object.transform().rotationZ(), (1.0f - curl.CurrentScaleX()) * 15.0f, 1e-3f);
    Seconds(0.35f);
    EXPECT_EQ(curl.CurrentState(), PasterStickerEffect::State::Idle);
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 1.0f);
    EXPECT_NEAR(object.transform().position().x, 1.0f, 1e-3f) << "unrolled over its place";
}

TEST_F(PasteModeTest, LookUpsOfUnknownNamesLogAndFindNothing) {
    LevelStickerPasteSO level;
    level.stickers.emplace_back("a_1", 0.0f, 0.0f, 10.0f, 10.0f);
    EXPECT_NE(level.GetByNameId("a_1"), nullptr);
    EXPECT_EQ(level.GetByNameId("a_9"), nullptr);
    EXPECT_TRUE(logs.Contains("sticker a_9 not found"));
    StickSaveData save;
    save.stickCollectionDatas.push_back({4, {1, 3}});
    // A missing entry comes back as a null pointer, so the find is asserted before it is used.
    ASSERT_NE(save.Get(4), nullptr);
    EXPECT_TRUE(save.Get(4)->Contains(3));
    EXPECT_EQ(save.Get(5), nullptr);
    PasteStickerAnimationConfig config{2.2f, 0.5f, 1.5f, 1, 1, eng::Ease::InOutSine};
    const PasteStickerAnimationConfig copy = config.Clone();
    EXPECT_EQ(copy.StartShaderValue, 2.2f);
    EXPECT_EQ(copy.DirectionToggle, 1);
    EXPECT_EQ(copy.Ease, eng::Ease::InOutSine);
}

TEST_F(PasteModeTest, ThePasteAnimationUnrollsAsItsTwistRunsAndCallsBack) {
    eng::GameObject& object = app.scene().CreateGameObject("Paste");
    auto& renderer = object.AddComponent<eng::SpriteRenderer>();
    auto& paste = object.AddComponent<PasteAnimation>();
    paste.meshRenderer = eng::WeakRef<eng::SpriteRenderer>(&renderer);
    bool done = false;
    // The twist runs from 2.2 to 0.5 in one second, and the linear ease puts the width at about
    // one half after 0.5 s.
    PasteStickerAnimationConfig config{2.2f, 0.5f, 1.0f, 0, 1, eng::Ease::Linear};
    paste.DoPasteStickerAnimation(Picture(100, 100), {0, 0, 0}, {1, 1, 1}, config,
                                  [&] { done = true; });
    // The start values are in place as soon as the call returns, before the first frame, so the
    // sticker is not seen at full width first.
    EXPECT_FLOAT_EQ(paste.Twisted(), 2.2f);
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 0.0f);
    Seconds(0.5f);
    EXPECT_NEAR(object.transform().localScale().x, 0.5f, 0.1f);
    Seconds(0.6f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(paste.Twisted(), 0.5f);
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 1.0f);
}

// A colour sticker's sparkle emits from a circle as wide as its picture's larger half
// extent, and plays its systems; without a picture it says so and changes nothing.
TEST_F(PasteModeTest, TheSparkleMatchesItsRadiusToThePicture) {
    eng::Scene& scene = app.scene();
    eng::GameObject& picture = scene.CreateGameObject("Picture");
    auto& renderer = picture.AddComponent<eng::SpriteRenderer>();
    renderer.SetSprite(eng::Sprite::Create(eng::Texture::Create(300, 100)));
    eng::GameObject& sparkle = scene.CreateGameObject("Sparkle");
    // A narrow spread and no play on awake, so that a full circle and a running system can be put
    // down to the matching component.
    eng::ParticleSettings settings;
    settings.spread = 30.0f;
    settings.playOnAwake = false;
    auto& own = sparkle.AddComponent<eng::ParticleSystem>(settings);
    auto& match = sparkle.AddComponent<MatchShapeRadiusToSprite>();
    EXPECT_FLOAT_EQ(own.settings.spread, 360.0f) << "a circle";
    match.particleSystems.emplace_back(&own);

    // The system is already listed but no picture is assigned: the call logs the object's name and
    // returns without playing anything.
    match.UpdateRadius();
    EXPECT_TRUE(logs.Contains("No targetSprite assigned on Sparkle"));
    EXPECT_FALSE(own.isPlaying());

    match.targetSprite = eng::WeakRef<eng::SpriteRenderer>(&renderer);
    // The picture is 3 units wide and 1 high; half of the larger side gives the radius of 1.5.
    match.UpdateRadius();
    EXPECT_FLOAT_EQ(own.settings.shapeRadius, 1.5f);
    EXPECT_TRUE(own.isPlaying());
}

}  // namespace
}  // namespace kyv::test
