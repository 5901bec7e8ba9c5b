/*
 * Drives the whole save cycle through SaveCycleFixture and checks when a save runs, what it leaves
 * in the store and what the next launch makes of it. Launches share nothing but the sqlite file in
 * the fixture's folder, because process state is reset between them. SaveCount() and the
 * "SaveData" message tell that a save ran, not that it wrote: after a debug reset or under a wrong
 * key they still go up while the stored entries stay as they were. Tests that damage an entry do
 * so between End() and Launch(), through a store of their own that closes first. The last test
 * stands apart and checks the text form of the save log.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/log/LogCapture.h"
#include "game/core/config/Game.h"
#include "game/persistence/import/FlutterAndroidPrefs.h"
#include "game/persistence/save/SaveLog.h"
#include "tests/game/persistence/ImportTestSupport.h"
#include "tests/game/persistence/SaveCycleSupport.h"

namespace KYV::test {
namespace {

// The member order matters: the log capture is built before the fixture, whose constructor already
// launches the game, and destroyed after it, so the messages of the first launch and of the final
// quit are captured too.
class SaveCycleTest : public testing::Test {
  protected:
    // A quarter has an exact binary form, so 480 frames add up to 120 seconds without rounding
    // drift.
    static constexpr float kQuarter = 0.25f;

    eng::LogCapture log;
    SaveCycleFixture game;

    // Reads through the running game's secure service, so it also sees a save that is handed over
    // but not yet committed. With no entry stored it returns a default player, which is why
    // callers check values that differ from the defaults.
    kyv::PlayerSecret StoredPlayer() {
        return game.secure().GetObject("PlayerData", kyv::PlayerSecret{});
    }
};

// The two pointer comparisons prove that the pool, BaseMono and the controller share one player
// object; a copy in any of them would let changes miss the save.
TEST_F(SaveCycleTest, AFirstLaunchStartsANewPlayerWithItsFirstSession) {
    EXPECT_EQ(game.player().session, 1);
    EXPECT_TRUE(game.player().IsFirstTime());
    EXPECT_EQ(game.player().lastVersion, "1.2.3");
    EXPECT_EQ(kyv::Pool::Get<kyv::PlayerSecret>().get(), &game.player());
    EXPECT_EQ(kyv::BaseMono::PlayerData().get(), &game.player());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Application.version 1.2.3"));
    EXPECT_EQ(game.controller->SaveCount(), 0);
}

TEST_F(SaveCycleTest, RequestsInOneFrameGiveOneSaveAtTheEndOfThatFrame) {
    // The raises come in the Update of the next frame and the late update of that same frame reads
    // the save count, so 0 there and 1 after RunFrame() place the save behind both.
    game.raiser->raisesNextFrame = 3;
    game.app->RunFrame(SaveCycleFixture::kFrame);
    EXPECT_EQ(game.raiser->savesSeenInLateUpdate, 0) << "the save waits for the frame's end";
    EXPECT_EQ(game.controller->SaveCount(), 1);
    EXPECT_EQ(log.Count("SaveData"), 1);
    // Further frames show that the three requests were merged into one and not queued for one save
    // a frame.
    game.app->RunFrames(3, SaveCycleFixture::kFrame);
    EXPECT_EQ(game.controller->SaveCount(), 1);
    EXPECT_FALSE(game.controller->IsSavePending());
}

TEST_F(SaveCycleTest, APauseSavesAtOnceAndTakesAPendingRequestWithIt) {
    EventController::RaiseEvent("SAVE_DATA");
    EXPECT_TRUE(game.controller->IsSavePending());
    game.app->SetPaused(true);
    EXPECT_EQ(game.controller->SaveCount(), 1);
    // Had the pause save left the request pending, this frame could run a second save and the
    // count would be 2.
    game.app->RunFrame(SaveCycleFixture::kFrame);
    EXPECT_EQ(game.controller->SaveCount(), 1);
    game.app->SetPaused(false);
    EXPECT_EQ(game.controller->SaveCount(), 1) << "resuming does not save";
}

TEST_F(SaveCycleTest, TheTimerSavesEvery120ScaledSecondsAndNeverAtTimeScaleZero) {
    // Frames of a quarter second (longer frames are cut to a third of a second).
    game.app->RunFrames(479, kQuarter);
    EXPECT_EQ(game.controller->SaveCount(), 0);
    game.app->RunFrame(kQuarter);
    EXPECT_EQ(game.controller->SaveCount(), 1);

    eng::Time::SetTimeScale(0.0f);
    // These frames make 300 unscaled seconds, room for two periodic saves if the timer ran on
    // unscaled time.
    game.app->RunFrames(1200, kQuarter);
    EXPECT_EQ(game.controller->SaveCount(), 1);
    // Requests, pause and quit still save.
    game.raiser->raisesNextFrame = 1;
    game.app->RunFrame(kQuarter);
    EXPECT_EQ(game.controller->SaveCount(), 2);
    game.app->SetPaused(true);
    EXPECT_EQ(game.controller->SaveCount(), 3);
    game.app->SetPaused(false);
    game.app->Quit();
    EXPECT_EQ(game.controller->SaveCount(), 4);
}

// 400 frames bring the timer to about 100 seconds before the pause save. Without a restart the
// next periodic save would come about 80 frames later; with it, 479 frames (119.75 seconds) pass
// quietly and the 480th saves.
TEST_F(SaveCycleTest, EverySaveRestartsThePeriodicCount) {
    game.app->RunFrames(400, kQuarter);
    game.app->SetPaused(true);
    game.app->SetPaused(false);
    EXPECT_EQ(game.controller->SaveCount(), 1);
    game.app->RunFrames(479, kQuarter);
    EXPECT_EQ(game.controller->SaveCount(), 1);
    game.app->RunFrame(kQuarter);
    EXPECT_EQ(game.controller->SaveCount(), 2);
}

TEST_F(SaveCycleTest, QuitWritesModuleRecordsAndThePlayerDataForTheNextLaunch) {
    game.counter->data->count = 41;
    game.player().level = 7;
    game.app->Quit();
    EXPECT_EQ(game.controller->SaveCount(), 1);

    // Relaunch() destroys the application and builds new objects, so the controller and counter
    // must be reached through the fixture again; pointers taken before this call are dangling.
    game.Relaunch();
    EXPECT_EQ(game.player().session, 2);
    EXPECT_FALSE(game.player().IsFirstTime());
    EXPECT_EQ(game.player().level, 7);
    EXPECT_EQ(game.counter->data->count, 41);
    EXPECT_NE(game.player().lastTickPlayTime + game.player().startTickPlayTime, 0);
    // A module's record is stored twice, inside the player data's dictDatas and as an entry under
    // its own key, and both copies must carry the same text.
    ASSERT_TRUE(game.player().dictDatas.has_value());
    EXPECT_EQ(game.player().dictDatas->at("_KYV.CounterModule").dump(),
              R"({"count":41,"Key":"_KYV.CounterModule"})");
    EXPECT_EQ(game.secure().GetString("_KYV.CounterModule", ""),
              R"({"count":41,"Key":"_KYV.CounterModule"})");
}

// The game may end right after a pause or a quit: those saves wait for their commit.
TEST_F(SaveCycleTest, ThePauseAndQuitSavesAreInTheFileWhenTheyReturn) {
    // The secure store keeps an entry under a name derived from its key, so a query on the file
    // itself has to use that name and not the plain key.
    const std::string name = game.services().Secure().EntryName("_KYV.CounterModule");
    // Read from the file itself while the game still holds the store open.
    auto inFile = [this, &name] {
        // A separate connection sees only committed rows, so a value still waiting on the store's
        // worker would not show up here. A missing row gives an empty string.
        eng::SqliteConnection reader(game.folder / "preferences.sqlite");
        eng::SqliteStatement row = reader.Prepare("SELECT value FROM preferences WHERE key = ?1");
        row.BindText(1, name);
        return row.Step() ? row.ColumnText(0) : std::string();
    };
    game.counter->data->count = 76;
    game.app->SetPaused(true);
    // Compares the stored forms as they are, with no decoding: what the open store holds for this
    // entry must already be what the file holds.
    EXPECT_EQ(inFile(), game.services().Store().GetString(name));
    game.app->SetPaused(false);
    game.counter->data->count = 77;
    game.app->Quit();
    // Quit() leaves the application and the binding alive, so the store can still be asked
    // afterwards. The check for a non-empty value keeps two missing entries from passing as equal.
    const std::string expected = game.services().Store().GetString(name);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(inFile(), expected);
    EXPECT_EQ(game.secure().GetString("_KYV.CounterModule", ""),
              R"({"count":77,"Key":"_KYV.CounterModule"})");
}

// A null record leaves no trace in either place: no entry under the module's key, and a dictDatas
// that is present but has no member for it.
TEST_F(SaveCycleTest, AModuleGivingNoRecordIsSkipped) {
    game.counter->givesNoRecord = true;
    game.controller->SaveData();
    EXPECT_FALSE(game.secure().HasKey("_KYV.CounterModule"));
    const kyv::PlayerSecret stored = StoredPlayer();
    ASSERT_TRUE(stored.dictDatas.has_value());
    EXPECT_TRUE(stored.dictDatas->empty());
}

TEST_F(SaveCycleTest, AfterADebugResetNothingIsWrittenForTheRestOfTheRun) {
    game.controller->SaveData();
    game.secure().SetString("PlayerData", "");
    game.secure().Save();
    // Set after the wipe has been saved. From here on saves still run and count, but the level 99
    // set below must not reach the store.
    kyv::Pool::Get<kyv::Game>()->isDebugReset = true;
    game.player().level = 99;
    // 520 frames are 130 seconds, enough for exactly one periodic save; with the first save, the
    // pause and the quit that makes the count of 4.
    game.app->RunFrames(520, kQuarter);
    game.app->SetPaused(true);
    game.app->Quit();
    EXPECT_EQ(game.controller->SaveCount(), 4) << "first save, periodic, pause and quit";
    game.Relaunch();
    EXPECT_EQ(game.player().session, 1) << "the wipe stands";
    EXPECT_EQ(game.player().level, 1);
}

// A board that only marks the player data when asked to save. The pointer is not owned and must be
// set before the first save, since SaveGameState() uses it without a check.
struct BoardProbe : eng::Component, IBoardSnapshotWriter {
    kyv::PlayerSecret* player = nullptr;
    int saves = 0;
    void SaveGameState() override {
        ++saves;
        player->gameStateData.recentThemeList = {"written by the board"};
    }
};

// Adding the component to the scene is enough for the controller to find the board. Its text in
// the stored player data proves that SaveGameState() runs before the player data is captured.
TEST_F(SaveCycleTest, TheBoardAndAutoSaveObjectsAreWrittenWithThePlayerData) {
    auto& board = game.app->scene().CreateGameObject("Board").AddComponent<BoardProbe>();
    board.player = &game.player();
    auto extra = std::make_shared<kyv::RatingData>();
    extra->lastRating = 3;
    // The object is stored as an entry of its own under the given key, beside the player data and
    // not inside it.
    game.controller->SetAutoSaveObject("Extra", extra);
    game.controller->SaveData();
    EXPECT_EQ(board.saves, 1);
    EXPECT_EQ(StoredPlayer().gameStateData.recentThemeList,
              std::vector<std::string>{"written by the board"});
    EXPECT_EQ(game.secure().GetObject("Extra", kyv::RatingData{}).lastRating, 3);
}

// A board that writes its pieces into the player data at every save, as the level
// controller does; between saves the player moves them on.
struct PlayedBoard : eng::Component, IBoardSnapshotWriter {
    kyv::PlayerSecret* player = nullptr;
    // Goes into every piece's itemId, so a stored list tells which move it was taken at.
    int move = 0;
    // Rebuilds the list from nothing, so repeated saves keep it at 150 pieces. With i % 4 the
    // first piece belongs to theme_0 and the last, i = 149, to theme_1.
    void SaveGameState() override {
        player->gameStateData.stickerStateList.clear();
        for (int i = 0; i < 150; ++i) {
            kyv::StickerStateData piece;
            piece.collectionId = "theme_" + std::to_string(i % 4);
            piece.itemId = piece.collectionId + "_move" + std::to_string(move);
            player->gameStateData.stickerStateList.push_back(std::move(piece));
        }
    }
};

// The frame hands the save over and plays on at once: the encode runs later, elsewhere, yet
// what is stored (read back before and after the commit, and by the next launch's store) is
// the state of the moment the save was taken, never a mix with the moves after it.
TEST_F(SaveCycleTest, ASaveTakenWhileThePlayerPlaysOnStoresTheMomentItWasTaken) {
    auto& board = game.app->scene().CreateGameObject("Board").AddComponent<PlayedBoard>();
    board.player = &game.player();
    // Changes the state in the places a save gathers from: the module record, the player's own
    // fields and, at the next SaveGameState(), the board's pieces. A mix of two moments would show
    // as fields that disagree on the move.
    auto playTo = [this, &board](int move) {
        board.move = move;
        game.counter->data->count = move;
        game.player().level = move;
        game.player().mergedSticker = move * 10;
    };
    struct Expected {
        int move;
        // Chooses whether the first read back happens while the save may still be on its way or
        // after its commit; both must give the same answer.
        bool waitFirst;
    };
    for (const Expected expected : {Expected{5, false}, Expected{6, true}}) {
        SCOPED_TRACE("move " + std::to_string(expected.move));
        playTo(expected.move);
        game.controller->SaveData();
        // The player plays on before the save is surely encoded or committed.
        playTo(expected.move + 100);
        // Called directly, with no save, so the live list now holds the pieces of move 105 (or
        // 106). If the save still shared that list with the player, the stored ids would end in
        // _move105 instead of _move5.
        board.SaveGameState();
        if (expected.waitFirst) {
            game.controller->WaitForSaves();
        }
        // In the round that does not wait, the commit may still be outstanding, so the service has
        // to answer from the save handed over and not from an older file.
        const kyv::PlayerSecret stored = StoredPlayer();
        EXPECT_EQ(stored.level, expected.move);
        EXPECT_EQ(stored.mergedSticker, expected.move * 10);
        ASSERT_EQ(stored.gameStateData.stickerStateList.size(), 150u);
        EXPECT_EQ(stored.gameStateData.stickerStateList.back().itemId,
                  "theme_1_move" + std::to_string(expected.move));
        ASSERT_TRUE(stored.dictDatas.has_value());
        EXPECT_EQ(stored.dictDatas->at("_KYV.CounterModule")["count"], expected.move);
        EXPECT_EQ(
            game.secure().GetString("_KYV.CounterModule", ""),
            R"({"count":)" + std::to_string(expected.move) + R"(,"Key":"_KYV.CounterModule"})");

        // What a launch after a kill right now finds on disk.
        game.controller->WaitForSaves();
        // A second set of services on the same file knows nothing of the game's pending saves,
        // which is why the wait comes first.
        DataServices next(game.folder / "preferences.sqlite", TestSecureSettings());
        const kyv::PlayerSecret onDisk =
            next.DataSecure().GetObject("PlayerData", kyv::PlayerSecret{});
        EXPECT_EQ(onDisk.level, expected.move);
        ASSERT_EQ(onDisk.gameStateData.stickerStateList.size(), 150u);
        EXPECT_EQ(onDisk.gameStateData.stickerStateList.front().itemId,
                  "theme_0_move" + std::to_string(expected.move));
        EXPECT_EQ(
            next.DataSecure().GetString("_KYV.CounterModule", ""),
            R"({"count":)" + std::to_string(expected.move) + R"(,"Key":"_KYV.CounterModule"})");
    }
}

// One damaged entry must cost only itself: the player starts anew, yet the import stays off,
// because it would put the earlier app's balances over module records that are still good.
TEST_F(SaveCycleTest, ADamagedPlayerDataIsKeptAsideAndTheImportDoesNotOverwriteTheModules) {
    game.counter->data->count = 250;
    game.player().level = 12;
    game.End();  // the quit save writes the player data
    {
        // Damage the stored entry by one character.
        DataServices raw(game.folder / "preferences.sqlite", TestSecureSettings());
        const std::string name = raw.Secure().EntryName("PlayerData");
        std::string stored = raw.Store().GetString(name);
        // Q becomes R and any other character becomes Q, so the text is sure to change while its
        // length stays the same.
        stored[stored.size() / 2] = stored[stored.size() / 2] == 'Q' ? 'R' : 'Q';
        raw.Store().SetString(name, stored);
        raw.Store().Save();
    }
    log.Clear();
    // End() has already run, so this is a plain Launch(). The prefs are set in the configure step,
    // while the host is still inactive, so they are in place before the controller loads.
    game.Launch([](DataController& controller) {
        controller.SetFlutterPrefs(std::make_shared<FlutterAndroidPrefs>(AndroidFixtureFolder()));
    });
    EXPECT_EQ(game.player().level, 1);
    // The new player is marked as converted although nothing was imported; this flag is what keeps
    // the import from running later.
    EXPECT_TRUE(game.player().isDataConverted);
    EXPECT_EQ(game.counter->data->count, 250) << "the module's own record is intact";
    bool keptAside = false;
    for (const std::string& message : log.Messages(eng::LogLevel::Error)) {
        // rfind with position 0 tests for a prefix. The text between the two parts, which gives
        // the reason, is left open.
        keptAside |= message.rfind("Saved PlayerData could not be read (", 0) == 0 &&
                     message.find("; it is kept as PlayerData.damaged.") != std::string::npos;
    }
    EXPECT_TRUE(keptAside);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                             "PlayerData could not be read: the game goes on with a new player "
                             "data and skips the import of the earlier app's data"));

    // The loading popup closes: the import leaves the player's modules alone.
    log.Clear();
    game.saveModule->OnApplyAbAndRemoteConfig();
    EXPECT_TRUE(game.counter->currencies.empty());
    // The single message shows that the import was entered and left again at once.
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"ConvertFlutterData"});
    // The damaged value is still in the store under its recovery key, after saves too.
    game.app->Quit();
    int copies = 0;
    game.Relaunch();
    for (const std::string& message : log.Messages(eng::LogLevel::Error)) {
        copies += message.rfind("Saved PlayerData could not be read", 0) == 0;
    }
    EXPECT_EQ(copies, 0) << "the new player data was saved over the damaged one";
    // The replacement player had session 1 and was saved on quit, so this launch counts 2.
    EXPECT_EQ(game.player().session, 2);
}

// A wrong key makes every entry unreadable at once, which must not be taken for damage: setting
// entries aside or saving defaults over them would lose a game that the right key can still read.
TEST_F(SaveCycleTest, AWrongStoreKeyWritesNothingAndTheRightKeyFindsEverythingAgain) {
    game.counter->data->count = 41;
    game.player().level = 7;
    game.End();
    const std::filesystem::path file = game.folder / "preferences.sqlite";
    // The raw rows are taken while no game is running, as the reference for the comparison after
    // the run with the wrong key.
    const std::vector<std::string> rows = FileRows(file);

    // A well-formed but different password in the settings.
    game.secureSettings = OtherCipherPassword();
    log.Clear();
    game.Launch();
    EXPECT_EQ(game.player().session, 1) << "the run plays on defaults";
    EXPECT_EQ(game.counter->data->count, 0);
    // The failed check is reported once for the run, not once for each entry, and the loop below
    // makes sure that no entry is also called damaged.
    EXPECT_EQ(log.Count("Secure store key check failed: the stored entries were written with "
                        "another key. Nothing is read or written for this run; every entry is "
                        "kept as it is"),
              1);
    for (const std::string& message : log.Messages(eng::LogLevel::Error)) {
        EXPECT_EQ(message.find("could not be read"), std::string::npos) << message;
    }
    // Requested, periodic, pause, import and quit saves: none of them writes.
    game.counter->data->count = 3;
    game.raiser->raisesNextFrame = 1;
    game.app->RunFrame(SaveCycleFixture::kFrame);
    game.app->SetPaused(true);
    game.app->SetPaused(false);
    game.saveModule->OnApplyAbAndRemoteConfig();
    game.app->RunFrames(490, kQuarter);
    // Ends the run before the rows are compared, so that the quit save is covered as well.
    game.End();
    // The requested, pause, periodic (490 frames are 122.5 seconds) and quit saves make at least
    // 4; each is logged even though none writes.
    EXPECT_GE(log.Count("SaveData"), 4);
    EXPECT_EQ(FileRows(file), rows) << "every entry is kept as it is";

    game.secureSettings = TestSecureSettings();
    log.Clear();
    game.Launch();
    for (const std::string& message : log.Messages(eng::LogLevel::Error)) {
        EXPECT_EQ(message.find("Secure store"), std::string::npos) << message;
        EXPECT_EQ(message.find("could not be read"), std::string::npos) << message;
    }
    // The run under the wrong key left no mark: the first run was session 1 and this one is 2, not
    // 3.
    EXPECT_EQ(game.player().session, 2);
    EXPECT_EQ(game.player().level, 7);
    EXPECT_EQ(game.counter->data->count, 41);
}

TEST_F(SaveCycleTest, WithTheRightKeyADamagedEntryIsSetAsideAndTheGameGoesOnSaving) {
    game.counter->data->count = 41;
    game.player().level = 7;
    game.End();
    std::string damaged;
    {
        DataServices raw(game.folder / "preferences.sqlite", TestSecureSettings());
        const std::string name = raw.Secure().EntryName("_KYV.CounterModule");
        damaged = raw.Store().GetString(name);
        damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'Q' ? 'R' : 'Q';
        raw.Store().SetString(name, damaged);
        raw.Store().Save();
    }
    log.Clear();
    // The recovery key ends in the clock's value at the moment the damage is found. Loading
    // happens inside Launch(), so freezing around it makes the key predictable.
    eng::Clock::Freeze(638'000'000'000'000'000);
    game.Launch();
    eng::Clock::Unfreeze();
    EXPECT_EQ(log.Count("Secure store key check failed: the stored entries were written with "
                        "another key. Nothing is read or written for this run; every entry is "
                        "kept as it is"),
              0);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                             "Saved _KYV.CounterModule could not be read (the stored entry fails "
                             "its check); it is kept as _KYV.CounterModule.damaged."
                             "638000000000000000"));
    EXPECT_EQ(game.player().level, 7) << "the other entries read";
    EXPECT_EQ(game.counter->data->count, 0);

    // Saving a new record under the original key must leave the copy under the recovery key alone;
    // the relaunch below checks both.
    game.counter->data->count = 9;
    game.app->Quit();
    game.Relaunch();
    EXPECT_EQ(game.counter->data->count, 9);
    // The launch that found the damage read the player data and counted as session 2, so this one
    // is 3.
    EXPECT_EQ(game.player().session, 3);
    // Compares the raw stored text, not a decoded value: the set-aside copy must be the damaged
    // entry unchanged, character for character.
    EXPECT_EQ(game.services().Store().GetString(game.services().Secure().EntryName(
                  "_KYV.CounterModule.damaged.638000000000000000")),
              damaged);
}

TEST_F(SaveCycleTest, PlayerDataOfTheWrongShapeIsKeptAsideReadably) {
    game.End();
    {
        DataServices raw(game.folder / "preferences.sqlite", TestSecureSettings());
        // Written through the secure service, so the entry passes its check and is valid JSON;
        // only the type of level is wrong. This reaches the step after decoding, which the damaged
        // entries above never get to.
        raw.DataSecure().SetString("PlayerData", R"({"level":"twelve","session":4})");
        raw.DataSecure().Save();
    }
    log.Clear();
    eng::Clock::Freeze(638'000'000'000'000'000);
    game.Launch();
    eng::Clock::Unfreeze();
    // The session of 4 in the entry was readable but is not taken over: the player is rejected as
    // a whole.
    EXPECT_EQ(game.player().session, 1);
    EXPECT_TRUE(game.player().isDataConverted);
    // Since this entry could be decoded, its copy reads back as plain text through the secure
    // service under the recovery key.
    EXPECT_EQ(game.secure().GetString("PlayerData.damaged.638000000000000000", ""),
              R"({"level":"twelve","session":4})");
}

TEST_F(SaveCycleTest, TheImportRunsOnceAndIsSavedAtOnce) {
    game.Relaunch([](DataController& controller) {
        controller.SetFlutterPrefs(std::make_shared<FlutterAndroidPrefs>(AndroidFixtureFolder()));
    });
    const int savesBefore = game.controller->SaveCount();
    game.saveModule->OnApplyAbAndRemoteConfig();
    EXPECT_EQ(game.controller->SaveCount(), savesBefore + 1);
    EXPECT_EQ(game.counter->currencies,
              (std::vector<std::pair<kyv::CurrencyTypes, int>>{{kyv::CurrencyTypes::Energy, 57},
                                                               {kyv::CurrencyTypes::Gem, 300}}));
    // Read back without any further save, so the import's own save must already contain the
    // converted flag and the imported data.
    const kyv::PlayerSecret stored = StoredPlayer();
    EXPECT_TRUE(stored.isDataConverted);
    EXPECT_EQ(stored.burnedGem, 340);
    ASSERT_TRUE(stored.gameStateData.collectionStateList.has_value());
    EXPECT_EQ(stored.gameStateData.collectionStateList->size(), 2u);

    // A second launch does nothing but log.
    game.Relaunch([](DataController& controller) {
        controller.SetFlutterPrefs(std::make_shared<FlutterAndroidPrefs>(AndroidFixtureFolder()));
    });
    log.Clear();
    const int savesAtSecond = game.controller->SaveCount();
    game.saveModule->OnApplyAbAndRemoteConfig();
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"ConvertFlutterData"});
    EXPECT_EQ(game.controller->SaveCount(), savesAtSecond);
    EXPECT_TRUE(game.counter->currencies.empty());
}

TEST_F(SaveCycleTest, ADamagedCopyOfTheEarlierAppIsImportedOnceItIsWholeAgain) {
    eng::test::TempFolder earlierApp;
    const std::filesystem::path file = earlierApp / FlutterAndroidPrefs::kFileName;
    const std::string whole =
        eng::test::ReadBytes(AndroidFixtureFolder() / FlutterAndroidPrefs::kFileName);
    // Cutting off the last 40 bytes leaves a file that exists but is incomplete, which is a
    // different case from having no file at all.
    eng::test::WriteBytes(file, whole.substr(0, whole.size() - 40));
    // Each launch gets a new prefs object on the same folder, so a file replaced between launches
    // is read afresh.
    auto readEarlierApp = [&earlierApp](DataController& controller) {
        controller.SetFlutterPrefs(std::make_shared<FlutterAndroidPrefs>(earlierApp.Path()));
    };

    game.Relaunch(readEarlierApp);
    game.saveModule->OnApplyAbAndRemoteConfig();
    EXPECT_TRUE(game.counter->currencies.empty());
    // Unlike a damaged PlayerData, a damaged source leaves the flag unset, so that a later launch
    // can try again.
    EXPECT_FALSE(game.player().isDataConverted);
    game.counter->data->count = 5;
    game.app->Quit();
    EXPECT_FALSE(StoredPlayer().isDataConverted) << "the quit save keeps the import open";

    // Still damaged at the next launch: tried again, still nothing imported.
    game.Relaunch(readEarlierApp);
    game.saveModule->OnApplyAbAndRemoteConfig();
    EXPECT_FALSE(game.player().isDataConverted);
    EXPECT_TRUE(game.counter->currencies.empty());

    eng::test::WriteBytes(file, whole);
    game.Relaunch(readEarlierApp);
    log.Clear();
    game.saveModule->OnApplyAbAndRemoteConfig();
    // The success message is logged at error level, so its presence in the error log is not a
    // failure.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Convert successfull"));
    EXPECT_EQ(game.counter->currencies,
              (std::vector<std::pair<kyv::CurrencyTypes, int>>{{kyv::CurrencyTypes::Energy, 57},
                                                               {kyv::CurrencyTypes::Gem, 300}}));
    game.End();
    game.Launch(readEarlierApp);
    const kyv::PlayerSecret stored = StoredPlayer();
    EXPECT_TRUE(stored.isDataConverted);
    EXPECT_EQ(stored.burnedGem, 340);
    EXPECT_EQ(stored.gameStateData.stickerStateList.size(), 3u);
    // The fixture's constructor made session 1, the three relaunches 2 to 4 and this launch 5; the
    // failed imports never reset the player.
    EXPECT_EQ(game.player().session, 5);
}

// No prefs are set here, so there is nothing to import. The module still receives balances, and
// the conversion is marked done and saved by the same call, so it is not offered again.
TEST_F(SaveCycleTest, WithoutACopyOfTheEarlierAppANewPlayerGetsTheStartingBalances) {
    game.saveModule->OnApplyAbAndRemoteConfig();
    EXPECT_EQ(game.counter->currencies,
              (std::vector<std::pair<kyv::CurrencyTypes, int>>{{kyv::CurrencyTypes::Energy, 100},
                                                               {kyv::CurrencyTypes::Gem, 200}}));
    EXPECT_TRUE(StoredPlayer().isDataConverted);
}

TEST(SaveLogTest, KeepsEveryMessageInTheSupportMailsForm) {
    // The log is shared by the whole process, so it is emptied before the test and again after it,
    // to keep its size independent of other tests.
    SaveLog::Clear();
    SaveLog::AddLog({"first", "", Logs::TypeOf(eng::LogLevel::Error), "2025-01-01 10:00:00"});
    SaveLog::AddLog({"second", "trace", Logs::TypeOf(eng::LogLevel::Info), "later"});
    ASSERT_EQ(SaveLog::GetLog().size(), 2u);
    // The type numbers do not follow the order of severity: Error is 0, Warning 2 and Info 3. They
    // appear as bare numbers in the text, so changing one changes the output.
    EXPECT_EQ(Logs::TypeOf(eng::LogLevel::Warning), 2);
    // The comparison is on text, so the order of the fields and the absence of spaces are part of
    // what must hold.
    EXPECT_EQ(kyv::json::ToJsonText(SaveLog::GetLog()),
              R"([{"condition":"first","stackTrace":"","type":0,"dateTime":"2025-01-01 10:00:00"},)"
              R"({"condition":"second","stackTrace":"trace","type":3,"dateTime":"later"}])");
    SaveLog::Clear();
}

}  // namespace
}  // namespace KYV::test
