/*
 * Checks how stored preferences, the mediation SDK's notice and the consent form decide whether
 * the game asks the player, and what consent its services start with. Scripted doubles play both
 * outside services, and a recording back-end keeps the outcomes handed to it. A test sets its
 * scripts and preferences first and then calls StartGame(), which wires them in before the
 * services wake. End() closes a launch, and what was stored is there for the next launch of the
 * same test. Time-outs are crossed by counting frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/ui/Button.h"
#include "game/core/events/list/ServiceEvents.h"
#include "game/services/analytics/AttributionAnalyticModule.h"
#include "game/services/consent/AdConsentModule.h"
#include "game/services/consent/ConsentController.h"
#include "game/services/hub/contracts/IConsentReceiver.h"
#include "game/services/placeholders/SocialAppEventsMock.h"
#include "tests/game/services/HubFixture.h"

namespace KYV::test {
namespace {

using kyv::EventList;

// The mediation SDK's consent notice: answers at once with `state`, or, when `state` is
// empty, only when the test calls Answer().
class ScriptedDialogSdk : public IConsentDialogSdk {
  public:
    // The callback is stored before any answer, because Answer() reaches the caller only through
    // subscriber.
    void Start(const std::string& sdkKey,
               std::function<void(ConsentDialogState)> onInitialised) override {
        keys.push_back(sdkKey);
        subscriber = std::move(onInitialised);
        if (state) {
            Answer(*state);
        }
    }
    void Unsubscribe() override { subscriber = nullptr; }
    // Calls a copy of the subscriber: the callback may call Unsubscribe() while it runs, and
    // clearing the std::function being executed would destroy its captures under it. After
    // Unsubscribe() an answer goes nowhere, so a late one does no harm.
    void Answer(ConsentDialogState answer) {
        std::function<void(ConsentDialogState)> taken = subscriber;
        if (taken) {
            taken(answer);
        }
    }
    std::optional<ConsentDialogState> state;
    // One entry for each Start(), so an empty list proves the SDK was not asked.
    std::vector<std::string> keys;
    std::function<void(ConsentDialogState)> subscriber;
};

// The consent-form service as a script: each answer, and whether it comes at all.
class ScriptedForm : public IConsentFormService {
  public:
    // Keeps the request even when no answer follows. An empty infoError means success; with
    // answersInfo false the callback is dropped, and only the caller's own time-out can end the
    // wait.
    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                  ErrorCallback onUpdated) override {
        asked = parameters;
        if (answersInfo) {
            onUpdated(infoError);
        }
    }
    bool IsConsentFormAvailable() const override { return available; }
    ConsentStatus GetConsentStatus() const override { return status; }
    void LoadForm(ErrorCallback onLoaded) override { onLoaded(loadError); }
    // Only a show error calls onDismissed. Otherwise the callback is dropped, so the code under
    // test can learn the player's answer only from GetConsentStatus().
    void ShowForm(ErrorCallback onDismissed) override {
        ++shows;
        if (showError) {
            onDismissed(showError);
        }
        // Otherwise the form stays on screen until the player answers (the test sets the
        // status).
    }

    bool answersInfo = true;
    std::optional<std::string> infoError;
    bool available = false;
    ConsentStatus status = ConsentStatus::Unknown;
    std::optional<std::string> loadError;
    std::optional<std::string> showError;
    std::optional<ConsentRequestParameters> asked;
    int shows = 0;
};

// A back-end that keeps the consent outcomes it is handed.
class ConsentAwareBackEnd : public IAnalyticEvent, public IConsentReceiver {
  public:
    void Init() override {}
    void Init(const AttributionEventConfig*) override {}
    void PushCachedEvents() override {}
    void PushEvent(const std::string&, float, const AnalyticParams*) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    bool IsDisable() const override { return false; }
    void SetIsDisable(bool) override {}
    void ApplyConsent(const ConsentOutcome& outcome) override { outcomes.push_back(outcome); }
    std::vector<ConsentOutcome> outcomes;
};

// Starts the game with scripted consent services, as often as a test needs. withPanel, prepare and
// formScript stay set between launches, so a test must replace what should differ; sdk too is kept
// until the test replaces it.
class ConsentTest : public HubFixture {
  protected:
    void SetUp() override {
        HubFixture::SetUp();
        // At 60 frames a second, 2 s is 120 frames: the time-out tests look after 110 frames (1.83
        // s) and after 122 (2.03 s).
        config->consentCheckTimeout = 2.0f;
        config->consentFormTimeout = 2.0f;
        AdsConfig mediation;
        // The spaces are there to be trimmed: the SDK is expected to receive "mediation-key". Both
        // platforms get the same key, so the result does not depend on which one is read.
        mediation.android.appID = " mediation-key ";
        mediation.ios.appID = " mediation-key ";
        config->MediationConfig = mediation;
        // Runs during Launch(), not here, and reads the members through this at that moment. So a
        // test can still set prepare and withPanel after SetUp(), and form and backEnd must exist
        // before Launch().
        beforeWake = [this](ServicesController& services) {
            services.SetConsentFormService(form);
            services.AddAnalyticsBackEnd(backEnd);
            if (prepare) {
                prepare(services.DataNormal());
            }
            if (withPanel) {
                AddConsentScreen();
            }
        };
    }
    // Creates the form and the back-end anew, so shows, asked and outcomes cover one launch only.
    // The script runs before Launch(), since the form may be asked during the launch itself.
    void StartGame() {
        form = std::make_shared<ScriptedForm>();
        backEnd = std::make_shared<ConsentAwareBackEnd>();
        if (formScript) {
            formScript(*form);
        }
        Launch();
    }
    // Builds a bare consent screen and wires the controller's references by hand. The controller
    // receives the sdk pointer of this moment, so a test must replace sdk before StartGame().
    void AddConsentScreen() {
        eng::Scene& scene = app->scene();
        eng::GameObject& root = scene.CreateGameObject("Consent");
        screen = &root.AddComponent<ConsentController>();
        eng::GameObject& canvas = scene.CreateGameObject("CanvasConsent", &root.transform());
        eng::GameObject& spinner = scene.CreateGameObject("Loading", &canvas.transform());
        eng::GameObject& panel = scene.CreateGameObject("PanelConsent", &canvas.transform());
        accept =
            &scene.CreateGameObject("BtnAccept", &panel.transform()).AddComponent<eng::Button>();
        screen->canvasConsent = eng::WeakRef<eng::GameObject>(&canvas);
        screen->loadingObj = eng::WeakRef<eng::GameObject>(&spinner);
        screen->panelConsent = eng::WeakRef<eng::GameObject>(&panel);
        screen->btnAccept = eng::WeakRef<eng::Button>(accept);
        screen->dialogSdk = sdk;
    }

    eng::LogCapture logs;
    bool withPanel = false;
    std::function<void(IDataService&)> prepare;
    std::function<void(ScriptedForm&)> formScript;
    std::shared_ptr<ScriptedForm> form;
    std::shared_ptr<ConsentAwareBackEnd> backEnd;
    std::shared_ptr<ScriptedDialogSdk> sdk = std::make_shared<ScriptedDialogSdk>();
    ConsentController* screen = nullptr;
    eng::Button* accept = nullptr;
};

// The key's presence counts, not its value: a text that is no number is accepted as well. The SDK
// is scripted to answer Applies, which would bring up the panel, so a hidden panel shows that the
// stored acceptance decided.
TEST_F(ConsentTest, AStoredAcceptanceWakesTheGameWithoutThePanelOrTheSdk) {
    withPanel = true;
    prepare = [](IDataService& prefs) { prefs.SetString("IS_ACCEPT_CONSENT", "any value"); };
    sdk->state = ConsentDialogState::Applies;
    StartGame();
    EXPECT_TRUE(sdk->keys.empty());
    EXPECT_FALSE(screen->IsWaiting());
    EXPECT_FALSE(screen->IsPanelShown());
    EXPECT_TRUE(hub->IsServicesSetUp());
}

// DoesNotApply stores the acceptance and starts the services with no question. Applies and Unknown
// both show the panel, so an unclear answer is treated like a duty to ask.
TEST_F(ConsentTest, TheConsentDialogStateDecidesWhetherThePanelAsks) {
    struct Case {
        ConsentDialogState state;
        bool panel;
    };
    for (const Case c :
         {Case{ConsentDialogState::DoesNotApply, false}, Case{ConsentDialogState::Applies, true},
          Case{ConsentDialogState::Unknown, true}}) {
        const int state = static_cast<int>(c.state);
        withPanel = true;
        // Each case starts from a store without acceptance.
        prepare = [](IDataService& prefs) { prefs.DeleteKey("IS_ACCEPT_CONSENT"); };
        sdk = std::make_shared<ScriptedDialogSdk>();
        sdk->state = c.state;
        StartGame();
        EXPECT_EQ(sdk->keys, std::vector<std::string>{"mediation-key"}) << state;
        EXPECT_EQ(screen->IsPanelShown(), c.panel) << state;
        EXPECT_EQ(hub->IsServicesSetUp(), !c.panel) << state;
        EXPECT_EQ(hub->DataNormal().HasKey("IS_ACCEPT_CONSENT"), !c.panel) << state;
        if (c.panel) {
            Frames(5);
            EXPECT_FALSE(hub->IsServicesSetUp()) << "the game waits for the player";
            accept->onClick().Invoke();
            EXPECT_TRUE(hub->IsServicesSetUp());
            EXPECT_EQ(hub->DataNormal().GetInt("IS_ACCEPT_CONSENT", 0), 1);
        }
        End();
    }
}

// The SDK would answer DoesNotApply and let the game start unasked, so a visible panel proves it
// had no say. A key of blanks counts as missing.
TEST_F(ConsentTest, AMissingMediationKeyOrAWithdrawalAsksWithoutTheSdk) {
    withPanel = true;
    sdk->state = ConsentDialogState::DoesNotApply;
    config->MediationConfig->ios.appID = "  ";
    config->MediationConfig->android.appID = "  ";
    StartGame();
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Error,
                              "Mediation app id is missing: consent cannot be looked up"));
    EXPECT_TRUE(sdk->keys.empty());
    EXPECT_TRUE(screen->IsPanelShown());
    End();

    // The key is valid again, so only the withdrawal mark can keep the SDK out. The first launch's
    // panel was not answered, so it left no acceptance.
    config->MediationConfig->ios.appID = "mediation-key";
    config->MediationConfig->android.appID = "mediation-key";
    prepare = [](IDataService& prefs) { prefs.SetInt(AdConsentModule::CONSENT_WITHDRAWN, 1); };
    StartGame();
    EXPECT_TRUE(sdk->keys.empty());
    EXPECT_TRUE(screen->IsPanelShown()) << "consent the player withdrew is asked for again";
    accept->onClick().Invoke();
    EXPECT_FALSE(hub->DataNormal().HasKey(AdConsentModule::CONSENT_WITHDRAWN));
}

// sdk->state stays empty, so Start() keeps the callback and gives no answer. The panel may appear
// only once the 2 s limit has passed.
TEST_F(ConsentTest, ACheckThatNeverAnswersTimesOutIntoThePanel) {
    withPanel = true;
    StartGame();  // the SDK never reports itself initialised
    EXPECT_EQ(sdk->keys.size(), 1u);
    Frames(110);  // 1.83 s of real time
    EXPECT_FALSE(screen->IsPanelShown());
    Frames(12);
    EXPECT_TRUE(screen->IsPanelShown());
    EXPECT_TRUE(
        logs.Contains(eng::LogLevel::Error, "Consent check did not answer in 2 s: the panel asks"));
    sdk->Answer(ConsentDialogState::DoesNotApply);  // too late: nothing changes
    EXPECT_FALSE(hub->IsServicesSetUp());
    EXPECT_FALSE(hub->DataNormal().HasKey("IS_ACCEPT_CONSENT"));
    accept->onClick().Invoke();
    EXPECT_TRUE(hub->IsServicesSetUp());
}

// Runs without the consent screen, so only the form decides. Each script answers at once, and the
// wait has to be over when StartGame() returns.
TEST_F(ConsentTest, EveryPathOfTheConsentFormEndsTheWait) {
    struct Case {
        const char* path;
        std::function<void(ScriptedForm&)> script;
        bool granted;
        const char* error;
    };
    // Only NotRequired and Obtained give consent. An information error leaves the status Unknown,
    // and a load or show error leaves it Required; these end as a refusal, so a failure does not
    // count as a yes.
    const Case cases[] = {
        {"information error", [](ScriptedForm& f) { f.infoError = "offline"; }, false,
         "Consent information: offline"},
        {"no form, not required", [](ScriptedForm& f) { f.status = ConsentStatus::NotRequired; },
         true, nullptr},
        {"form, obtained already",
         [](ScriptedForm& f) {
             f.available = true;
             f.status = ConsentStatus::Obtained;
         },
         true, nullptr},
        {"form load error",
         [](ScriptedForm& f) {
             f.available = true;
             f.status = ConsentStatus::Required;
             f.loadError = "no fill";
         },
         false, "Consent form load: no fill"},
        {"form show error",
         [](ScriptedForm& f) {
             f.available = true;
             f.status = ConsentStatus::Required;
             f.showError = "dismissed";
         },
         false, "Consent form show: dismissed"},
    };
    for (const Case& c : cases) {
        formScript = c.script;
        StartGame();
        EXPECT_TRUE(hub->IsConsentSettled()) << c.path;
        EXPECT_EQ(hub->Consent(), c.granted ? ConsentOutcome::Granted() : ConsentOutcome::Refused())
            << c.path;
        ASSERT_FALSE(backEnd->outcomes.empty()) << c.path;
        EXPECT_EQ(backEnd->outcomes.back(), hub->Consent()) << c.path;
        EXPECT_EQ(hub->Ads()->IsAcceptGDPR(), c.granted) << c.path;
        // One log capture serves all the cases, but each error text is different, so an earlier
        // case cannot satisfy a later check.
        if (c.error != nullptr) {
            EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, c.error)) << c.path;
        }
        EXPECT_EQ(hub->QueuedInitEvents().back(), EventList::Service::INIT_AD_DONE) << c.path;
        End();
    }
}

// The form is shown and left open. 30 frames are half a second, inside the 2 s limit, so this
// tests the waiting and not the time-out.
TEST_F(ConsentTest, ARequiredFormHoldsTheServicesUntilThePlayerAnswers) {
    formScript = [](ScriptedForm& f) {
        f.available = true;
        f.status = ConsentStatus::Required;
    };
    StartGame();
    EXPECT_EQ(form->shows, 1);
    Frames(30);
    EXPECT_TRUE(hub->IsWaitingConsent());
    EXPECT_TRUE(probe->Named(EventList::Service::INIT_AD_DONE).empty());
    EXPECT_FALSE(hub->Ads()->IsAcceptGDPR());
    // The player's answer is only a changed status, with no callback. One frame must be enough to
    // notice it, so the status has to be read again during the wait.
    form->status = ConsentStatus::Obtained;
    Frames(1);
    EXPECT_FALSE(hub->IsWaitingConsent());
    EXPECT_EQ(probe->Named(EventList::Service::INIT_AD_DONE).size(), 1u);
    EXPECT_EQ(hub->Consent(), ConsentOutcome::Granted());
}

// The form service takes the request and stays silent, so nothing but the time limit can end the
// wait. The services then start once, with consent refused.
TEST_F(ConsentTest, AFormThatNeverAnswersTimesOutAndTheServicesStartRefused) {
    formScript = [](ScriptedForm& f) { f.answersInfo = false; };
    StartGame();
    Frames(110);
    EXPECT_TRUE(hub->IsWaitingConsent());
    Frames(12);
    EXPECT_FALSE(hub->IsWaitingConsent());
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Error,
                              "Consent form did not settle in 2 s: the services start without it"));
    EXPECT_EQ(probe->Named(EventList::Service::INIT_AD_DONE).size(), 1u);
    EXPECT_EQ(hub->Consent(), ConsentOutcome::Refused());
    EXPECT_FALSE(logs.Contains("Attribution third-party sharing enabled"))
        << "a refused consent starts the attribution service without sharing";
}

TEST_F(ConsentTest, ATestDeviceAsksTheFormInTestModeForTheEea) {
    prepare = [](IDataService& prefs) { prefs.SetString("CMP_DEVICE_HASHED_ID", "ab12cd"); };
    StartGame();
    ASSERT_TRUE(form->asked.has_value());
    EXPECT_FALSE(form->asked->tagForUnderAgeOfConsent);
    ASSERT_TRUE(form->asked->debugSettings.has_value());
    EXPECT_EQ(form->asked->debugSettings->geography, DebugGeography::EEA);
    EXPECT_EQ(form->asked->debugSettings->testDeviceHashedIds, std::vector<std::string>{"ab12cd"});
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning, "CMP Test Id:ab12cd"));
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning, "Enable CMP Test"));
    End();

    // A blank id counts as none. It overwrites the id stored for the first launch.
    prepare = [](IDataService& prefs) { prefs.SetString("CMP_DEVICE_HASHED_ID", " "); };
    StartGame();
    EXPECT_FALSE(form->asked->debugSettings.has_value());
}

// In the first launch DoesNotApply stores an acceptance without a question, and the form's
// NotRequired grants consent. The withdrawal must then reach the attribution service, the back-end
// and the ads at once, without another frame.
TEST_F(ConsentTest, WithdrawingRefusesEveryServiceAtOnceAndTheNextLaunchAsksAgain) {
    withPanel = true;
    sdk->state = ConsentDialogState::DoesNotApply;
    formScript = [](ScriptedForm& f) { f.status = ConsentStatus::NotRequired; };
    StartGame();
    ASSERT_TRUE(hub->HasStoredConsent());
    EXPECT_EQ(hub->Consent(), ConsentOutcome::Granted());
    EXPECT_TRUE(logs.Contains("Attribution third-party sharing enabled"));
    EXPECT_FALSE(logs.Contains("Attribution third-party sharing disabled"));
    hub->WithdrawConsent();
    EXPECT_TRUE(logs.Contains("Attribution third-party sharing disabled"));
    EXPECT_FALSE(hub->HasStoredConsent());
    EXPECT_EQ(hub->Consent(), ConsentOutcome::Refused());
    EXPECT_EQ(backEnd->outcomes.back(), ConsentOutcome::Refused());
    EXPECT_FALSE(hub->Ads()->IsAcceptGDPR());
    End();

    EXPECT_EQ(StoredPlainInt("IS_ACCEPT_CONSENT"), -1);
    EXPECT_EQ(StoredPlainInt(AdConsentModule::CONSENT_WITHDRAWN), 1);
    // The same answer started the game silently the first time; now the withdrawal mark outweighs
    // it and the panel is shown.
    sdk = std::make_shared<ScriptedDialogSdk>();
    sdk->state = ConsentDialogState::DoesNotApply;
    StartGame();
    EXPECT_TRUE(screen->IsPanelShown()) << "no silent acceptance after a withdrawal";
    EXPECT_FALSE(hub->IsServicesSetUp());
}

TEST(AttributionConsentTest, SharingFollowsTheConsentAtTheStartAndAfter) {
    eng::test::TempFolder folder{"mj-attribution"};
    DataServices stores(folder / "preferences.sqlite", TestSecureSettings());
    struct Case {
        ConsentOutcome atStart;
        bool sharingAtStart;
    };
    for (const Case& c :
         {Case{ConsentOutcome::Granted(), true}, Case{ConsentOutcome::Refused(), false}}) {
        auto service = std::make_shared<AttributionServiceMock>();
        AttributionAnalyticModule module(service);
        // A consent handed before the start changes nothing: the start reads it.
        module.ApplyConsent(ConsentOutcome::Granted());
        // The early Granted must be dropped, not saved up: in the Refused case sharing has to be
        // off after the start as well.
        EXPECT_FALSE(service->Sharing());
        module.InitAttribution("token", "", stores.DataNormal(), c.atStart);
        EXPECT_EQ(service->Sharing(), c.sharingAtStart);
        module.ApplyConsent(ConsentOutcome::Refused());
        EXPECT_FALSE(service->Sharing()) << "a withdrawal switches sharing off";
        module.ApplyConsent(ConsentOutcome::Granted());
        EXPECT_TRUE(service->Sharing());
    }
}

}  // namespace
}  // namespace KYV::test
