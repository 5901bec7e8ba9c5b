/*
 * Checks the flight of currency icons from a start point to an end point, frame by frame at 10 ms.
 * A fly is started by calling the effect group, by raising an event that the group listens to, or
 * through a screen element that raises that event. The group takes icons from a list kept per
 * currency, spreads them, sends them off one after another, hides them on landing and runs a
 * completion action. The tests check timing, reuse of icons, replacement of a running fly,
 * fallbacks for missing points or templates, and the sound of the first landing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/AudioModule.h"
#include "game/audio/AudioModuleConfig.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/CurrencyEvents.h"
#include "game/core/modules/ModuleDataSource.h"
#include "game/ui/effects/UICurrencyEffect.h"
#include "tests/game/ui/effects/EffectsFixture.h"

namespace kyv::test {
namespace {

using CurrencyEvents = EventList::Currency;

constexpr eng::Vec3 kFrom{100, 200, 0};
constexpr eng::Vec3 kTo{600, 1500, 0};

// Measures in x and y and ignores z, which the tests compare on its own where it matters.
float Distance(eng::Vec3 a, eng::Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// What one fly did, frame by frame: when its completion action ran and when each icon hid
// (seconds after the fly was raised; -1 for never).
struct FlyRecord {
    // -1 can't be mistaken for a real time, since times here start at 0.
    double completedAt = -1;
    int completions = 0;
    std::vector<double> landedAt;
};

class CurrencyFlyTest : public EffectsTest {
  protected:
    // Starts a fly and steps `seconds`, watching the icons of its currency.
    FlyRecord Fly(CurrencyTypes type, int amount, double seconds) {
        // The action below refers to `record` and `frames`, which live in this function, so
        // `seconds` must outlast the fly.
        FlyRecord record;
        int frames = 0;
        group->ShowEffect(type, amount, kFrom, kTo, [&] {
            ++record.completions;
            // The action runs inside a Frames call, before `frames` is raised for that step, so
            // the time is one frame lower than the landing times noted after the step. The
            // tolerance of one frame in the tests covers this.
            record.completedAt = frames * kFrame;
        });
        // Must follow ShowEffect, which makes the icons that are still lacking; before it the list
        // could be empty or too short.
        const std::vector<eng::GameObject*> icons = group->Icons(type);
        record.landedAt.assign(icons.size(), -1);
        // The small margin keeps rounding in `frames * kFrame` from adding an extra step.
        while (frames * kFrame < seconds - 1e-6) {
            Frames(1);
            ++frames;
            for (std::size_t i = 0; i < icons.size(); ++i) {
                // Being inactive isn't enough to count as landed, because icons left over from a
                // larger fly are hidden as well; the icon must also be at the end point. The first
                // check keeps the earliest time.
                if (record.landedAt[i] < 0 && !icons[i]->activeSelf() &&
                    Distance(icons[i]->transform().position(), kTo) < 0.01f) {
                    record.landedAt[i] = frames * kFrame;
                }
            }
        }
        return record;
    }
};

TEST_F(CurrencyFlyTest, IconCountFollowsTheAmountAndIconsAreMadeOnlyOnce) {
    struct Case {
        int amount;
        int shown;
    };
    // Zero stands for the full ten icons, positive amounts give one icon per unit up to ten, and
    // negative amounts give none.
    const Case cases[] = {{0, 10}, {3, 3}, {250, 10}, {-4, 0}, {10, 10}, {1, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(EffectGroup::IconCount(c.amount), c.shown) << c.amount;
    }
    // `built` is raised by the fixture's icon templates, so it counts icons really created: 3,
    // then 7 more to reach 10, none for the third coin fly, and 2 for the gems.
    group->ShowEffect(CurrencyTypes::Coin, 3, kFrom, kTo, {});
    EXPECT_EQ(built, 3);
    group->ShowEffect(CurrencyTypes::Coin, 250, kFrom, kTo, {});
    EXPECT_EQ(built, 10) << "the list grows to the count asked";
    group->ShowEffect(CurrencyTypes::Coin, 0, kFrom, kTo, {});
    group->ShowEffect(CurrencyTypes::Gem, 2, kFrom, kTo, {});
    EXPECT_EQ(built, 12) << "coins reuse their ten icons, gems have their own";
    EXPECT_EQ(group->Icons(CurrencyTypes::Coin).size(), 10u);
    EXPECT_EQ(group->Icons(CurrencyTypes::Coin)[0]->transform().parent(), &group->transform());
    EXPECT_EQ(group->Icons(CurrencyTypes::Coin)[0]->transform().localScale(), (eng::Vec3{1, 1, 1}));
}

TEST_F(CurrencyFlyTest, TenIconsSpreadThenLandOneByOneAndTheFlyCompletesAtTheLastLanding) {
    // Sets the greatest distance an icon may have from the start when the spread ends, checked at
    // 0.15 s.
    group->spawnRadius = 80.0f;
    int frames = 0;
    double completedAt = -1;
    group->ShowEffect(CurrencyTypes::Coin, 0, kFrom, kTo, [&] { completedAt = frames * kFrame; });
    const std::vector<eng::GameObject*> icons = group->Icons(CurrencyTypes::Coin);
    ASSERT_EQ(icons.size(), 10u);
    // No frame has passed yet: the call itself shows the icons and places them at the start.
    for (eng::GameObject* icon : icons) {
        EXPECT_TRUE(icon->activeSelf()) << "every icon shows at the start";
        EXPECT_EQ(icon->transform().position(), kFrom);
    }
    std::vector<double> landedAt(icons.size(), -1);
    while (frames < 100) {
        Frames(1);
        ++frames;
        if (frames == 15) {  // 0.15 s: the spread has ended
            for (eng::GameObject* icon : icons) {
                EXPECT_LE(Distance(icon->transform().position(), kFrom), 80.0f + 0.01f);
                EXPECT_EQ(icon->transform().position().z, kFrom.z);
            }
        }
        for (std::size_t i = 0; i < icons.size(); ++i) {
            // All ten icons were seen active above, so the first time one is inactive is its
            // landing.
            if (landedAt[i] < 0 && !icons[i]->activeSelf()) {
                EXPECT_LT(Distance(icons[i]->transform().position(), kTo), 0.01f);
                landedAt[i] = frames * kFrame;
            }
        }
    }
    // k counts from 1, so the first icon also waits: it lands at 0.15 + 0.02 + 0.5 = 0.67 s and
    // the tenth at 0.15 + 0.2 + 0.5 = 0.85 s, when completion is due.
    for (std::size_t k = 1; k <= icons.size(); ++k) {
        // Icon k leaves 0.02 × k s into the flight and flies 0.5 s.
        EXPECT_NEAR(landedAt[k - 1], 0.15 + 0.02 * static_cast<double>(k) + 0.5, kFrame + 1e-6)
            << "icon " << k;
    }
    EXPECT_NEAR(completedAt, 0.85, kFrame + 1e-6);
}

TEST_F(CurrencyFlyTest, NegativeAmountShowsNoIconAndStillCompletesAfterTheFlightTime) {
    // No icon can land here, so completion must come from the timing of the fly itself. The run
    // goes on to 1 s to show that it happens once.
    const FlyRecord record = Fly(CurrencyTypes::Coin, -5, 1.0);
    EXPECT_TRUE(record.landedAt.empty());
    EXPECT_EQ(record.completions, 1);
    EXPECT_NEAR(record.completedAt, 0.7, kFrame + 1e-6);
}

TEST_F(CurrencyFlyTest, ANewFlyOfTheSameCurrencyEndsTheOldOneWithoutItsCallbacks) {
    int firstCoin = 0;
    int secondCoin = 0;
    int gem = 0;
    group->ShowEffect(CurrencyTypes::Coin, 0, kFrom, kTo, [&] { ++firstCoin; });
    group->ShowEffect(CurrencyTypes::Gem, 4, kFrom, kTo, [&] { ++gem; });
    // 0.4 s is after the spread of 0.15 s and before the first landing at 0.67 s, so the second
    // coin fly cuts into a flight under way.
    Frames(40);  // 0.4 s: coins and gems are in the air
    const eng::Vec3 secondFrom{-300, -50, 0};
    group->ShowEffect(CurrencyTypes::Coin, 3, secondFrom, kTo, [&] { ++secondCoin; });
    const std::vector<eng::GameObject*> coins = group->Icons(CurrencyTypes::Coin);
    // The new fly uses the first three of the ten coins. The other seven are hidden and moved to
    // the new start, not left where they were in the air.
    for (std::size_t i = 3; i < coins.size(); ++i) {
        EXPECT_FALSE(coins[i]->activeSelf()) << "icon " << i + 1 << " vanished";
        EXPECT_EQ(coins[i]->transform().position(), secondFrom);
    }
    for (eng::GameObject* icon : group->Icons(CurrencyTypes::Gem)) {
        EXPECT_TRUE(icon->activeSelf()) << "the gem fly goes on";
    }
    // One more second is enough for the new coins and for the gems to finish, and would also have
    // ended the first coin fly had it gone on.
    Frames(100);
    EXPECT_EQ(firstCoin, 0);
    EXPECT_EQ(secondCoin, 1);
    EXPECT_EQ(gem, 1);
    // Checked again after the wait, since a surviving tween of the old fly would have carried
    // these icons towards the end point.
    for (std::size_t i = 3; i < coins.size(); ++i) {
        EXPECT_FALSE(coins[i]->activeSelf());
        EXPECT_EQ(coins[i]->transform().position(), secondFrom)
            << "icons 4 to 10 wait at the new start";
    }
}

TEST_F(CurrencyFlyTest, TheEventFliesFromAndToTheWorldOriginWhenPointsAreMissing) {
    int completed = 0;
    // Both points are null and the group has no `worldOrigin` yet, so start and end fall back to
    // (0, 0, 0). The listener runs within the call, so the icons can be read straight after it.
    EventDispatcher::RaiseEvent(
        CurrencyEvents::CURRENCY_FLY,
        CurrencyEvents::CurrencyFlyData(CurrencyTypes::Gem, 2, nullptr, nullptr,
                                        eng::Delegate<void()>([&] { ++completed; })));
    const std::vector<eng::GameObject*> icons = group->Icons(CurrencyTypes::Gem);
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0]->transform().position(), (eng::Vec3{0, 0, 0}));
    Frames(100);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(icons[1]->transform().position(), (eng::Vec3{0, 0, 0}));

    eng::GameObject& start = scene().CreateGameObject("Start");
    start.transform().SetPosition({40, 50, 0});
    eng::GameObject& end = scene().CreateGameObject("End");
    end.transform().SetPosition({400, 900, 0});
    // The completion action is left out here, which the fly accepts.
    EventDispatcher::RaiseEvent(
        CurrencyEvents::CURRENCY_FLY,
        CurrencyEvents::CurrencyFlyData(CurrencyTypes::Energy, 0, &start.transform(),
                                        &end.transform()));
    const std::vector<eng::GameObject*> energy = group->Icons(CurrencyTypes::Energy);
    ASSERT_EQ(energy.size(), 10u) << "amount 0 shows ten icons";
    EXPECT_EQ(energy[9]->transform().position(), (eng::Vec3{40, 50, 0}));
    Frames(100);
    EXPECT_EQ(energy[9]->transform().position(), (eng::Vec3{400, 900, 0}));

    // The point that stands for the origin (the screen's centre in the game).
    eng::GameObject& centre = scene().CreateGameObject("Centre");
    centre.transform().SetPosition({270, 480, 0});
    // Once set, this point replaces (0, 0, 0) for both missing ends. The gem fly below leaves out
    // both points and therefore starts and lands at (270, 480, 0).
    group->worldOrigin = eng::WeakRef<eng::Transform>(&centre.transform());
    EventDispatcher::RaiseEvent(CurrencyEvents::CURRENCY_FLY,
                                CurrencyEvents::CurrencyFlyData(CurrencyTypes::Gem, 1));
    EXPECT_EQ(icons[0]->transform().position(), (eng::Vec3{270, 480, 0}));
    Frames(100);
    EXPECT_EQ(icons[0]->transform().position(), (eng::Vec3{270, 480, 0}));
}

TEST_F(CurrencyFlyTest, EachCurrencyHasItsOwnTweenIdTiedToTheGroupsObject) {
    // The instance id of the group's object is part of the tween id, so two groups flying the same
    // currency don't share an id.
    const std::string suffix = std::to_string(group->gameObject().InstanceId());
    EXPECT_EQ(group->TweenId(CurrencyTypes::Coin), "EffectCoin" + suffix);
    EXPECT_EQ(group->TweenId(CurrencyTypes::Energy), "EffectEnergy" + suffix);
    EXPECT_EQ(group->TweenId(CurrencyTypes::Gem), "EffectGem" + suffix);
    EXPECT_EQ(group->TweenId(CurrencyTypes::FreezeBooster), "") << "no template, no id";
    group->ShowEffect(CurrencyTypes::Coin, 2, kFrom, kTo, {});
    EXPECT_TRUE(eng::TweenManager::Of(scene()).IsTweening(group->TweenId(CurrencyTypes::Coin)));
}

TEST_F(CurrencyFlyTest, ACurrencyWithoutIconTemplateLogsAndStillRunsItsCompletion) {
    int completed = 0;
    EventDispatcher::RaiseEvent(
        CurrencyEvents::CURRENCY_FLY,
        CurrencyEvents::CurrencyFlyData(CurrencyTypes::FreezeBooster, 1, nullptr, nullptr,
                                        eng::Delegate<void()>([&] { ++completed; })));
    // No frame is stepped before this check: the action runs inside the raise and doesn't wait for
    // a flight time.
    EXPECT_EQ(completed, 1) << "the flow that waits for the landing goes on";
    EXPECT_TRUE(logs.Contains(
        eng::LogLevel::Error,
        "EffectGroup: no icon template for currency FreezeBooster; the fly is skipped"));
    EXPECT_TRUE(group->Icons(CurrencyTypes::FreezeBooster).empty());
}

TEST_F(CurrencyFlyTest, AFlyBeforeTheGroupHasStartedLogsAndCompletes) {
    eng::GameObject& object = scene().CreateGameObject("Late");
    auto& late = object.AddComponent<EffectGroup>();
    // Copies the templates so that a missing one can't be the reason for the skip; no frame runs
    // after the component is added, so the group hasn't started.
    late.effectPrefabs = group->effectPrefabs;
    int completed = 0;
    late.ShowEffect(CurrencyTypes::Coin, 2, kFrom, kTo, [&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(late.Icons(CurrencyTypes::Coin).empty());
}

TEST_F(CurrencyFlyTest, ScreenElementsRaiseOnlyCoinFliesBetweenTheirTwoPoints) {
    std::vector<CurrencyEvents::CurrencyFlyData> raised;
    // An empty object whose address serves as the key for registering and later removing the
    // listener.
    struct Listener {
    } owner;
    EventDispatcher::RegisterListener<CurrencyEvents::CurrencyFlyData>(
        &owner, CurrencyEvents::CURRENCY_FLY,
        eng::Delegate<void(const CurrencyEvents::CurrencyFlyData&)>(
            [&](const CurrencyEvents::CurrencyFlyData& data) { raised.push_back(data); }));
    eng::GameObject& element = scene().CreateGameObject("Element");
    auto& effect = element.AddComponent<UICurrencyEffect>();
    eng::GameObject& start = scene().CreateGameObject("Start");
    eng::GameObject& end = scene().CreateGameObject("End");
    effect.startPos = eng::WeakRef<eng::Transform>(&start.transform());
    effect.goldEndPos = eng::WeakRef<eng::Transform>(&end.transform());

    // A currency other than coins raises no event and logs one error.
    effect.PlayEffect(CurrencyTypes::Gem, 5, {});
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(logs.Messages(eng::LogLevel::Error).size(), 1u);

    int completed = 0;
    // The fixture's group listens to the same event as the recorder above, so this raise also
    // starts a real fly, which runs the action after landing.
    effect.PlayEffect(CurrencyTypes::Coin, 7, [&] { ++completed; });
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].type, CurrencyTypes::Coin);
    EXPECT_EQ(raised[0].amount, 7);
    EXPECT_EQ(raised[0].startPos, &start.transform());
    EXPECT_EQ(raised[0].endPos, &end.transform());
    Frames(100);
    EXPECT_EQ(completed, 1) << "the group flew the coins and ran the action";
    // The listener refers to the local `raised`, while the dispatcher is static and outlives this
    // test, so it must be removed before returning.
    EventDispatcher::RemoveListenersOf(&owner);
}

// The coin fly on the silent audio backend: its sound starts once, when the first coin
// lands; other currencies fly in silence.
class CoinFlySoundTest : public EffectsTest {
  protected:
    // The base set-up comes first because it creates the scene and the group used below. The
    // shared audio tables are static, so they are reset here and again in TearDown.
    void SetUp() override {
        EffectsTest::SetUp();
        AudioModule::ResetSharedTables();
        ModuleDataSource::Set(dataSource);
        auto backend = std::make_unique<eng::SilentAudioBackend>();
        // The pointer is taken before the backend is moved into the audio system, which leaves
        // `backend` empty.
        silent = backend.get();
        scene().AddSystem<eng::AudioSystem>(std::move(backend));
        auto config = std::make_shared<AudioModuleConfig>();
        config->moduleName = AudioModule::kTypeName;
        config->tracks = {{"Audio.COIN_FLY", AudioType::Sound, "coins", ""}};
        scene().CreateGameObject("AudioModule").AddComponent<AudioModule>().Init(config);
        // Must equal the id in the track table above; that entry leads to "coins", the name under
        // which the backend counts starts.
        group->coinSoundId = "Audio.COIN_FLY";
        Frames(1);
    }
    void TearDown() override {
        AudioModule::ResetSharedTables();
        EffectsTest::TearDown();
    }

    // Owned by the audio system, so it is valid only while the scene's application lives.
    eng::SilentAudioBackend* silent = nullptr;
    std::shared_ptr<InMemoryModuleDataSource> dataSource =
        std::make_shared<InMemoryModuleDataSource>();
};

TEST_F(CoinFlySoundTest, ACoinFlyPlaysTheCoinsSoundWhenItsFirstIconLands) {
    group->ShowEffect(CurrencyTypes::Gem, 3, kFrom, kTo, {});
    Frames(100);
    EXPECT_EQ(silent->StartCount("coins"), 0);

    group->ShowEffect(CurrencyTypes::Coin, 5, kFrom, kTo, {});
    // The count is 0 at 0.6 s and 1 at 0.7 s, around the first landing. The fifth coin lands at
    // 0.15 + 0.1 + 0.5 = 0.75 s, so the check at 1 s shows that the later landings add no sound.
    Frames(60);  // 0.6 s: the first coin lands at 0.67 s
    EXPECT_EQ(silent->StartCount("coins"), 0);
    Frames(10);
    EXPECT_EQ(silent->StartCount("coins"), 1);
    Frames(30);
    EXPECT_EQ(silent->StartCount("coins"), 1);
}

}  // namespace
}  // namespace kyv::test
