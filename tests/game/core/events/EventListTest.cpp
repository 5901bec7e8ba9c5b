/*
 * Checks the catalogue of event names and the payload records that travel with them. One group of
 * tests compares plain text and values: names must be distinct and well formed, some must hold a
 * given string, and the record constructors must fill in known defaults. Another raises a record
 * on the bus to show that delivery depends on the payload type as well as the name. The last test
 * builds registration and removal records separately and compares their callbacks. The bus test
 * uses a fixture because listeners live in static state that outlasts a single test.
 */
#include "game/core/events/EventList.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game/core/events/EventDispatcher.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv {
namespace {

using E = EventList;

// Every name of the catalogue, so that a mistyped or doubled string shows up.
const std::vector<const char*>& AllNames() {
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid. The list is written by hand: a constant added to the catalogue gets the
    // duplicate and shape checks once it is entered here too.
    static const std::vector<const char*> names = {
        E::NONE,
        E::SAVE_DATA,
        E::APPLICATION_PAUSE,
        E::APPLICATION_QUIT,
        E::Ads::NO_ADS_UPDATED,
        E::Ads::NO_ADS_TIMER_UPDATED,
        E::Ads::ON_BANNER_STATE_CHANGED,
        E::Ads::ON_BANNER_LOADED_AND_SHOWED,
        E::Ads::SHOW_POPUP_NO_ADS_PROMOTION,
        E::Audio::TOGGLE_SOUND_SETTINGS,
        E::Audio::TOGGLE_MUSIC_SETTINGS,
        E::Audio::PLAY_AUDIO,
        E::Audio::STOP_AUDIO,
        E::Audio::PLAY_INDIVIDUAL_AUDIO,
        E::Audio::STOP_INDIVIDUAL_AUDIO,
        E::Bomb::BOMB_UPDATE_DEFUSE,
        E::Currency::ADD_CURRENCY,
        E::Currency::CONSUME_CURRENCY,
        E::Currency::CURRENCY_UPDATED,
        E::Currency::CURRENCY_FLY,
        E::Energy::REQUEST_ADD_ENERGY_RA,
        E::Energy::REQUEST_MINUS_ENERGY,
        E::Energy::REQUEST_REFILL_MAX_ENERGY,
        E::Energy::SEND_CONFIG_INFO,
        E::Energy::ENERGY_UPDATED,
        E::Energy::ON_REFILL_ENERGY,
        E::Energy::ON_SUPER_CHARGE_UPDATED,
        E::Energy::ON_SUPER_CHARGE_TIMER_UPDATED,
        E::FreezeBooster::ON_FREEZE_BOOSTER_UPDATED,
        E::FreezeBooster::ON_FREEZE_SPEED_CHANGE,
        E::FreezeBooster::REQUEST_BUY_FREEZE_BOOSTER_GEM,
        E::FreezeBooster::REQUEST_BUY_FREEZE_BOOSTER_RA,
        E::GamePass::INIT_GAME_PASS_DONE,
        E::GamePass::UPDATE_GAME_PASS,
        E::GamePass::UPDATE_GAME_PASS_TIME,
        E::GamePass::ACTIVATE_PREMIUM,
        E::Helper::HELPER_UPDATED,
        E::IAP::BUY_PRODUCT,
        E::IAP::RESTORE_PURCHASE,
        E::IAP::REGISTER_PRODUCT,
        E::IAP::UNREGISTER_PRODUCT,
        E::IAP::ON_BUY_SUCCESS,
        E::IAP::ON_RESTORE_IAP_DONE,
        E::IAP::ON_OFFER_START,
        E::IAP::ON_BUY_OFFER,
        E::IAP::ON_BUY_NO_ADS,
        E::LevelChest::UPDATE_LEVEL_CHEST,
        E::LevelChest::LEVEL_CHEST_REWARD_AVAILABLE,
        E::StarChest::UPDATE_STAR_CHEST,
        E::StarChest::UPDATE_LEVEL_WIN_STARS,
        E::StarChest::LEVEL_CHEST_REWARD_AVAILABLE,
        E::Life::REQUEST_ADD_LIFE_RA,
        E::Life::REQUEST_MINUS_LIFE,
        E::Life::REQUEST_REFILL_MAX_LIFE,
        E::Life::REQUEST_ADD_INFINITE_LIFE,
        E::Life::SEND_CONFIG_INFO,
        E::Life::LIFE_UPDATED,
        E::LootBox::GET_BOX_CONFIG,
        E::PiggyBank::UPDATE_PIGGY_BANK,
        E::ShopDailyReward::ON_SHOP_DAILY_REWARD_CLAIMED,
        E::Time::REGISTER_UPDATE_SEC,
        E::Time::UNREGISTER_UPDATE_SEC,
        E::Time::REGISTER_UPDATE_DAY,
        E::Time::UNREGISTER_UPDATE_DAY,
        E::Time::REGISTER_UPDATE_COUNTDOWN,
        E::Time::UNREGISTER_UPDATE_COUNTDOWN,
        E::TrashBin::ON_TRASH_UPGRADE_UPDATED,
        E::TrashBin::ON_TRASH_UPGRADE_TIMER_UPDATED,
        E::UI::HIDE_MAIN_SCREEN_EXCEPT,
        E::UI::SHOW_SCREEN_HOME,
        E::UI::SHOW_SCREEN_INGAME,
        E::UI::SHOW_SCREEN_HOME_TAB,
        E::UI::SHOW_SCREEN_INGAME_TAB,
        E::UI::SHOW_SHOP_IAP_INGAME,
        E::UI::ON_SCREEN_HOME_SHOW,
        E::UI::ON_SCREEN_INGAME_SHOW,
        E::UI::ON_POPUP_LOADING_CLOSE,
        E::UI::IS_FOCUS_GAMEPLAY,
        E::Vibration::TOGGLE_VIBRATION_SETTINGS,
        E::Vibration::PLAY_VIBRATION,
        E::Vibration::STOP_ALL_VIBRATION,
        E::GamePlay::TOGGLE_HINT_SETTINGS,
        E::GamePlay::APPLY_AB_TEST,
        E::GamePlay::TRY_PLAY_NEW_GAME,
        E::GamePlay::NEW_GAME,
        E::GamePlay::BEFORE_LEVEL_WIN,
        E::GamePlay::LEVEL_WIN,
        E::GamePlay::LEVEL_LOSE,
        E::GamePlay::LEVEL_SKIP,
        E::GamePlay::LEVEL_QUIT,
        E::GamePlay::LEVEL_RESTART,
        E::GamePlay::LEVEL_END,
        E::GamePlay::PAUSE_GAME,
        E::GamePlay::RESUME_GAME,
        E::GamePlay::REVIVE_GAME,
        E::GamePlay::ON_LEVEL_CREATED,
        E::GamePlay::ON_USE_HELPER,
        E::GamePlay::ON_END_USE_HELPER,
        E::GamePlay::COMPLETE_THEME,
        E::GamePlay::REMOVE_STICKER_UI,
        E::GamePlay::COMPLETE_STICKER_UI,
        E::GamePlay::COMPLETE_STICKER,
        E::GamePlay::ON_PRE_USE_HELPER,
        E::GamePlay::ON_END_PRE_USE_HELPER,
        E::GamePlay::ON_USER_CLOSE_CONFIRM_WINDOW,
        E::GamePlay::ON_OPEN_CONFIRM_WINDOW,
        E::GamePlay::ON_HIDE_CONFIRM_WINDOW,
        E::GamePlay::NEW_STICK_GAME,
        E::GamePlay::COMPLETE_STICKER_PICTURE,
        E::GameTutorial::START_STICK_TUT_1,
        E::GameTutorial::END_STICK_TUT_1,
        E::GameTutorial::STICK_TUT_2,
        E::GameTutorial::END_STICK_TUT_2,
        E::MainTutorial::MERGE_STICKER_1,
        E::MainTutorial::MERGE_STICKER_2,
        E::MainTutorial::MERGE_STICKER_3,
        E::MainTutorial::COLLECT_ALL_GOAL_ITEM,
        E::MainTutorial::END_TUTORIAL_LEVEL2_HINT,
        E::MainTutorial::END_TUTORIAL_LEVEL3_FREEZE,
        E::MainTutorial::END_TUTORIAL_LEVEL4_MAGNET,
        E::Service::ANALYTICS_LOADED,
        E::Service::SOCIAL_LOADED,
        E::Service::INIT_AD_DONE,
        E::Service::INIT_IAP_DONE,
        E::Service::REMOTE_CONFIG_LOADED,
        E::Service::COUNT_ONE_SEC,
        E::Service::UPDATE_TIME_SERVER,
        E::Service::PUSH_SHOW_INTER,
        E::Service::CLOSE_LOADING_SCREEN,
        E::Service::ON_ADD_ANALYTIC_SAVE_DATA,
        E::Service::LOAD_SCENE,
        E::Service::INIT_DONE,
        E::Service::LOGIN_DONE,
        E::Service::SHOW_INTER_DONE,
        E::Service::SHOW_REWARD,
        E::Leaderboard::SHOW_LEADERBOARD,
        E::Leaderboard::LOAD_DATA_FROM_SERVER,
        E::Leaderboard::PUSH_PLAYER_DATA,
        E::SpawnSpecialItem::ON_MERGE_ITEM_SUCCESS,
        E::SpawnSpecialItem::CHECK_SPAWN_BUBBLE_GEM_AFTER_COMPLETE_THEME,
        E::SpawnSpecialItem::CHECK_SHOW_IAP_ON_POPUP_BUBBLE,
    };
    return names;
}

TEST(EventListTest, NamesAreDistinctAndWellFormed) {
    // Names that carry no domain. The pattern below demands at least one point, so these would
    // fail it and are let through by exact match instead. ON_LEVEL_CREATED is in the set because
    // its constant sits in the GamePlay group while its text has no prefix.
    const std::set<std::string> bare = {"NONE", "SAVE_DATA", "APPLICATION_PAUSE",
                                        "APPLICATION_QUIT", "ON_LEVEL_CREATED"};
    // A domain, an optional sub-domain and an upper-case name, joined by points.
    const std::regex qualified(R"(^[A-Z][A-Za-z]*(\.[A-Z][A-Za-z]*)?\.[A-Z][A-Z0-9_]*$)");
    // Holds copies of the text, so two constants with equal characters collide even when they are
    // separate literals at different addresses.
    std::set<std::string> seen;
    for (const char* name : AllNames()) {
        // Adds the current name to a failure message from this pass of the loop; without it the
        // shape check below would not say which entry broke.
        SCOPED_TRACE(name);
        // The second member of the result is false when the text was already in the set.
        // LevelChest and StarChest both have a LEVEL_CHEST_REWARD_AVAILABLE constant, for example,
        // and pass because their strings differ.
        EXPECT_TRUE(seen.insert(name).second) << "name used twice";
        // "Gameplay.Paste.REMOVE_STICKER_UI" matches with Gameplay as domain, Paste as sub-domain
        // and the rest as name. A fourth part, a lower-case letter in the last part or a stray
        // space would fail, since the whole string has to match.
        EXPECT_TRUE(bare.count(name) == 1 || std::regex_match(name, qualified));
    }
}

// Pins the literal text of constants where the C++ name would mislead a reader. Two spellings of
// one domain occur, "GamePlay." for NEW_GAME and "Gameplay." for PAUSE_GAME, and they are
// different strings, so tidying one up would cut off code that uses the raw text.
TEST(EventListTest, ConstantsWhoseNameDiffersFromTheirStringHoldTheCatalogueText) {
    struct NameCase {
        const char* constant;
        const char* expected;
    };
    // The Time rows show an uneven pattern to preserve: REGISTER_UPDATE_COUNTDOWN holds
    // "Time.UPDATE_COUNTDOWN" without the prefix, while UNREGISTER_UPDATE_COUNTDOWN keeps its own.
    // COMPLETE_STICKER shares no word with its text at all.
    const std::vector<NameCase> cases = {
        {E::GamePlay::NEW_GAME, "GamePlay.NEW_GAME"},
        {E::GamePlay::COMPLETE_THEME, "Gameplay.COMPLETE_THEME"},
        {E::GamePlay::PAUSE_GAME, "Gameplay.PAUSE_GAME"},
        {E::GamePlay::NEW_STICK_GAME, "GamePlay.NEW_STICK_GAME"},
        {E::GamePlay::ON_LEVEL_CREATED, "ON_LEVEL_CREATED"},
        {E::GamePlay::COMPLETE_STICKER, "Gameplay.CLICK_FINISHED_BOX"},
        {E::GamePlay::REMOVE_STICKER_UI, "Gameplay.Paste.REMOVE_STICKER_UI"},
        {E::GameTutorial::STICK_TUT_2, "Gameplay.Paste.START_STICK_TUT_2"},
        {E::MainTutorial::END_TUTORIAL_LEVEL4_MAGNET,
         "Gameplay.MainTutorial.END_TUTORIAL_LEVEL4_MAGNET"},
        {E::Ads::SHOW_POPUP_NO_ADS_PROMOTION, "Ads.SHOW_NO_ADS_PROMOTION"},
        {E::StarChest::LEVEL_CHEST_REWARD_AVAILABLE, "StarChest.STAR_CHEST_REWARD_AVAILABLE"},
        {E::Time::REGISTER_UPDATE_SEC, "Time.UPDATE_SEC"},
        {E::Time::REGISTER_UPDATE_DAY, "Time.UPDATE_DAY"},
        {E::Time::REGISTER_UPDATE_COUNTDOWN, "Time.UPDATE_COUNTDOWN"},
        {E::Time::UNREGISTER_UPDATE_COUNTDOWN, "Time.UNREGISTER_UPDATE_COUNTDOWN"},
    };
    for (const auto& c : cases) {
        // Compares characters. EXPECT_EQ on two char pointers would compare addresses, which may
        // differ for equal text.
        EXPECT_STREQ(c.constant, c.expected);
    }
}

// Callers leave out trailing arguments and rely on the defaults checked here, so changing a
// default changes the behaviour of those calls without a compile error.
TEST(EventListTest, RecordConstructorsStoreTheirParametersWithTheCatalogueDefaults) {
    // With just the id given, the flags must come out false and both times zero.
    const E::Audio::PlayAudioData play("Audio.ON_CLICK");
    EXPECT_EQ(play.id, "Audio.ON_CLICK");
    EXPECT_FALSE(play.canReplayWhilePlaying);
    EXPECT_EQ(play.cooldown, 0.0f);
    EXPECT_EQ(play.delay, 0.0f);
    EXPECT_FALSE(play.fade);
    EXPECT_FALSE(play.loop);

    const E::Audio::StopIndividualAudioData stop("Audio.BOMB", nullptr);
    EXPECT_FALSE(stop.fade);
    // 0.1 has no exact binary form, so this comparison allows a few units of rounding. The zero
    // defaults are exact and use plain equality.
    EXPECT_FLOAT_EQ(stop.fadeDuration, 0.1f);

    // A const object without an initialiser compiles only when the class supplies its own default
    // constructor or defaults for its members, so this line also checks that the record can be
    // made with no arguments.
    const E::Energy::RequestMinusEnergyData minusEnergy;
    EXPECT_EQ(minusEnergy.amount, 1);
    EXPECT_FALSE(minusEnergy.isResetTime);
    EXPECT_EQ(E::Life::RequestMinusLifeData().amount, 1);

    const E::Vibration::PlayVibrationData vibration("Vibration.MERGE");
    EXPECT_EQ(vibration.cooldown, 0.0f);
    EXPECT_EQ(vibration.beatCount, 0);
    EXPECT_EQ(vibration.delayBetweenBeats, 0.0f);

    const E::UI::HideMainScreenExceptData hide(ScreenGroupTypes::Ingame);
    EXPECT_EQ(hide.screenGroupType, ScreenGroupTypes::Ingame);
    EXPECT_TRUE(hide.isAnimate);
    // An empty optional says that no screen was named, which stays distinct from every value of
    // the screen type.
    EXPECT_FALSE(hide.screenType.has_value());

    // The short form leaves out both positions and the callback. The bus test further down passes
    // all five arguments.
    const E::Currency::CurrencyFlyData fly(CurrencyTypes::Gem, 5);
    EXPECT_EQ(fly.startPos, nullptr);
    EXPECT_EQ(fly.endPos, nullptr);
    // A callback that was left out tests as false, which lets a receiver tell it from one that was
    // supplied.
    EXPECT_FALSE(static_cast<bool>(fly.onComplete));

    // The constructor takes the animation type last, the record declares it second.
    const E::Currency::CurrencyUpdatedData updated(CurrencyTypes::Energy, 3, 8,
                                                   TextAnimTypes::PlayAnim);
    EXPECT_EQ(updated.type, CurrencyTypes::Energy);
    EXPECT_EQ(updated.animType, TextAnimTypes::PlayAnim);
    // The old and new values share a type, so swapped arguments would still compile. Using 3 and 8
    // rather than equal numbers makes such a swap visible.
    EXPECT_EQ(updated.oldValue, 3);
    EXPECT_EQ(updated.newValue, 8);

    // The same guard against a swap, here with 1 and 2.
    const E::Helper::HelperUpdatedData helper(HelperTypes::None, 1, 2, TextAnimTypes::Instant);
    EXPECT_EQ(helper.oldValue, 1);
    EXPECT_EQ(helper.newValue, 2);
    EXPECT_EQ(helper.animType, TextAnimTypes::Instant);
}

// Tests that register on the bus start and end on an empty one.
class EventListBusTest : public test::ProcessStateTest {};

// Puts three listeners with different payload types on one name and raises it once, so the payload
// type alone decides who hears it.
TEST_F(EventListBusTest, ATypedRaiseReachesUntypedAndSamePayloadListenersOnly) {
    const char* name = E::Currency::CURRENCY_FLY;
    std::vector<std::string> calls;
    // An untyped listener takes no payload and is called whatever type is raised with the name.
    EventDispatcher::RegisterListener(nullptr, name, [&] { calls.push_back("untyped"); });
    EventDispatcher::RegisterListener<E::Currency::CurrencyFlyData>(
        nullptr, name, [&](const E::Currency::CurrencyFlyData& data) {
            calls.push_back("fly " + std::to_string(data.amount));
            // Called without a check because this test supplies the callback. It runs inside the
            // listener, after the "fly" entry is written, which fixes the order of the last two
            // entries.
            data.onComplete();
        });
    // Shares the name but expects a bool, so a raise with fly data has to pass it by without an
    // error or a conversion.
    EventDispatcher::RegisterListener<bool>(nullptr, name,
                                            [&](const bool&) { calls.push_back("bool"); });

    // The lambdas capture the local log by reference. Delivery finishes before the raise returns,
    // so the log can be read on the next statement.
    EventDispatcher::RaiseEvent(
        nullptr, name, E::Currency::CurrencyFlyData(CurrencyTypes::Coin, 30, nullptr, nullptr, [&] {
            calls.push_back("done");
        }));
    // The missing "bool" entry matters as much as the three present: comparing the whole vector
    // also catches extra calls and a changed order.
    EXPECT_EQ(calls, (std::vector<std::string>{"untyped", "fly 30", "done"}));
}

// The time service finds a registration by the callback that its removal carries.
TEST(EventListTest, TimeRemovalsCarryACallbackEqualToTheRegisteredOne) {
    // The methods are empty because they are not called; the object and the method addresses are
    // what the callbacks are compared by.
    struct Countdown {
        void OnTick(kyv::TimeSpan, bool) {}
        void OnSecond() {}
    } owner;
    // The braces build the callback from an object and a member function pointer. That pair can be
    // compared later, which a std::function holding a lambda could not.
    const E::Time::RegisterUpdateCountdownData registration({&owner, &Countdown::OnTick},
                                                            kyv::TimeSpan::FromSeconds(5));
    // Built separately from the registration, so equality has to come from the same target and
    // method, not from sharing one callback object.
    const E::Time::UnregisterUpdateCountdownData removal({&owner, &Countdown::OnTick});
    EXPECT_TRUE(registration.onUpdateCountdown == removal.onUpdateCountdown);
    EXPECT_EQ(registration.remainingTime, kyv::TimeSpan::FromSeconds(5));

    // Repeats the check for the callback type that takes no arguments, with the same owner but
    // another method.
    const E::Time::RegisterUpdateSecData second({&owner, &Countdown::OnSecond});
    const E::Time::UnregisterUpdateSecData secondRemoval({&owner, &Countdown::OnSecond});
    EXPECT_TRUE(second.onUpdateSec == secondRemoval.onUpdateSec);
}

}  // namespace
}  // namespace kyv
