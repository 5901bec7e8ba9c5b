/*
 * Builds a small real board for piece tests: a scene with physics, a loaded sticker set and a host
 * that writes down whatever the pieces ask of it. SetUp creates the physics world, then the
 * recording board, then loads the set, and MakePiece relies on all of these. Calls a piece makes
 * on its host end up in the vectors of RecordingBoard, and deliveries in those of RecordingBox,
 * where a test reads them after stepping frames.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/catalogue/MergeDataSO.h"
#include "game/board/catalogue/ThemeContent.h"
#include "game/board/effects/FollowWorldSpaceObject.h"
#include "game/board/effects/MergeFullParticle.h"
#include "game/board/items/Item.h"
#include "game/board/items/ItemBoardHost.h"
#include "game/board/polygons/ItemPolygon.h"
#include "game/board/polygons/ItemPolygonCache.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv::test {

// A theme box that records what reached it.
class RecordingBox : public IThemeBoxTarget {
  public:
    eng::Vec3 position{};
    std::vector<std::string> received;
    eng::Vec3 BoxPosition() const override { return position; }
    void OnItemReach(Item& item) override { received.push_back(item.ItemId()); }
};

// The board as the pieces see it: removals, returns to boxes, boxes by theme and effects,
// all recorded.
class RecordingBoard : public IItemBoardHost {
  public:
    explicit RecordingBoard(eng::Scene& scene) : scene_(scene) {}

    std::vector<BaseItem*> removed;
    // Filled by position in AddBackToTheme. The first two fields are both strings, so swapping
    // them would still compile but would mix up the ids.
    struct AddBack {
        std::string themeId;
        std::string itemId;
        int count;
    };
    std::vector<AddBack> addedBack;
    // The boxes are not owned. A test that registers one from its stack must keep it alive while a
    // flight could still deliver to it.
    std::map<std::string, RecordingBox*> boxes;
    std::vector<BoardEffect> effects;
    std::vector<eng::GameObject*> effectObjects;

    // The object is only switched off, not destroyed, so pointers in removed and a test's own
    // reference to the piece stay usable afterwards.
    void RemoveItem(BaseItem& item) override {
        removed.push_back(&item);
        item.gameObject().SetActive(false);
    }
    void AddBackToTheme(const std::string& themeId, const std::string& itemId, int count) override {
        addedBack.push_back({themeId, itemId, count});
    }
    IThemeBoxTarget* GetThemeBox(const std::string& themeId) override {
        // find is used rather than operator[], which would insert a null entry for an unknown
        // theme.
        auto it = boxes.find(themeId);
        return it == boxes.end() ? nullptr : it->second;
    }
    eng::GameObject* TakeEffect(BoardEffect effect, eng::Vec3 position,
                                eng::Transform* parent) override {
        // effects and effectObjects each grow by one per call, so the same index in both describes
        // the same effect.
        effects.push_back(effect);
        eng::GameObject& object = scene_.CreateGameObject("effect");
        object.transform().SetPosition(position);
        if (parent != nullptr) {
            object.transform().SetParent(parent);
        }
        if (effect == BoardEffect::MergeFull) {
            object.AddComponent<eng::ParticleSystemRenderer>();
            object.AddComponent<MergeFullParticle>();
        }
        if (effect == BoardEffect::Burn) {
            object.AddComponent<FollowWorldSpaceObject>();
        }
        effectObjects.push_back(&object);
        return &object;
    }
    int Count(BoardEffect effect) const {
        int n = 0;
        for (BoardEffect e : effects) {
            // Parsed as n += ((e == effect) ? 1 : 0), so each match adds one.
            n += e == effect ? 1 : 0;
        }
        return n;
    }

  private:
    eng::Scene& scene_;
};

// A scene with physics and the first built-in theme's sticker set loaded.
class BoardFixture : public ProcessStateTest {
  protected:
    // Declared before board because members are destroyed in reverse order: the board holds a
    // reference to this application's scene.
    eng::Application app;
    eng::PhysicsWorld2D* world = nullptr;
    std::shared_ptr<MergeDataSO> set;
    std::unique_ptr<RecordingBoard> board;

    void SetUp() override {
        ProcessStateTest::SetUp();
        world = &app.scene().AddSystem<eng::PhysicsWorld2D>();
        board = std::make_unique<RecordingBoard>(app.scene());
        auto loader = ThemeContent::CreateLoader(app.dispatcher(),
                                                 std::filesystem::path(MJ_CONTENT_DIR) / "builtin");
        auto catalogue = ThemeContent::LoadCatalogue(loader);
        // A failed ASSERT leaves only this function. GoogleTest then skips the test body but still
        // runs TearDown.
        ASSERT_NE(catalogue, nullptr);
        auto handle = catalogue->orderedThemeList.front()->GetMergeDataAsync();
        // The load hands back a handle at once. Draining the dispatcher runs the queued work, and
        // the handle is asserted to be done before its result is read.
        app.dispatcher().Drain();
        ASSERT_TRUE(handle.IsDone());
        set = handle.Result();
        ASSERT_NE(set, nullptr);
        // Tests use stickers 0 and 1, so a smaller set would make them index past the end.
        ASSERT_GE(set->itemDataList.size(), 2u);
        // The cache is reached through static calls, not through this fixture, so TearDown has to
        // take the theme out again.
        ItemPolygonCache::AddTheme(set->id);
    }
    void TearDown() override {
        // set is still null when SetUp stopped early, hence the check before reading its id.
        ItemPolygonCache::RemoveTheme(set ? set->id : std::string());
        ProcessStateTest::TearDown();
    }

    // A piece as the piece template builds it (its picture on a child), set up and put down.
    Item& MakePiece(int sticker, int level, eng::Vec2 at = {}) {
        eng::GameObject& object = app.scene().CreateGameObject("item");
        app.scene()
            .CreateGameObject("visual", &object.transform())
            .AddComponent<eng::SpriteRenderer>();
        object.AddComponent<eng::Rigidbody2D>();
        object.AddComponent<eng::PolygonCollider2D>();
        object.AddComponent<ItemPolygon>();
        Item& item = object.AddComponent<Item>();
        // The host comes before Setup, and the piece is given a raw pointer that the fixture's
        // board has to outlive.
        item.SetBoardHost(board.get());
        // sticker is not range-checked; SetUp guarantees only indices 0 and 1. The final false
        // asks for a piece that is there at once instead of being flown in.
        item.Setup(set->itemDataList[static_cast<std::size_t>(sticker)], set->id, level, false);
        // No game field here: put it down at rest where the test wants it.
        object.transform().SetPosition({at.x, at.y, 0.0f});
        item.rb2D->SetVelocity({});
        return item;
    }
};

}  // namespace kyv::test
