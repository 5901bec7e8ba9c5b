/*
 * Common ground for drag tests: a board that records what happens to it, a jar driven by a
 * scripted finger, an object pool and a log of sounds. SetUp puts a DragBoard in the place of the
 * board made by BoardFixture, and each piece made afterwards is hosted by it. The finger helpers
 * pass through to DragScene, which runs the frames itself, so a test reads results from the
 * board's records, the handler and the pool straight after a call.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/drag/DragPrefabs.h"
#include "game/board/drag/IBoardInteraction.h"
#include "game/board/drag/ItemDragHandler.h"
#include "game/board/drag/ItemDragging.h"
#include "game/board/polygons/ItemPolygon.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/AudioEvents.h"
#include "game/core/modules/pools/PoolModuleConfig.h"
#include "game/core/modules/pools/Pools.h"
#include "tests/game/board/drag/DragScene.h"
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

// Every sound asked for.
class SoundLog {
  public:
    // The listener is registered under this object's address and the destructor removes it by the
    // same address, so a log must not be copied or moved while it listens.
    SoundLog() {
        EventDispatcher::RegisterListener<EventList::Audio::PlayAudioData>(
            this, EventList::Audio::PLAY_AUDIO, {this, &SoundLog::On});
    }
    ~SoundLog() { EventDispatcher::RemoveListenersOf(this); }
    std::vector<std::string> ids;
    int Count(const std::string& id) const {
        return static_cast<int>(std::count(ids.begin(), ids.end(), id));
    }

  private:
    void On(const EventList::Audio::PlayAudioData& data) { ids.push_back(data.id); }
};

// Pieces of the first built-in theme with their drag handlers in the laid-out jar, and the
// object pool the ghosts come from.
class DragTest : public BoardFixture {
  protected:
    std::unique_ptr<DragScene> s;
    ::Pools* pools = nullptr;
    // The same object as `board`, which owns it; kept under its own type so that tests can read
    // `interactions`.
    DragBoard* dragBoard = nullptr;
    std::unique_ptr<SoundLog> sounds;

    void SetUp() override {
        BoardFixture::SetUp();
        auto owned = std::make_unique<DragBoard>(app.scene());
        // Taken before the move, after which `owned` is empty.
        dragBoard = owned.get();
        board = std::move(owned);
        s = std::make_unique<DragScene>(app);
        pools = &app.scene().CreateGameObject("Pools").AddComponent<::Pools>();
        pools->Init(std::make_shared<PoolModuleConfig>());
        ASSERT_TRUE(s->LayOut());
        // Made last, so sounds asked for while the jar is laid out are not in the log.
        sounds = std::make_unique<SoundLog>();
    }
    void TearDown() override {
        sounds.reset();
        BoardFixture::TearDown();
    }

    // A piece as the piece template builds it, with its drag handler, lying at `at`.
    Item& Piece(int sticker, int level, eng::Vec2 at) {
        // `sticker` indexes the set's item list without a range check.
        eng::GameObject& object = app.scene().CreateGameObject("item");
        eng::GameObject& visual = app.scene().CreateGameObject("visual", &object.transform());
        visual.AddComponent<eng::SpriteRenderer>();
        object.AddComponent<eng::Rigidbody2D>();
        object.AddComponent<eng::PolygonCollider2D>();
        object.AddComponent<ItemPolygon>();
        Item& item = object.AddComponent<Item>();
        DragPrefabs::AddHandler(object, DragPrefabs::ItemDragging());
        item.SetBoardHost(board.get());
        item.Setup(set->itemDataList[static_cast<std::size_t>(sticker)], set->id, level, false);
        Place(item, at);
        return item;
    }
    static void Place(BaseItem& item, eng::Vec2 at) {
        // Transform and body get the same point, so that what is drawn and what physics finds
        // agree, and leftover speed is cleared. With gravity off the piece then stays there.
        item.transform().SetPosition({at.x, at.y, 0.0f});
        item.rb2D->SetPosition(at);
        item.rb2D->SetVelocity({});
        item.rb2D->SetAngularVelocity(0.0f);
    }
    static ItemDragHandler& Handler(eng::Component& object) {
        return *object.GetComponent<ItemDragHandler>();
    }

    void Frames(int n) { s->Frames(n); }
    void Seconds(float seconds) { s->Seconds(seconds); }
    void PressAndMove(eng::Vec2 from, eng::Vec2 to) { s->PressAndMove(from, to); }
    void Release(eng::Vec2 at) { s->Release(at); }
    void Drag(eng::Vec2 from, eng::Vec2 to) { s->Drag(from, to); }

    // Counts whatever is out of the pool, not ghosts alone; pieces from Piece() are created in the
    // scene and do not add to it.
    std::size_t GhostsOut() const { return pools->ActiveCount(); }
};

}  // namespace kyv::test
