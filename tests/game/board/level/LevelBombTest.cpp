/*
 * Checks how the level controller spawns, restores, saves and lets go of bombs, using the real
 * bomb module and template on the fixture's board. SetUp extends the prefab library and registers
 * the module before a test builds its board. The tests either ask for a bomb through DropBomb or
 * put one into the player's saved record, then run frames and compare the controller's bomb list
 * with what SaveGameState writes.
 */
#include <gtest/gtest.h>

#include <typeindex>

#include "game/board/bombs/Bomb.h"
#include "game/board/bombs/BombDefuser.h"
#include "game/board/bombs/BombModule.h"
#include "game/board/bombs/BombTemplate.h"
#include "game/board/box/ThemeBox.h"
#include "game/board/box/ThemeBoxTemplate.h"
#include "game/core/modules/ModuleProvider.h"
#include "tests/game/board/level/LevelFixture.h"

namespace kyv::test {
namespace {

// The board with the bomb template and a bomb module whose rows tell the bombs apart.
class LevelBombTest : public LevelFixture {
  protected:
    // The base set-up has to run first, since it creates the app, the controller and the prefab
    // library that are extended here.
    void SetUp() override {
        LevelFixture::SetUp();
        level->prefabConfig->bombPrefab = kBombPrefab;
        level->prefabs->Add(BombTemplate());
        module = &app->scene().CreateGameObject("Bombs").AddComponent<BombModule>();
        // The two rows differ in each field, so a value read from the wrong row shows up: index 1
        // must give 5, 4 and 45.
        module->ThisConfig()->bombConfigList = {
            {.stickerSpawn = 3, .mergeDefuse = 2, .time = 30},
            {.stickerSpawn = 5, .mergeDefuse = 4, .time = 45},
        };
        module->ThisConfig()->themeBombMaxList = {{.themeSticker = 0, .bombMax = 2}};
        ModuleProvider::Register(typeid(BombModule), module);
        // This box is built outside the board and serves as the one that asks for a bomb. The
        // boxes the controller spawns from the fixture's library are still fakes.
        box = ThemeBoxTemplate().Build(app->scene(), nullptr).GetComponent<ThemeBox>();
    }

    // What a bomb box asks of its board when its bomb is due.
    Bomb& DropBomb(int bombIndex) {
        IThemeBoxHost& host = *level;
        // The board must have room for a bomb when this is called, so a test cannot call it twice
        // in a row.
        EXPECT_FALSE(host.IsFullBomb());
        host.SpawnBomb(*box, bombIndex);
        EXPECT_TRUE(host.IsFullBomb());
        // The spawn completes within the call, without a frame in between, and the new bomb is the
        // last in the list.
        return *level->bombs().bombList.back();
    }

    // The scene owns both objects, so these pointers are valid until the fixture destroys the app.
    BombModule* module = nullptr;
    ThemeBox* box = nullptr;
};

TEST_F(LevelBombTest, ABoxsBombTakesItsRowAndIsSaved) {
    BuildBoard();
    Bomb& bomb = DropBomb(1);
    EXPECT_EQ(bomb.BombIndex(), 1);
    EXPECT_EQ(bomb.Config().mergeDefuse, 4);
    // No frame has run since the spawn, so the full time of row 1 is still there.
    EXPECT_FLOAT_EQ(bomb.RemainingTime(), 45.0f);

    level->SaveGameState();
    const std::vector<BombStateData>& saved = player->gameStateData.bombStateList;
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].bombIndex, 1);
    EXPECT_FLOAT_EQ(saved[0].remaningTime, 45.0f);
    EXPECT_EQ(saved[0].currentDefuse, 0);
    // A second save writes the same single bomb.
    level->SaveGameState();
    EXPECT_EQ(player->gameStateData.bombStateList.size(), 1u);
}

TEST_F(LevelBombTest, ASavedBombComesBackAfterTheBoxesAndPiecesAndIsSavedAgain) {
    GameStateData& record = player->gameStateData;
    // The box list is optional, and its presence marks the record as a stored board rather than a
    // new player's.
    record.collectionStateList.emplace();
    CollectionStateData keptBox;
    keptBox.id = ThemeId(1);
    keptBox.spawnData = {1, 2};
    record.collectionStateList->push_back(keptBox);
    StickerStateData piece;
    piece.collectionId = ThemeId(1);
    piece.itemId = ThemeId(1) + "_3";
    record.stickerStateList = {piece};
    // Time and defuse count differ from a fresh bomb of row 1, which would have 45 seconds and a
    // count of 0, so the checks below prove that the record was used.
    record.bombStateList = {{.bombIndex = 1, .remaningTime = 12.5f, .currentDefuse = 3}};
    BuildBoard();

    EXPECT_EQ(BoxThemes(), std::vector<std::string>{ThemeId(1)});
    EXPECT_EQ(level->Items().size(), 1u);
    ASSERT_EQ(level->bombs().bombList.size(), 1u);
    const Bomb& restored = *level->bombs().bombList[0];
    EXPECT_EQ(restored.BombIndex(), 1);
    EXPECT_FLOAT_EQ(restored.RemainingTime(), 12.5f);
    EXPECT_EQ(restored.CurrentDefuse(), 3);
    // It waits for the next merge, and no box drops another meanwhile.
    EXPECT_FALSE(restored.IsStart());
    EXPECT_TRUE(level->IsFullBomb());

    // BuildBoard ran for six seconds, yet the time must still read 12.5: a bomb that has not
    // started does not count down.
    level->SaveGameState();
    ASSERT_EQ(record.bombStateList.size(), 1u);
    EXPECT_FLOAT_EQ(record.bombStateList[0].remaningTime, 12.5f);
    EXPECT_EQ(record.bombStateList[0].currentDefuse, 3);
}

TEST_F(LevelBombTest, ABombLeavingTheBoardIsNotSaved) {
    BuildBoard();
    DropBomb(0).Defuse();
    // The save follows Defuse with no frame between, so the bomb must drop out of the record
    // before its removal has finished.
    level->SaveGameState();
    EXPECT_TRUE(player->gameStateData.bombStateList.empty());
    // Once its removal has run, the board takes a bomb again.
    Seconds(3.0);
    EXPECT_FALSE(level->IsFullBomb());
}

TEST_F(LevelBombTest, ABoardResetKeepsTheBombs) {
    BuildBoard();
    DropBomb(0);
    level->CheatSpawnThemeBox(2);
    Seconds(1.0);
    EXPECT_TRUE(level->Items().empty());
    EXPECT_TRUE(level->IsFullBomb());
    level->SaveGameState();
    EXPECT_EQ(player->gameStateData.bombStateList.size(), 1u);
}

TEST_F(LevelBombTest, SavedBombsComeBackOneTenthOfASecondApart) {
    player->gameStateData.collectionStateList.emplace();
    player->gameStateData.bombStateList = {{.bombIndex = 0, .remaningTime = 20.0f},
                                           {.bombIndex = 1, .remaningTime = 30.0f}};
    // BuildBoard is not used here because it runs its seconds in one go, while the arrival frames
    // need single steps.
    EventDispatcher::RaiseEvent(nullptr, EventList::UI::ON_POPUP_LOADING_CLOSE);
    level->CreateLevel(std::make_shared<LevelData>());
    std::vector<int> arrivals;  // the frame at which each bomb came
    for (int frame = 0; frame < 6 * 60 && arrivals.size() < 2; ++frame) {
        Frames(1);
        // Two bombs arriving in one frame would both record that frame, giving a gap of 0 and
        // failing the check below.
        while (arrivals.size() < level->bombs().bombList.size()) {
            arrivals.push_back(frame);
        }
    }
    ASSERT_EQ(arrivals.size(), 2u);
    // One frame less than six is accepted, which leaves room for how the wait falls on frame
    // boundaries.
    EXPECT_GE(arrivals[1] - arrivals[0], 5) << "0.1 s is six frames";
}

// A box on this board reads the bomb module's tables.
TEST_F(LevelBombTest, BoxesOnTheBoardReadTheBombTables) {
    level->prefabs = std::make_shared<eng::PrefabLibrary>(*level->prefabs);
    // The new entry has the name of the fixture's fake box and takes its place. Its object carries
    // the real ThemeBox, whose tables are checked, and a FakeThemeBox, which SpawnBox returns.
    level->prefabs->Add(
        eng::Prefab("ThemeBox", [](eng::Scene& scene, eng::Transform* parent) -> eng::GameObject& {
            eng::GameObject& object = ThemeBoxTemplate().Build(scene, parent);
            object.AddComponent<FakeThemeBox>();
            return object;
        }));
    SpawnBox(2);
    const ThemeBox* boardBox = level->ThemeBoxes().back()->BoxObject().GetComponent<ThemeBox>();
    ASSERT_NE(boardBox, nullptr);
    ASSERT_NE(boardBox->bombModuleConfig, nullptr);
    // The single row starts at theme sticker 0 and also covers 10, so the maximum is 2.
    EXPECT_EQ(boardBox->bombModuleConfig->GetBombMax(10), 2);
    EXPECT_EQ(boardBox->bombModuleConfig->StickerSpawnOf(1), 5);
}

}  // namespace
}  // namespace kyv::test
