/*
 * Checks the placeholder services, the support log and the redaction of identifiers. The
 * advertisement placeholder queues its answers on a main-thread dispatcher, so its test drains
 * that queue before looking, while the set-up and consent services answer inside the call. The
 * consent test writes through one set of data services and reads the file back through another.
 * The log is shared by the whole process, so each log test clears it before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/MainThreadDispatcher.h"
#include "game/persistence/save/SaveLog.h"
#include "game/services/hub/RedactedId.h"
#include "game/services/hub/SetUpAnalyticsServiceModule.h"
#include "game/services/placeholders/AdsMock.h"
#include "game/services/placeholders/ConsentMock.h"
#include "game/services/placeholders/SetUpSdkMock.h"
#include "tests/game/persistence/PersistenceTestSupport.h"

namespace KYV::test {
namespace {

TEST(PlaceholderServicesTest, TheAdvertisementPlaceholderAnswersEveryKindInTheNextDrain) {
    eng::MainThreadDispatcher mainThread;
    AdsMock ads(false, mainThread);
    std::vector<std::string> answers;
    for (AdsEnum kind :
         {AdsEnum::BANNER_TOP, AdsEnum::BANNER_BOTTOM, AdsEnum::INTERSTITIAL, AdsEnum::REWARD}) {
        EXPECT_FALSE(ads.IsLoaded(kind));
        ads.Load(kind, [&answers](const AdsEventArgs& args) {
            answers.push_back(args.isSuccess ? "loaded" : "failed");
        });
    }
    // Nothing was loaded, yet the show still earns the reward: this placeholder does not make Show
    // depend on IsLoaded.
    ads.Show(AdsEnum::REWARD, [&answers](const AdsEventArgs& args) {
        answers.push_back(args.isSuccess && !args.isSkip ? "earned" : "not earned");
    });
    // A load without a callback must be harmless: it adds no sixth answer and the drain does not
    // fail on it.
    ads.Load(AdsEnum::REWARD, nullptr);
    EXPECT_TRUE(answers.empty());
    mainThread.Drain();
    // Answers come out in the order of the requests: four failed loads, since the placeholder was
    // built with false, then the reward.
    EXPECT_EQ(answers,
              (std::vector<std::string>{"failed", "failed", "failed", "failed", "earned"}));

    AdsMock loaded(true, mainThread);
    EXPECT_TRUE(loaded.IsLoaded(AdsEnum::INTERSTITIAL));
    EXPECT_EQ(loaded.GetInfo(AdsEnum::REWARD), "AdsMock");
    eng::Screen::SetDpi(480.0f);
    // At 480 dots per inch one density-independent pixel is 480 / 160 = 3 pixels, so 150 pixels
    // correspond to a banner 50 units high.
    EXPECT_FLOAT_EQ(loaded.GetBannerHeight(), 150.0f);
}

TEST(PlaceholderServicesTest, SdkSetUps) {
    SetUpSdkMock mock;
    std::vector<bool> answers;
    mock.Init([&answers](bool ready) { answers.push_back(ready); });
    mock.Init(nullptr);
    // One answer from two calls: the first Init reports false before it returns, and the second
    // has no callback to tell.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(mock.GetState(), SdkState::FailInit);

    SetUpAnalyticsServiceModule analytics;
    analytics.Init([&answers](bool ready) { answers.push_back(ready); });
    analytics.Init([&answers](bool ready) { answers.push_back(ready); });
    // The leading false is still the mock's answer. Both analytics calls report true, so a
    // repeated Init answers its own caller again instead of staying silent.
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(analytics.IsReady());

    // The function given here returns a text naming a problem, and that makes the set-up fail on
    // the first call and on the repeated one.
    SetUpAnalyticsServiceModule failing([] { return std::string("missing"); });
    answers.clear();
    failing.Init([&answers](bool ready) { answers.push_back(ready); });
    failing.Init([&answers](bool ready) { answers.push_back(ready); });
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_EQ(failing.GetState(), SdkState::FailInit);
}

TEST(PlaceholderServicesTest, ConsentIsPresentOnceTheKeyIsStoredWhateverItsValue) {
    eng::test::TempFolder folder("mj-consent");
    DataServices services(folder / "preferences.sqlite", TestSecureSettings());
    ConsentMock consent(services.DataNormal());
    std::vector<bool> answers;
    consent.CheckConsent([&answers](bool present) { answers.push_back(present); });
    // Zero is stored on purpose: CheckConsent then reports true, so it looks for the key and not
    // at its value.
    services.DataNormal().SetInt(ConsentMock::IS_ACCEPT_CONSENT, 0);
    consent.CheckConsent([&answers](bool present) { answers.push_back(present); });
    consent.CheckConsent(nullptr);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    consent.SetAcceptConsent();
    // The write must reach the file before a second reader opens it; without the wait the reader
    // could miss the new value.
    services.Store().WaitForSaves();
    DataServices reader(folder / "preferences.sqlite", TestSecureSettings());
    // The fallback of -1 tells a missing key from the stored 0, so a result of 1 proves that
    // SetAcceptConsent replaced the earlier value.
    EXPECT_EQ(reader.DataNormal().GetInt(ConsentMock::IS_ACCEPT_CONSENT, -1), 1);
}

TEST(SupportLogTest, TheLogIsARingBoundedByBytesThatDropsTheOldest) {
    SaveLog::Clear();
    // Each message below is 10 bytes with its other texts empty, so three fill the 30 bytes and
    // the fourth pushes out the run of a's.
    SaveLog::SetMaxBytes(30);
    for (const char* message : {"aaaaaaaaaa", "bbbbbbbbbb", "cccccccccc", "dddddddddd"}) {
        SaveLog::AddLog({message, "", Logs::kLog, ""});
    }
    std::vector<Logs> kept = SaveLog::GetLog();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept.front().condition, "bbbbbbbbbb");
    EXPECT_EQ(SaveLog::Bytes(), 30u);
    // A message larger than the whole ring stays alone: the newest message is never lost.
    SaveLog::AddLog({std::string(40, 'x'), "", Logs::kError, ""});
    kept = SaveLog::GetLog();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.front().condition.size(), 40u);
    SaveLog::Clear();
    EXPECT_EQ(SaveLog::Count(), 0u);
}

TEST(SupportLogTest, MessagesFromSeveralThreadsAreAllKept) {
    SaveLog::Clear();
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([] {
            for (int i = 0; i < 500; ++i) {
                SaveLog::AddLog({"worker message", "", Logs::kWarning, "now"});
            }
        });
    }
    for (std::thread& writer : writers) {
        // All writers must have finished before the counters are read, and a std::thread destroyed
        // while joinable would end the process.
        writer.join();
    }
    EXPECT_EQ(SaveLog::Count(), 2000u);
    // An entry counts 17 bytes: 14 for "worker message" and 3 for "now". Four threads of 500
    // messages make the 2000 entries.
    EXPECT_EQ(SaveLog::Bytes(), 2000u * 17u);
    SaveLog::Clear();
}

TEST(RedactedIdTest, IdentifiersAppearOnlyAsFingerprints) {
    const std::string id = "38400000-8cf0-11bd-b23e-10b96e40000d";
    const std::string shown = RedactedId(id);
    EXPECT_EQ(shown.find("38400000"), std::string::npos);
    EXPECT_EQ(shown, RedactedId(id));
    // Only the last digit differs, so the fingerprint must depend on the whole identifier; the
    // line before shows that it is also repeatable.
    EXPECT_NE(shown, RedactedId("38400000-8cf0-11bd-b23e-10b96e40000e"));
    EXPECT_EQ(RedactedId(""), "(none)");
}

}  // namespace
}  // namespace KYV::test
