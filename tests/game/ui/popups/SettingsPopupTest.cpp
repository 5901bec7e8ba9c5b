/*
 * Checks the settings popup's service, restore and privacy buttons, the rule for which privacy
 * addresses may be opened, and the banner strip's size and visibility. The popup tests press a
 * button by calling its click handler, then read the effect from outside: log files on disk, a
 * raised event, recorded analytics or the list of opened addresses. The banner tests drive the
 * component directly and through the ads event.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/UrlOpener.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/AdsEvents.h"
#include "game/core/events/list/IAPEvents.h"
#include "game/services/ServicesConfig.h"
#include "game/services/ServicesController.h"
#include "game/services/hub/PrivacyAddress.h"
#include "game/ui/popups/settings/BannerAdsUI.h"
#include "game/ui/popups/settings/PopupSettings.h"
#include "tests/game/services/RecordingAnalyticsHub.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv::test {
namespace {

// The popup is handed neither controller, so both are put on the host object and located before
// the popup is created. The raw pointers refer to components owned by the scene inside app.
class SettingsPopupTest : public ProcessStateTest {
  protected:
    void SetUp() override {
        ProcessStateTest::SetUp();
        auto& host = app.scene().CreateGameObject("Host");
        hub = &host.AddComponent<KYV::ServicesController>();
        hub->config = std::make_shared<KYV::ServicesConfig>();
        hub->LocateController();
        // Stands in for the system's opener: it notes the address and reports success, so no
        // browser starts and a test can compare exactly what would have been opened.
        hub->openUrl = [this](const std::string& address) {
            opened.push_back(address);
            return true;
        };
        analytics = &host.AddComponent<KYV::test::RecordingAnalyticsHub>();
        analytics->LocateController();
        popup = &app.scene()
                     .CreateGameObjectWith<eng::RectTransform>("Settings")
                     .AddComponent<PopupSettings>();
    }

    eng::Application app;
    KYV::ServicesController* hub = nullptr;
    KYV::test::RecordingAnalyticsHub* analytics = nullptr;
    PopupSettings* popup = nullptr;
    std::vector<std::string> opened;
};

TEST_F(SettingsPopupTest, ServiceButtonWritesTheSupportLogFiles) {
    popup->OnClickService();
    ASSERT_FALSE(hub->LogFilePath().empty());
    EXPECT_TRUE(std::filesystem::exists(hub->LogFilePath()));
    EXPECT_TRUE(std::filesystem::exists(hub->LogFileNonEncrPath()));
}

TEST_F(SettingsPopupTest, RestoreRaisesTheRestoreEventThenReportsTheClick) {
    std::vector<std::string> order;
    EventDispatcher::RegisterListener(this, EventList::IAP::RESTORE_PURCHASE,
                                      EventDispatcher::Callback([&] {
                                          order.push_back("restore");
                                          // Runs while the event is being raised; an empty
                                          // analytics list at this moment proves that the click is
                                          // reported after the restore request, not before.
                                          EXPECT_TRUE(analytics->Events().empty());
                                      }));
    popup->OnClickRestore();
    EXPECT_EQ(order, std::vector<std::string>{"restore"});
    ASSERT_EQ(analytics->Events().size(), 1u);
    EXPECT_EQ(analytics->Events()[0].eventName, "click_btn");
    // The listener captures the local list by reference, so it has to be removed before the test
    // body returns.
    EventDispatcher::RemoveListenersOf(this);
}

TEST_F(SettingsPopupTest, PrivacyOpensOnlyAnHttpsAddressOfTheConfiguration) {
    popup->OnClickPrivacy();  // no address configured: nothing opens
    EXPECT_TRUE(opened.empty());
    // Each entry breaks the rule in its own way: another scheme (http, file, javascript), no host
    // at all, a blank inside, an empty host before the slash, or text in front of the scheme. The
    // list of opened addresses is never cleared, so the one check after the loop covers all seven.
    for (const char* refused :
         {"http://example.org/privacy", "file:///etc/passwd", "https://", "https://a b",
          "javascript:alert(1)", "https:///local", "--new-window https://x.org"}) {
        hub->config->privacyPolicyUrl = refused;
        popup->OnClickPrivacy();
    }
    EXPECT_TRUE(opened.empty());
    hub->config->privacyPolicyUrl = "https://mergejar.example/privacy";
    popup->OnClickPrivacy();
    EXPECT_EQ(opened, std::vector<std::string>{"https://mergejar.example/privacy"});
}

TEST(PrivacyAddressTest, OnlyHttpsWithAHostAndNoBlanks) {
    EXPECT_TRUE(KYV::IsOpenablePrivacyAddress("https://mergejar.example/privacy?x=1"));
    // The scheme is matched in lower case only, so an upper-case HTTPS is refused although URLs
    // treat schemes as case-insensitive. The next lines show that a line break counts as a blank
    // and that an @ directly after the slashes is refused.
    EXPECT_FALSE(KYV::IsOpenablePrivacyAddress("HTTPS://mergejar.example"));
    EXPECT_FALSE(KYV::IsOpenablePrivacyAddress("https://x.org\n--flag"));
    EXPECT_FALSE(KYV::IsOpenablePrivacyAddress("https://@evil"));
    EXPECT_FALSE(KYV::IsOpenablePrivacyAddress(""));
}

TEST(UrlOpenerTest, WithoutAPlatformHandlerNothingOpens) {
    // The opener is set for the whole process; emptying it here keeps the result independent of
    // what ran earlier.
    eng::SetUrlOpener({});
    EXPECT_FALSE(eng::OpenUrl("https://mergejar.example"));
}

class BannerAdsUITest : public ProcessStateTest {
  protected:
    void SetUp() override {
        ProcessStateTest::SetUp();
        eng::GameObject& object = app.scene().CreateGameObjectWith<eng::RectTransform>("Banner");
        // The cast holds because the object was created with a RectTransform as its transform.
        rect = static_cast<eng::RectTransform*>(&object.transform());
        rect->SetSizeDelta({1080, 150});
        image = &object.AddComponent<eng::Image>();
        layout = &object.AddComponent<eng::LayoutElement>();
        banner = &object.AddComponent<BannerAdsUI>();
        banner->ForceInitAwake({});
    }
    eng::Application app;
    eng::RectTransform* rect = nullptr;
    eng::Image* image = nullptr;
    eng::LayoutElement* layout = nullptr;
    BannerAdsUI* banner = nullptr;
};

TEST_F(BannerAdsUITest, SizeIsClampedToTheBannerRange) {
    struct Case {
        float asked;
        float set;
    };
    // Heights are kept within 100 to 400: 50 becomes 100, 1000 becomes 400, and both limits pass
    // unchanged. 0.0f / 0.0f gives NaN, which compares false with every number and could slip
    // through a plain clamp; it must end up at the lower limit.
    for (const Case& c : {Case{50, 100}, Case{100, 100}, Case{250, 250}, Case{400, 400},
                          Case{1000, 400}, Case{-5, 100}, Case{0.0f / 0.0f, 100}}) {
        SCOPED_TRACE(c.asked);
        banner->SetSize(c.asked);
        EXPECT_FLOAT_EQ(rect->sizeDelta().y, c.set);
        EXPECT_FLOAT_EQ(rect->sizeDelta().x, 1080.0f) << "width unchanged";
        EXPECT_FLOAT_EQ(layout->minHeight(), c.set);
    }
}

TEST_F(BannerAdsUITest, FollowsTheBannerStateWithObjectAndImage) {
    EventDispatcher::RaiseEvent(this, EventList::Ads::ON_BANNER_STATE_CHANGED, false);
    EXPECT_FALSE(banner->gameObject().activeSelf());
    EXPECT_FALSE(image->enabled());
    // The banner object is inactive by now, so it must keep listening while switched off, or it
    // could never come back.
    EventDispatcher::RaiseEvent(this, EventList::Ads::ON_BANNER_STATE_CHANGED, true);
    EXPECT_TRUE(banner->gameObject().activeSelf());
    EXPECT_TRUE(image->enabled());
}

}  // namespace
}  // namespace kyv::test
