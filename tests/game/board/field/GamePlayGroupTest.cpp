/*
 * Checks the board field as a live object: it reads the screen rectangles, fits the cameras,
 * places walls, floor, trash field and bin, and then answers questions about a full jar, the trash
 * and spawn places. The fixture builds the field by hand from bare objects and supplies fixed
 * rectangles in place of the real interface. Layout is not immediate, so a test starts it and runs
 * frames until the field reports that it is done. Most questions make sense only after that, as
 * they use the rectangles kept from the layout. Time, physics and random numbers are stepped or
 * seeded here, so results repeat.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "game/board/effects/SpriteRendererFade.h"
#include "game/board/field/BoardPhysicsConfig.h"
#include "game/board/field/FullLineOccupant.h"
#include "game/board/field/GamePlayGroup.h"
#include "game/core/config/ConfigAssets.h"
#include "game/core/config/ConfigTypes.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/AdsEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/ui/legacy/LegacyScreens.h"
#include "game/ui/navigation/UIModule.h"
#include "tests/support/FixedIngameRects.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv {
namespace {

// A board object that counts on the full line when told to.
class TestOccupant : public eng::Component, public IFullLineOccupant {
  public:
    // True by default; the full-line test sets it to false for objects that the probes must
    // ignore.
    bool counts = true;
    bool CountsOnFullLine() const override { return counts; }
};

class GamePlayGroupTest : public test::ProcessStateTest {
  protected:
    // Owns the scene, and through it the objects behind the plain pointers below, so those stay
    // valid as long as this does.
    eng::Application app;
    eng::PhysicsWorld2D* world = nullptr;
    GamePlayGroup* group = nullptr;
    // Shared with the group through SetScreenRects, so a change made here in a test is what the
    // next layout reads.
    std::shared_ptr<FixedIngameRects> rects = std::make_shared<FixedIngameRects>();
    eng::Camera* camera = nullptr;

    void SetUp() override {
        test::ProcessStateTest::SetUp();
        // A 9:16 screen, the shape of the interface's own frame, so the camera view has no bars
        // unless a test changes the size.
        eng::Screen::SetSize(1080, 1920);
        // The physics world must exist before the colliders and bodies that are added below.
        world = &app.scene().AddSystem<eng::PhysicsWorld2D>();
        eng::GameObject& root = app.scene().CreateGameObject("GamePlay");
        group = &root.AddComponent<GamePlayGroup>();
        group->SetScreenRects(rects);
        eng::GameObject& cam = app.scene().CreateGameObject("MainCamera");
        camera = &cam.AddComponent<eng::Camera>();
        group->mainCamera = camera;
        group->upperBox = &Box("upper");
        group->leftBox = &Box("left");
        group->rightBox = &Box("right");
        eng::GameObject& ground = app.scene().CreateGameObject("ground");
        group->groundRb = &ground.AddComponent<eng::Rigidbody2D>();
        // A kinematic body is moved by code and not by gravity, so the floor stays where the
        // layout puts it.
        group->groundRb->SetBodyType(eng::RigidbodyType2D::Kinematic);
        // On the same object as the body, so moving the body takes the floor's collider with it.
        group->bottomBox = &ground.AddComponent<eng::BoxCollider2D>();
        eng::GameObject& trash = app.scene().CreateGameObject("trash");
        trash.AddComponent<eng::SpriteRenderer>();
        group->trashFieldSprite = &trash.AddComponent<SpriteRendererFade>();
        // The colour of the lit field. Its green of 0 is what the toggle test measures against.
        group->trashFieldSprite->colorB = {1.0f, 0.0f, 0.0f, 1.0f};
        group->recycleBin = &app.scene().CreateGameObject("bin").transform();
    }

    eng::BoxCollider2D& Box(const char* name) {
        return app.scene().CreateGameObject(name).AddComponent<eng::BoxCollider2D>();
    }

    // Starts a layout and gives it two frames to finish. It can be called again, as the physics
    // test does to have new settings applied.
    void LayOut() {
        group->SetupGameplayWall();
        app.RunFrames(2);
        ASSERT_TRUE(group->isDoneSetupWall);
    }

    // A static box on the full line that counts (or not) for the probes.
    void Occupant(float x, float width, bool counts) {
        // Needs a finished layout, since the height comes from the full line's corners. The object
        // has no rigid body, so it hangs on the line without falling.
        eng::GameObject& object = app.scene().CreateGameObject("occupant");
        object.transform().SetPosition({x, group->fullField()[2].y, 0.0f});
        object.AddComponent<eng::BoxCollider2D>().SetSize({width, 1.0f});
        object.AddComponent<TestOccupant>().counts = counts;
    }
};

TEST_F(GamePlayGroupTest, LayoutWaitsForTheScreenThenPlacesWallsAndBand) {
    // Adding the component has already put the group into the pool under its type, with no call
    // from the test.
    EXPECT_EQ(Pool::Get<GamePlayGroup>(), group);
    // With the interface inactive its rectangles cannot be used yet, so the layout asked for by
    // SetNewLevel must wait and then go on by itself once they can.
    rects->SetActive(false);
    group->SetNewLevel(1);
    app.RunFrames(5);
    EXPECT_FALSE(group->isDoneSetupWall);
    rects->SetActive(true);
    app.RunFrames(2);
    ASSERT_TRUE(group->isDoneSetupWall);

    EXPECT_FLOAT_EQ(camera->orthographicSize(), 12.0f);
    const WorldCorners main = rects->MainRect();
    // The side walls are 10 wide, so their centres lie 5 outside the rectangle. The upper box is 1
    // high and its centre lies 0.5 below the line.
    EXPECT_FLOAT_EQ(group->leftBox->transform().position().x, main[0].x - 5.0f);
    EXPECT_FLOAT_EQ(group->rightBox->transform().position().x, main[2].x + 5.0f);
    EXPECT_FLOAT_EQ(group->upperBox->transform().position().y, rects->FullRect()[2].y - 0.5f);
    EXPECT_FLOAT_EQ(group->groundRb->position().y, main[0].y - 5.0f);
    EXPECT_FLOAT_EQ(group->SpawnPosY(), rects->SpawnRect()[2].y);
    // The band is held 0.2 inside its ends. These come from different rectangles: the left end
    // from the main one, the right end from the trash field's right edge.
    EXPECT_FLOAT_EQ(group->spawnPosXMin(), main[0].x + 0.2f);
    EXPECT_FLOAT_EQ(group->spawnPosXMax(), rects->TrashRect()[2].x - 0.2f);
    // The trash sprite covers the field; the bin sits at its centre.
    const WorldCorners trash = rects->TrashRect();
    const eng::Vec3 centre{(trash[0].x + trash[2].x) / 2, (trash[0].y + trash[2].y) / 2, 0.0f};
    EXPECT_EQ(group->trashFieldSprite->transform().position(), centre);
    // The scale is set to the field's width in world units, not multiplied onto an earlier scale,
    // so a repeated layout does not make it grow.
    EXPECT_FLOAT_EQ(group->trashFieldSprite->transform().localScale().x, trash[2].x - trash[0].x);
    EXPECT_EQ(group->recycleBin->position(), centre);
}

// The interface keeps its 9:16 frame with bars on a taller screen; the board camera draws
// into that frame at the frame's size.
TEST_F(GamePlayGroupTest, ATallScreenGivesTheCameraTheInterfacesFrame) {
    // The frame is 1080x1920, so it takes 1920 / 2560 = 0.75 of the height and leaves 0.125 above
    // and below.
    eng::Screen::SetSize(1080, 2560);
    LayOut();
    // Stays at 12: the frame's shape counts, not the window's, for which the size formula would
    // give 12.8.
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 12.0f);
    const eng::Rect viewport = camera->viewport();
    EXPECT_FLOAT_EQ(viewport.width, 1.0f);
    EXPECT_NEAR(viewport.height, 1920.0f / 2560.0f, 1e-5f);
    EXPECT_NEAR(viewport.y, (1.0f - 1920.0f / 2560.0f) / 2.0f, 1e-5f);
}

// A window that changes shape moves the camera onto the new frame and lays the field out
// again.
TEST_F(GamePlayGroupTest, AResizedWindowRefitsTheCameraAndTheField) {
    LayOut();
    EXPECT_EQ(camera->viewport().width, 1.0f);
    // Here the height fits and the width is too large: the frame takes 1080 / 1440 = 0.75 of it,
    // starting at 0.125.
    eng::Screen::SetSize(1440, 1920);  // 3:4, bars left and right
    // No call tells the group about the new size; it has to notice it within one frame. The field
    // is given two more frames to finish its new layout.
    app.RunFrames(1);
    EXPECT_NEAR(camera->viewport().width, 1080.0f / 1440.0f, 1e-5f);
    EXPECT_NEAR(camera->viewport().x, (1.0f - 1080.0f / 1440.0f) / 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 12.0f);
    app.RunFrames(2);
    EXPECT_TRUE(group->isDoneSetupWall);
}

// The UI module's two cameras take the size with the board camera.
TEST_F(GamePlayGroupTest, TheInterfacesCamerasTakeTheBoardCamerasSize) {
    auto& ui = app.scene().CreateGameObject("UIModule").AddComponent<UIModule>();
    auto& uiCamera = app.scene().CreateGameObject("UICamera").AddComponent<eng::Camera>();
    auto& effectCamera = app.scene().CreateGameObject("EffectCamera").AddComponent<eng::Camera>();
    ui.uiCamera = eng::WeakRef<eng::Camera>(&uiCamera);
    ui.currencyEffectCamera = eng::WeakRef<eng::Camera>(&effectCamera);
    // The group finds the interface cameras through the module provider, so registering the module
    // is what links the two.
    ModuleProvider::Register(typeid(UIModule), &ui);
    EXPECT_EQ(group->UICamera(), &uiCamera);
    EXPECT_EQ(group->CurrencyEffectCamera(), &effectCamera);
    // A wrong size on purpose, so that 12 afterwards can only come from the layout.
    camera->SetOrthographicSize(3.0f);
    LayOut();
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 12.0f);
    EXPECT_FLOAT_EQ(uiCamera.orthographicSize(), 12.0f);
    EXPECT_FLOAT_EQ(effectCamera.orthographicSize(), 12.0f);
}

// The smallest level the group can ask for a result: a component with the result interface and a
// flag set by the test.
class WonLevel : public eng::Component, public IBoardResultState {
  public:
    bool won = false;
    bool IsWin() const override { return won; }
};

TEST_F(GamePlayGroupTest, IsWinFollowsTheBoardsLevelAndTheGameStateIsKept) {
    // With no level registered the answer is simply false, so callers need not check for a level
    // first.
    EXPECT_FALSE(group->IsWin()) << "no level yet";
    auto& level = app.scene().CreateGameObject("Level").AddComponent<WonLevel>();
    // Registered under its concrete type. The flag is changed afterwards without registering
    // again, so the group must ask the level on each call and not keep an earlier answer.
    Pool::Set(typeid(WonLevel), &level);
    EXPECT_FALSE(group->IsWin());
    level.won = true;
    EXPECT_TRUE(group->IsWin());

    auto& screen = app.scene().CreateGameObject("Screen").AddComponent<KYV::ScreenUI>();
    EXPECT_EQ(group->GameState(), nullptr);
    // The group only keeps the pointer and hands the same one back; before this call it is null.
    group->SetGameState(&screen);
    EXPECT_EQ(group->GameState(), &screen);
}

// A change of the banner during play must not disturb pieces already in the jar, so walls, full
// line and spawn band are noted first and compared afterwards.
TEST_F(GamePlayGroupTest, BannerRelayoutMovesOnlyFloorTrashAndBin) {
    LayOut();
    const eng::Vec3 left = group->leftBox->transform().position();
    const eng::Vec3 upper = group->upperBox->transform().position();
    const float spawnY = group->SpawnPosY();
    const float spawnMax = group->spawnPosXMax();
    const WorldCorners full = group->fullField();

    WorldCorners main = rects->MainRect();
    for (auto& c : main) {
        c.y += (c.y == main[0].y) ? 1.0f : 0.0f;
    }
    rects->SetMainRect(main);
    // The new trash field has its centre at (3.5, 8), which is where the sprite and the bin are
    // looked for below.
    rects->SetTrashRect(CornersOf({2.0f, 7.0f}, {5.0f, 9.0f}));
    EventDispatcher::RaiseEvent(EventList::Ads::ON_BANNER_STATE_CHANGED, true);
    // The event only starts the new layout, so 42 frames are run before the new places are
    // checked.
    app.RunFrames(12 + 30);

    EXPECT_NEAR(group->groundRb->position().y, main[0].y - 5.0f, 1e-3f);
    EXPECT_NEAR(group->trashFieldSprite->transform().position().x, 3.5f, 1e-3f);
    EXPECT_NEAR(group->recycleBin->position().y, 8.0f, 1e-3f);
    // Compared exactly, without a tolerance: these must not be written at all.
    EXPECT_EQ(group->leftBox->transform().position(), left);
    EXPECT_EQ(group->upperBox->transform().position(), upper);
    EXPECT_FLOAT_EQ(group->SpawnPosY(), spawnY);
    EXPECT_FLOAT_EQ(group->spawnPosXMax(), spawnMax);
    EXPECT_EQ(group->fullField(), full);
}

// The jar is full only if all five probes along the line touch something that counts. One free
// probe, or one with only uncounted objects, is enough to keep the game going.
TEST_F(GamePlayGroupTest, FullOnlyWhenEveryProbeHasACountingPiece) {
    LayOut();
    const float w = group->fullField()[2].x - group->fullField()[0].x;
    // The call also fills the list of results, one entry for each probe, so the list is read only
    // after a check.
    EXPECT_FALSE(group->CheckIsFull());
    ASSERT_EQ(group->fullResults().size(), 5u);

    // Special items and bombs (objects that never count) fill the line: not full.
    for (int k = 1; k <= 5; ++k) {
        Occupant(GameFieldLayout::ProbeCenter(k, w, 0).x, w / 5 * 0.8f, false);
    }
    EXPECT_FALSE(group->CheckIsFull());

    // Counting pieces under four probes: one gap, not full.
    for (int k = 1; k <= 4; ++k) {
        // The uncounted boxes are still in place, so these probes touch both kinds. One counting
        // object must be enough, whatever else lies there.
        Occupant(GameFieldLayout::ProbeCenter(k, w, 0).x, w / 5 * 0.8f, true);
    }
    EXPECT_FALSE(group->CheckIsFull());
    // The fifth probe touches only its uncounted box, so its entry alone is false.
    EXPECT_EQ(group->fullResults(), (std::vector<bool>{true, true, true, true, false}));
    Occupant(GameFieldLayout::ProbeCenter(5, w, 0).x, w / 5 * 0.8f, true);
    EXPECT_TRUE(group->CheckIsFull());
}

TEST_F(GamePlayGroupTest, TrashFieldToggleFadesOnceAndEdgeCountsInside) {
    LayOut();
    auto& renderer = *group->trashFieldSprite->GetComponent<eng::SpriteRenderer>();
    group->ToggleTrashField(true);
    app.RunFrames(18);  // half of the 0.6 s fade
    const float half = renderer.color().g;
    group->ToggleTrashField(true);  // already active: the fade is not restarted
    app.RunFrames(1);
    // Green is falling towards 0, so a lower value one frame later shows that the repeated call
    // did not halt the fade or set it back.
    EXPECT_LT(renderer.color().g, half);
    // 59 frames in total are about 0.98 s, well past the 0.6 s of the fade, so the colour must be
    // exactly the target.
    app.RunFrames(40);
    EXPECT_EQ(renderer.color(), group->trashFieldSprite->colorB);
    group->ToggleTrashField(false);
    EXPECT_FALSE(group->IsTrashFieldActive());

    // A camera-less group converts nothing: the pointer is already a world point here.
    group->mainCamera = nullptr;
    const WorldCorners trash = group->trashField();
    // The upper left corner itself counts as inside, and 0.01 to the left of it does not. The
    // check switches the field on and off itself, with no separate toggle.
    group->CheckInTrashField({trash[0].x, trash[2].y});
    EXPECT_TRUE(group->IsTrashFieldActive());
    group->CheckInTrashField({trash[0].x - 0.01f, trash[2].y});
    EXPECT_FALSE(group->IsTrashFieldActive());
}

TEST_F(GamePlayGroupTest, SpawnPositionInsideTheBandAndAwayFromTheLastPiece) {
    LayOut();
    // A fixed seed makes the forty random places the same on each run.
    eng::Random::Seed(7);
    eng::GameObject* last = nullptr;
    for (int i = 0; i < 40; ++i) {
        eng::GameObject& piece = app.scene().CreateGameObject("piece");
        // Keeps the piece out of the simulation, so it stays exactly where it is placed and the
        // distance to it can be checked.
        piece.AddComponent<eng::Rigidbody2D>().SetSimulated(false);
        piece.AddComponent<eng::BoxCollider2D>().SetSize({1.0f, 1.0f});
        // Only the new piece's collider is passed in. The group has to remember the piece before
        // it by itself.
        const eng::Vec3 p = group->GetSpawnPosition(*piece.GetComponent<eng::BoxCollider2D>());
        EXPECT_FLOAT_EQ(p.y, group->SpawnPosY());
        // The box is 1 wide, so its centre keeps 0.5 from the ends of the band. The small slack
        // allows for rounding.
        EXPECT_GE(p.x, group->spawnPosXMin() + 0.5f - 1e-4f);
        EXPECT_LE(p.x, group->spawnPosXMax() - 0.5f + 1e-4f);
        if (last != nullptr) {
            // Two boxes 1 wide need (1 + 1) / 2 + 0.5 = 1.5 between centres, on whichever side the
            // new one lands.
            EXPECT_GE(std::abs(p.x - last->transform().position().x), 1.5f - 1e-4f);
        }
        piece.transform().SetPosition(p);
        last = &piece;
    }
}

// The view is 2 * 12 = 24 units high, and at 1080x1920 that makes 24 * 1080 / 1920 = 13.5 units
// wide.
TEST_F(GamePlayGroupTest, CameraSlidesByTheVisibleWidth) {
    camera->SetOrthographicSize(12.0f);
    camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
    group->MoveCamera(*camera, MoveDirections::LeftToRight, true, eng::Ease::Linear, 0.5f);
    // The camera jumps to the start of the slide within the call, before a frame runs. Its depth
    // of -10 must be kept, or the board could leave the view.
    EXPECT_FLOAT_EQ(camera->transform().position().x, 13.5f);
    EXPECT_FLOAT_EQ(camera->transform().position().z, -10.0f);
    // 0.5 s is 30 frames at 60 a second, so 40 are enough for the slide to end.
    app.RunFrames(40);
    EXPECT_FLOAT_EQ(camera->transform().position().x, 0.0f);
    group->MoveCamera(*camera, MoveDirections::RightToLeft, false, eng::Ease::Linear, 0.5f);
    app.RunFrames(40);
    EXPECT_FLOAT_EQ(camera->transform().position().x, 13.5f);
}

TEST_F(GamePlayGroupTest, LayoutAppliesTheJarsPhysicsToTheWorldAndWalls) {
    LayOut();
    // No settings were given here, so these numbers are the built-in ones.
    EXPECT_FLOAT_EQ(world->gravity().y, -30.0f);
    EXPECT_FLOAT_EQ(group->leftBox->friction(), 0.5f);
    EXPECT_FLOAT_EQ(group->bottomBox->bounciness(), 0.05f);

    auto tuned = std::make_shared<BoardPhysicsConfig>();
    tuned->gravityY = -20.0f;
    tuned->friction = 0.7f;
    group->SetPhysics(tuned);
    // The settings reach the world and the walls with a layout, so one is run again after
    // SetPhysics.
    LayOut();
    EXPECT_FLOAT_EQ(world->gravity().y, -20.0f);
    EXPECT_FLOAT_EQ(group->rightBox->friction(), 0.7f);
}

TEST(BoardPhysicsConfigTest, AssetHoldsTheJarsPhysics) {
    auto types = std::make_shared<ConfigTypes>();
    // The type must be known to the registry before the asset is loaded, because the loader is
    // given that registry to work with.
    types->Register<BoardPhysicsConfig>();
    ConfigAssets assets(std::filesystem::path(MJ_ASSET_DIR) / "config", types);
    // Reads the real asset from disk and gives null when there is none to use, so the test stops
    // before reading fields. The values must match the ones the layout test expects without any
    // settings.
    auto config = assets.TryLoad<BoardPhysicsConfig>();
    ASSERT_NE(config, nullptr);
    EXPECT_FLOAT_EQ(config->gravityY, -30.0f);
    EXPECT_FLOAT_EQ(config->friction, 0.5f);
    EXPECT_FLOAT_EQ(config->bounciness, 0.05f);
    EXPECT_FLOAT_EQ(config->linearDamping, 0.2f);
    EXPECT_FLOAT_EQ(config->angularDamping, 0.5f);
}

}  // namespace
}  // namespace kyv
