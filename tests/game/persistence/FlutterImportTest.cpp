/*
 * Checks the one-time import of an earlier app's stored values into the player's data. A reader
 * supplies the values, ConvertFlutterData writes them into PlayerSecret, and the fixture records
 * what goes elsewhere: currencies and no-ads calls in RecordingTargets, the energy request in
 * EnergyRequestProbe. The isDataConverted flag stops a second import; it is set when the source
 * was readable or missing and stays clear when the source could not be read, so that a later
 * launch tries again. Plain trace lines are logged as errors too, and the tests that count errors
 * include them. The iOS reader is tested on its own, without the conversion.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/log/LogCapture.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/json/JsonText.h"
#include "game/persistence/import/FlutterAndroidPrefs.h"
#include "game/persistence/import/FlutterDataConverter.h"
#include "game/persistence/import/FlutterIOSPref.h"
#include "tests/game/persistence/EnergyRequestProbe.h"
#include "tests/game/persistence/ImportTestSupport.h"
#include "tests/support/TempFolder.h"

namespace KYV::test {
namespace {

using kyv::CollectionState;
using kyv::CurrencyTypes;
using kyv::PlayerSecret;

class FlutterImportTest : public testing::Test {
  protected:
    void SetUp() override {
        // 90.7 minutes before the fixture's no-ads end (2030-06-01T12:00:00).
        eng::Clock::FreezeLocal({2030, 6, 1, 10, 29, 18});
    }
    // The frozen clock is shared by the whole process and would otherwise stay frozen for the
    // tests that follow.
    void TearDown() override { eng::Clock::Unfreeze(); }

    // Writes an XML file of the earlier app's form holding `entries`.
    void WritePrefs(const std::string& entries) {
        // The stream closes when the method returns, so the file is complete before a reader opens
        // it.
        std::ofstream out(folder / FlutterAndroidPrefs::kFileName);
        out << "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n"
            << entries << "\n</map>\n";
    }

    eng::test::TempFolder folder;
    RecordingTargets targets;
    EnergyRequestProbe energy;
};

TEST_F(FlutterImportTest, TheEarlierAppsValuesAndBoardAreImported) {
    FlutterAndroidPrefs prefs(AndroidFixtureFolder());
    PlayerSecret data;
    // Set to true beforehand, so that a key missing from the file can be told from one that was
    // read as false.
    data.canClaimDailyRewards = true;
    eng::LogCapture log;
    ASSERT_TRUE(FlutterDataConverter::ConvertFlutterData(data, prefs, &targets, &targets));

    EXPECT_TRUE(data.isDataConverted);
    EXPECT_FALSE(data.isFirstOpenApp);
    EXPECT_TRUE(data.isSendABConfigEvent);
    EXPECT_FALSE(data.isSubscribed);
    EXPECT_TRUE(data.isSurveyCompleted);
    EXPECT_EQ(data.offeringIdentifier, "default_offering");
    EXPECT_EQ(data.appRemoteConfigJson, R"({"ZPL_energy":"25"})");
    EXPECT_EQ(data.collectionConfigJson, "");
    EXPECT_TRUE(data.hasBoughtStarterPack);
    EXPECT_FALSE(data.isNoAds);
    EXPECT_EQ(data.dailyRewardsLastResetDate, kyv::DateTime(2024, 11, 3));
    EXPECT_TRUE(data.canClaimDailyRewards) << "absent in the file: left as it was";
    EXPECT_TRUE(data.canWatchDailyRewardsAd);
    EXPECT_TRUE(data.ratingData.appRatingRequested);
    EXPECT_EQ(data.ratingData.lastTimeRequest, kyv::DateTime(2024, 10, 1, 10, 0, 0));
    EXPECT_EQ(data.ratingData.lastRating, 4);
    EXPECT_EQ(data.burnedGem, 340);
    EXPECT_EQ(data.refillEnergyCount, 3);
    EXPECT_TRUE(data.hasShownTutorial);
    EXPECT_TRUE(data.hasShownAdBreak);
    EXPECT_EQ(data.decoratedCollectionCount, 2);
    EXPECT_EQ(data.lastRegenEnergyTime, "2024-11-03T09:15:00.000");
    EXPECT_FALSE(data.ownInfinityEnergy);
    EXPECT_EQ(data.infiniteEnergyBuyTime, "");
    EXPECT_EQ(data.noAdsEndTime, "2030-06-01T12:00:00.000");

    // 4294967596 keeps only its low 32 bits: 300.
    EXPECT_EQ(targets.currencies, (std::vector<std::pair<CurrencyTypes, int>>{
                                      {CurrencyTypes::Energy, 57}, {CurrencyTypes::Gem, 300}}));
    // The amount of 0 takes nothing from the 57 energy just imported; the request is raised for
    // its reset flag.
    ASSERT_EQ(energy.Requests().size(), 1u);
    EXPECT_EQ(energy.Requests()[0].amount, 0);
    EXPECT_TRUE(energy.Requests()[0].isResetTime);

    // The state 7 for birds is not accepted: that one entry is logged and left out, and the other
    // two are still imported.
    EXPECT_EQ(kyv::json::ToJsonText(data.collectionStateDict), R"({"cats":3,"dogs":1})");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Invalid collection state for birds: 7"));

    // Comparing the whole text fixes the field order as well as the values. An item id is the
    // collection id, an underscore and a number, so "cats" and 3 give "cats_3", and the special
    // item with the collection "_" and 0 gives "__0". The dogs entry shows the values used when
    // the source has little to offer.
    EXPECT_EQ(kyv::json::ToJsonText(data.gameStateData),
              R"({"stickerStateList":[)"
              R"({"time":"1700000000123","itemId":"cats_3","collectionId":"cats","itemLevel":2,)"
              R"("specialItem":""},)"
              R"({"time":"1700000000456","itemId":"dogs_11","collectionId":"dogs","itemLevel":0,)"
              R"("specialItem":""},)"
              R"({"time":"1700000000789","itemId":"__0","collectionId":"_","itemLevel":0,)"
              R"("specialItem":"energy_1"}],)"
              R"("collectionStateList":[)"
              R"({"id":"cats","spawnData":[4,1,7],"boxState":0,"doneStickerCount":4,)"
              R"("coolDownCount":2,"freezeCount":1,"freezeEndTime":"0001-01-01T00:00:00",)"
              R"("freezeEndTimeTicks":0,"isFreezeBoosterActive":false,"spawnIndex":0,)"
              R"("spawnedSticker":0,"spawnedBomb":0},)"
              R"({"id":"dogs","spawnData":[],"boxState":0,"doneStickerCount":0,)"
              R"("coolDownCount":0,"freezeCount":0,"freezeEndTime":"0001-01-01T00:00:00",)"
              R"("freezeEndTimeTicks":0,"isFreezeBoosterActive":false,"spawnIndex":0,)"
              R"("spawnedSticker":0,"spawnedBomb":0}],)"
              R"("lootBoxStateList":[],"bombStateList":[],"recentThemeList":[]})");

    // 90.7 minutes of no-ads left: a reward of 90 whole minutes.
    ASSERT_EQ(targets.noAdsRewards.size(), 1u);
    EXPECT_EQ(targets.noAdsRewards[0].id, "NoAds");
    EXPECT_EQ(targets.noAdsRewards[0].type, kyv::RewardTypes::Time);
    // From 10:29:18 to 12:00:00 is 90 minutes and 42 seconds; the seconds are cut off, not rounded
    // up to 91.
    EXPECT_EQ(targets.noAdsRewards[0].time, 90);
    // Time that is left leads to a reward only; the switch is used when the end has passed.
    EXPECT_TRUE(targets.noAdsSwitches.empty());

    // Trace lines, in order around the board conversion.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "ConvertFlutterData"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "flutter.game_state"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "ToGameStateData"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "--cats_3: 2"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "--cats: 4"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Convert successfull"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Parsed no_ads_end_date: 2030-06-01T12:00:00"));
}

TEST_F(FlutterImportTest, AFreshInstallGetsTheStartingValuesAndEveryReadIsLoggedAsFailed) {
    FlutterAndroidPrefs prefs(folder.Path());
    PlayerSecret data;
    eng::LogCapture log;
    // A missing file is taken as a new player, so the import succeeds and is marked as done,
    // although every read fails and is logged.
    ASSERT_TRUE(FlutterDataConverter::ConvertFlutterData(data, prefs, &targets, &targets));
    EXPECT_TRUE(data.isDataConverted);
    EXPECT_TRUE(data.isFirstOpenApp);
    // Starting balances for a new player. The same 100 is used when a file exists but its energy
    // entry cannot be read.
    EXPECT_EQ(targets.currencies, (std::vector<std::pair<CurrencyTypes, int>>{
                                      {CurrencyTypes::Energy, 100}, {CurrencyTypes::Gem, 200}}));
    // The list has no value at all here, which is different from being present and empty.
    EXPECT_FALSE(data.gameStateData.collectionStateList.has_value());
    EXPECT_TRUE(data.gameStateData.stickerStateList.empty());
    EXPECT_TRUE(data.collectionStateDict.empty());
    EXPECT_EQ(data.noAdsEndTime, "");
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Warning, "no_ads_end_date not found or could not be parsed."));
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Error,
                     "AndroidPrefs.GetBool failed: FlutterSharedPreferences.xml not found"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                             "AndroidPrefs.GetAll failed: FlutterSharedPreferences.xml not found"));
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Error,
                     "AndroidPrefs.GetObject failed: FlutterSharedPreferences.xml not found"));
    EXPECT_TRUE(targets.noAdsRewards.empty());
    EXPECT_TRUE(targets.noAdsSwitches.empty());
}

TEST_F(FlutterImportTest, AnImportedPlayerIsNotImportedAgain) {
    FlutterAndroidPrefs prefs(AndroidFixtureFolder());
    PlayerSecret data;
    data.isDataConverted = true;
    eng::LogCapture log;
    EXPECT_FALSE(FlutterDataConverter::ConvertFlutterData(data, prefs, &targets, &targets));
    // The readers log each key they are asked for, so this single message shows that the flag is
    // checked before anything is read.
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"ConvertFlutterData"});
    EXPECT_TRUE(targets.currencies.empty());
    EXPECT_TRUE(energy.Requests().empty());
}

TEST_F(FlutterImportTest, APastNoAdsEndSwitchesNoAdsOff) {
    // 09:00 lies before the frozen 10:29:18, so the period is over. The date has a space where the
    // fixture's has a T, and is still understood.
    WritePrefs(R"(<string name="flutter.no_ads_end_date">2030-06-01 09:00:00.000</string>)");
    FlutterAndroidPrefs prefs(folder.Path());
    PlayerSecret data;
    FlutterDataConverter::ConvertFlutterData(data, prefs, &targets, &targets);
    EXPECT_EQ(targets.noAdsSwitches, (std::vector<std::pair<bool, bool>>{{false, true}}));
    EXPECT_TRUE(targets.noAdsRewards.empty());
}

TEST_F(FlutterImportTest, BadValuesGiveTheirDefaultsWithoutStoppingTheImport) {
    // The entries fail in different ways: energy_count holds digits but is stored as a string,
    // burned_gem is a long whose text is no number, rating_data is not JSON, and two dates are
    // words. The valid is_no_ads at the end shows that the import carries on past all of them.
    WritePrefs(R"(<string name="flutter.energy_count">57</string>
    <string name="flutter.game_state">{"merge_stickers":[{"int":"high"}]}</string>
    <string name="flutter.rating_data">{not json</string>
    <long name="flutter.burned_gem" value="lots" />
    <string name="flutter.daily_rewards_last_reset_date">yesterday</string>
    <string name="flutter.no_ads_end_date">soon</string>
    <boolean name="flutter.is_no_ads" value="true" />)");
    FlutterAndroidPrefs prefs(folder.Path());
    PlayerSecret data;
    eng::LogCapture log;
    ASSERT_TRUE(FlutterDataConverter::ConvertFlutterData(data, prefs, &targets, &targets));
    EXPECT_TRUE(data.isDataConverted);
    EXPECT_TRUE(data.isNoAds);
    // The 57 in the string entry is not converted; the starting value is used instead.
    EXPECT_EQ(targets.currencies.at(0), std::make_pair(CurrencyTypes::Energy, 100));
    EXPECT_TRUE(data.gameStateData.stickerStateList.empty());
    EXPECT_FALSE(data.ratingData.appRatingRequested);
    EXPECT_EQ(data.burnedGem, 0);
    EXPECT_EQ(data.dailyRewardsLastResetDate, kyv::DateTime());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                             "AndroidPrefs.GetInt failed: flutter.energy_count holds a string, "
                             "not a long"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                             "AndroidPrefs.GetInt failed: flutter.burned_gem holds no long: lots"));
    int objectFailures = 0;
    for (const std::string& message : log.Messages(eng::LogLevel::Error)) {
        // The comparison adds 1 for a message that begins with this text and 0 otherwise. The two
        // expected failures are game_state and rating_data.
        objectFailures += message.rfind("AndroidPrefs.GetObject failed: ", 0) == 0;
    }
    EXPECT_EQ(objectFailures, 2);
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Warning, "no_ads_end_date not found or could not be parsed."));
}

TEST_F(FlutterImportTest, AnUnreadableFileFailsEveryRead) {
    {
        // The text stops inside a tag, so the file exists but is not valid XML. The block closes
        // the stream before the reader is created.
        std::ofstream out(folder / FlutterAndroidPrefs::kFileName);
        out << "<map><boolean name=\"flutter.is_no_ads\" value=\"true\"";
    }
    FlutterAndroidPrefs prefs(folder.Path());
    eng::LogCapture log;
    EXPECT_FALSE(prefs.GetBool("is_no_ads", false));
    EXPECT_FALSE(prefs.Contains("is_no_ads"));
    EXPECT_TRUE(prefs.GetAll().empty());
    const auto errors = log.Messages(eng::LogLevel::Error);
    // Three calls give four errors, because GetBool logs the key before it reports its failure,
    // while Contains and GetAll log the failure alone.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "flutter.is_no_ads");
    EXPECT_EQ(errors[1].rfind("AndroidPrefs.GetBool failed: FlutterSharedPreferences.xml could "
                              "not be read: ",
                              0),
              0u)
        << errors[1];
    EXPECT_EQ(errors[2].rfind("AndroidPrefs.Contains failed: ", 0), 0u);
    EXPECT_EQ(errors[3].rfind("AndroidPrefs.GetAll failed: ", 0), 0u);
}

// A file that is there but cannot be read may hold the player's progress: the import waits
// for a launch that can read it instead of marking itself done on defaults.
TEST_F(FlutterImportTest, ADamagedSourceIsLeftForTheNextLaunchWhichImportsTheRealValues) {
    const std::filesystem::path file = folder / FlutterAndroidPrefs::kFileName;
    const std::string whole =
        eng::test::ReadBytes(AndroidFixtureFolder() / FlutterAndroidPrefs::kFileName);
    struct Damage {
        const char* name;
        std::function<void()> apply;
    };
    // The lambdas hold file and whole by reference; both are declared earlier in the test and
    // outlive this list.
    const std::vector<Damage> damages = {
        {"cut short", [&] { eng::test::WriteBytes(file, whole.substr(0, whole.size() / 2)); }},
        {"empty", [&] { eng::test::WriteBytes(file, ""); }},
        {"not the preferences form", [&] { eng::test::WriteBytes(file, "<list><item/></list>"); }},
        {"a folder in its place", [&] { std::filesystem::create_directory(file); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // The previous round leaves a whole file behind, and the last case needs the path free to
        // create a folder there. remove_all copes with a file, a folder or nothing.
        std::filesystem::remove_all(file);
        damage.apply();
        // Clears what the previous round's successful import recorded, so that the check for empty
        // currencies starts from nothing.
        targets = {};
        PlayerSecret data;
        // The probe lives for the whole test and each successful import adds a request, so the
        // check compares with the count so far instead of with 0.
        const std::size_t energyRequests = energy.Requests().size();
        {
            FlutterAndroidPrefs prefs(folder.Path());
            EXPECT_EQ(prefs.CheckSource().state, IFlutterPrefs::SourceState::Unreadable);
            eng::LogCapture log;
            EXPECT_FALSE(FlutterDataConverter::ConvertFlutterData(data, prefs, &targets, &targets));
            EXPECT_FALSE(data.isDataConverted);
            EXPECT_TRUE(targets.currencies.empty()) << "no starting balances over the old ones";
            EXPECT_EQ(energy.Requests().size(), energyRequests);
            const auto errors = log.Messages(eng::LogLevel::Error);
            // Just the opening trace line and the refusal: no key is read once the source is found
            // to be unreadable.
            ASSERT_EQ(errors.size(), 2u);
            EXPECT_EQ(errors[0], "ConvertFlutterData");
            EXPECT_EQ(
                errors[1].rfind("ConvertFlutterData: the earlier app's data cannot be read (", 0),
                0u)
                << errors[1];
            EXPECT_NE(errors[1].find("; the import is tried again at the next launch"),
                      std::string::npos);
        }
        // The file is whole again at the next launch: the real values come in.
        std::filesystem::remove_all(file);
        eng::test::WriteBytes(file, whole);
        // Uses a new reader, as a new launch would, with the same data object. The failed attempt
        // left its flag clear, so this import is allowed to run.
        FlutterAndroidPrefs prefs(folder.Path());
        ASSERT_TRUE(FlutterDataConverter::ConvertFlutterData(data, prefs, &targets, &targets));
        EXPECT_TRUE(data.isDataConverted);
        EXPECT_EQ(data.burnedGem, 340);
        EXPECT_EQ(data.gameStateData.stickerStateList.size(), 3u);
        EXPECT_EQ(targets.currencies, (std::vector<std::pair<CurrencyTypes, int>>{
                                          {CurrencyTypes::Energy, 57}, {CurrencyTypes::Gem, 300}}));
    }
}

TEST_F(FlutterImportTest, OnlyAMissingFileIsAFreshInstall) {
    EXPECT_EQ(FlutterAndroidPrefs(folder.Path()).CheckSource().state,
              IFlutterPrefs::SourceState::Absent);
    // An empty folder path also counts as absent, not as unreadable.
    EXPECT_EQ(FlutterAndroidPrefs({}).CheckSource().state, IFlutterPrefs::SourceState::Absent);
    EXPECT_EQ(FlutterAndroidPrefs(AndroidFixtureFolder()).CheckSource().state,
              IFlutterPrefs::SourceState::Readable);
    // A file of the form without entries is readable: the earlier app had nothing stored.
    WritePrefs("");
    EXPECT_EQ(FlutterAndroidPrefs(folder.Path()).CheckSource().state,
              IFlutterPrefs::SourceState::Readable);
}

TEST_F(FlutterImportTest, TheAndroidReaderFollowsTheStoresTypes) {
    FlutterAndroidPrefs prefs(AndroidFixtureFolder());
    eng::LogCapture log;
    // Callers leave out the "flutter." prefix and the reader adds it. GetAll below returns the
    // full keys.
    EXPECT_EQ(prefs.GetString("offering_identifier", "x"), "default_offering");
    EXPECT_EQ(prefs.GetString("missing", "x"), "x");
    // The key exists but holds a long. The value is not turned into text; the default comes back
    // and the mismatch is logged.
    EXPECT_EQ(prefs.GetString("energy_count", "x"), "x");
    EXPECT_EQ(prefs.GetInt("energy_count", 0), 57);
    EXPECT_TRUE(prefs.Contains("unrelated_set"));
    EXPECT_FALSE(prefs.Contains("missing"));
    const auto all = prefs.GetAll();
    // GetAll gives every type as text, with a set written in brackets.
    EXPECT_EQ(all.at("flutter.unrelated_set"), "[b, a]");
    // The full 64-bit value survives here, whereas the import reduces the same entry to 300.
    EXPECT_EQ(all.at("flutter.gem_count"), "4294967596");
    EXPECT_EQ(all.at("flutter.is_no_ads"), "false");
    // Each typed read logs its key, even for a missing one, which adds no failure line. Contains
    // and GetAll log nothing while the file is readable. Only the type mismatch adds a message of
    // its own.
    EXPECT_EQ(log.Messages(eng::LogLevel::Error),
              (std::vector<std::string>{
                  "flutter.offering_identifier", "flutter.missing", "flutter.energy_count",
                  "AndroidPrefs.GetString failed: flutter.energy_count holds a long, not a string",
                  "flutter.energy_count"}));
}

TEST(FlutterIOSPrefTest, ReadsPrefixedKeysFromTheEngineStore) {
    eng::test::TempFolder folder;
    eng::PreferenceStore store(folder / "preferences.sqlite");
    store.SetString("flutter.name", "kitty");
    // The surrounding spaces and the capital letter are ignored when the text is read as a bool.
    // The "yes" in the next entry is not recognised, so GetBool returns the default it was given.
    store.SetString("flutter.flag", " True ");
    store.SetString("flutter.bad_flag", "yes");
    store.SetInt("flutter.count", 12);
    store.SetString("flutter.rating_data", R"({"lastRating":5})");
    store.SetString("flutter.broken", "{");
    FlutterIOSPref prefs(store);
    eng::LogCapture log;
    EXPECT_EQ(prefs.GetString("name", ""), "kitty");
    EXPECT_TRUE(prefs.GetBool("flag", false));
    EXPECT_TRUE(prefs.GetBool("bad_flag", true));
    EXPECT_EQ(prefs.GetInt("count", 0), 12);
    EXPECT_EQ(prefs.GetObject("rating_data", kyv::RatingData{}).lastRating, 5);
    // Broken JSON gives the passed default, just as a missing key does, but only the broken entry
    // also logs a failure.
    EXPECT_EQ(prefs.GetObject("broken", kyv::RatingData{}).lastRating, 0);
    EXPECT_EQ(prefs.GetObject("missing", kyv::RatingData{}).lastRating, 0);
    const auto errors = log.Messages(eng::LogLevel::Error);
    // Seven reads log their keys and the broken object adds one failure. That read is the sixth,
    // with its key at index 5, so the failure stands at index 6 and the missing key at index 7.
    ASSERT_EQ(errors.size(), 8u);
    EXPECT_EQ(errors[0], "flutter.name");
    EXPECT_EQ(errors[6].rfind("FlutterIOSPref.GetObject failed: ", 0), 0u) << errors[6];
}

}  // namespace
}  // namespace KYV::test
