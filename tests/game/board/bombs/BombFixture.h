#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/TextMesh.h"
#include "engine/scene/Prefab.h"
#include "game/board/bombs/BoardBombs.h"
#include "game/board/bombs/Bomb.h"
#include "game/board/bombs/BombDefuser.h"
#include "game/board/bombs/BombModuleConfig.h"
#include "game/board/bombs/BombTemplate.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/SpawnPickUpItemEvents.h"
#include "game/core/events/list/UIEvents.h"
#include "tests/game/board/items/BoardFixture.h"

namespace kyv::test {

// A jar without gravity holding the pieces a test lays out, the board's bomb list on the
// real bomb template, and the bus events that drive a bomb (merges, focus).
class BombFixture : public BoardFixture {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    std::vector<Item*> pieces;
    std::unique_ptr<BoardBombs> bombs;
    eng::Prefab bombPrefab = BombTemplate();

    void SetUp() override {
        BoardFixture::SetUp();
        world->SetGravity({0.0f, 0.0f});
        bombs = std::make_unique<BoardBombs>(*board, pieces);
        bombs->bombPrefab = &bombPrefab;
    }
    void TearDown() override {
        bombs.reset();
        BoardFixture::TearDown();
    }

    static BombConfig Row(int time, int mergeDefuse, int lv0 = 0, int lv1 = 0, int lv2 = 0) {
        BombConfig row;
        row.time = time;
        row.mergeDefuse = mergeDefuse;
        row.stickerLv0 = lv0;
        row.stickerLv1 = lv1;
        row.stickerLv2 = lv2;
        return row;
    }
    Bomb& Spawn(const BombConfig& row) {
        Bomb* bomb = bombs->SpawnBomb(app.scene(), 0, row, std::nullopt);
        EXPECT_NE(bomb, nullptr);
        return *bomb;
    }
    // A merge of numbered pieces somewhere on the board.
    static void Merge() {
        EventDispatcher::RaiseEvent(EventList::SpawnSpecialItem::ON_MERGE_ITEM_SUCCESS,
                                    EventList::SpawnSpecialItem::ItemPositionData(eng::Vec3{}));
    }
    static void Focus(bool focus) {
        EventDispatcher::RaiseEvent(nullptr, EventList::UI::IS_FOCUS_GAMEPLAY, focus);
    }
    void Play(float seconds) { app.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
    // Pieces of one level, put down side by side.
    void Lay(int level, int count) {
        for (int i = 0; i < count; ++i) {
            const float x = static_cast<float>(pieces.size()) * 2.5f - 20.0f;
            pieces.push_back(&MakePiece(0, level, {x, 0.0f}));
        }
    }
    static std::string Label(const Bomb& bomb) { return bomb.countDownTxt->text(); }
    static std::string Progress(const Bomb& bomb) {
        return bomb.Defuser()->defuseProcessTxt->text();
    }
};

}  // namespace kyv::test
