#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/picking/Physics2DRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/drag/DragPrefabs.h"
#include "game/board/drag/IBoardInteraction.h"
#include "game/board/drag/ItemDragHandler.h"
#include "game/board/drag/ItemDragging.h"
#include "game/board/effects/SpriteRendererFade.h"
#include "game/board/field/GamePlayGroup.h"
#include "game/board/field/standin/ReferenceIngameRects.h"
#include "game/board/polygons/ItemPolygon.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/AudioEvents.h"
#include "game/core/modules/pools/PoolModuleConfig.h"
#include "game/core/modules/pools/Pools.h"
#include "tests/game/board/items/BoardFixture.h"

namespace kyv::test {

// The board as the drag handler sees it: RecordingBoard's records plus the interactions
// that restart the hint timer.
class DragBoard : public RecordingBoard, public IBoardInteraction {
  public:
    using RecordingBoard::RecordingBoard;
    std::vector<bool> interactions;
    void OnIngameInteract(bool startNewHint) override { interactions.push_back(startNewHint); }
};

// What the recycle bin was handed.
class RecordingBin : public IRecycleBinView {
  public:
    std::vector<std::shared_ptr<eng::Sprite>> sprites;
    void RemoveItem(const std::shared_ptr<eng::Sprite>& sprite, eng::Vec3) override {
        sprites.push_back(sprite);
    }
};

// Pieces of the first built-in theme in a laid-out jar without gravity (so that they lie
// where a test puts them), the board camera with the physics raycaster, pointer events,
// and the object pool the ghosts come from. Pointer input is scripted in screen pixels.
class DragTest : public BoardFixture {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    eng::InputSystem* input = nullptr;
    eng::EventSystem* events = nullptr;
    eng::Camera* camera = nullptr;
    GamePlayGroup* field = nullptr;
    std::shared_ptr<ReferenceIngameRects> rects = std::make_shared<ReferenceIngameRects>();
    ::Pools* pools = nullptr;
    RecordingBin bin;
    DragBoard* dragBoard = nullptr;
    std::vector<std::string> sounds;

    void SetUp() override {
        BoardFixture::SetUp();
        eng::Screen::SetSize(1080, 1920);
        auto owned = std::make_unique<DragBoard>(app.scene());
        dragBoard = owned.get();
        board = std::move(owned);
        eng::Scene& scene = app.scene();
        input = &scene.AddSystem<eng::InputSystem>();
        input->SetPlatformPumpEnabled(false);
        events = &scene.AddSystem<eng::EventSystem>();

        eng::GameObject& cam = scene.CreateGameObject("MainCamera");
        cam.transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &cam.AddComponent<eng::Camera>();
        camera->SetOrthographicSize(12.0f);
        cam.AddComponent<eng::Physics2DRaycaster>();

        eng::GameObject& root = scene.CreateGameObject("GamePlay");
        field = &root.AddComponent<GamePlayGroup>();
        field->SetScreenRects(rects);
        field->mainCamera = camera;
        field->upperBox = &Wall("upper");
        field->leftBox = &Wall("left");
        field->rightBox = &Wall("right");
        eng::GameObject& ground = scene.CreateGameObject("ground");
        field->groundRb = &ground.AddComponent<eng::Rigidbody2D>();
        field->groundRb->SetBodyType(eng::RigidbodyType2D::Kinematic);
        field->bottomBox = &ground.AddComponent<eng::BoxCollider2D>();
        eng::GameObject& trash = scene.CreateGameObject("trash");
        trash.AddComponent<eng::SpriteRenderer>();
        field->trashFieldSprite = &trash.AddComponent<SpriteRendererFade>();
        field->recycleBin = &scene.CreateGameObject("bin").transform();
        field->recycleBinView = &bin;

        pools = &scene.CreateGameObject("Pools").AddComponent<::Pools>();
        pools->Init(std::make_shared<PoolModuleConfig>());
        field->SetupGameplayWall();
        Frames(2);
        ASSERT_TRUE(field->isDoneSetupWall);
        world->SetGravity({0.0f, 0.0f});  // after the layout, which applies the jar's physics

        EventDispatcher::RegisterListener<EventList::Audio::PlayAudioData>(
            this, EventList::Audio::PLAY_AUDIO, {this, &DragTest::OnSound});
    }
    void TearDown() override {
        EventDispatcher::RemoveListenersOf(this);
        BoardFixture::TearDown();
    }
    void OnSound(const EventList::Audio::PlayAudioData& data) { sounds.push_back(data.id); }

    eng::BoxCollider2D& Wall(const char* name) {
        return app.scene().CreateGameObject(name).AddComponent<eng::BoxCollider2D>();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            app.RunFrame(kFrame);
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    // A piece as the piece template builds it, with its drag handler, lying at `at`.
    Item& Piece(int sticker, int level, eng::Vec2 at) {
        eng::GameObject& object = app.scene().CreateGameObject("item");
        eng::GameObject& visual = app.scene().CreateGameObject("visual", &object.transform());
        visual.AddComponent<eng::SpriteRenderer>();
        object.AddComponent<eng::Rigidbody2D>();
        object.AddComponent<eng::PolygonCollider2D>();
        object.AddComponent<ItemPolygon>();
        DragPrefabs::AddHandler(object, DragPrefabs::ItemDragging());
        Item& item = object.AddComponent<Item>();
        item.SetBoardHost(board.get());
        item.Setup(set->itemDataList[static_cast<std::size_t>(sticker)], set->id, level, false);
        Place(item, at);
        return item;
    }
    static void Place(Item& item, eng::Vec2 at) {
        item.transform().SetPosition({at.x, at.y, 0.0f});
        item.rb2D->SetPosition(at);
        item.rb2D->SetVelocity({});
        item.rb2D->SetAngularVelocity(0.0f);
    }
    static ItemDragHandler& Handler(eng::Component& object) {
        return *object.GetComponent<ItemDragHandler>();
    }

    eng::Vec2 Screen(eng::Vec2 world) const {
        return camera->WorldToScreenPoint({world.x, world.y, 0.0f}).xy();
    }
    eng::Vec2 World(eng::Vec2 screen) const {
        return camera->ScreenToWorldPoint({screen.x, screen.y, 10.0f}).xy();
    }
    // The centre of the trash field, in world units.
    eng::Vec2 TrashCentre() const {
        const WorldCorners& t = field->trashField();
        return {(t[0].x + t[2].x) / 2.0f, (t[0].y + t[2].y) / 2.0f};
    }

    // A finger pressed at `from` (world), moved in steps to `to`, and held there.
    void PressAndMove(eng::Vec2 from, eng::Vec2 to, int steps = 6) {
        input->InjectPointerDown(Screen(from));
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(steps);
            input->InjectPointerMove(Screen(from + (to - from) * f));
            Frames(1);
        }
    }
    void Release(eng::Vec2 at) {
        input->InjectPointerUp(Screen(at));
        Frames(1);
    }
    void Drag(eng::Vec2 from, eng::Vec2 to) {
        PressAndMove(from, to);
        Release(to);
    }

    std::size_t GhostsOut() const { return pools->ActiveCount(); }
};

}  // namespace kyv::test
