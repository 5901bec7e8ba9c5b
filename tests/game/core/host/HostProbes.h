/*
 * Provides scene components that stand in for a host's controllers, groups, consent screen and
 * services hub, so a test can watch how the host drives them. The probes append a line per call to
 * a log the test owns; when several share one log, the order of its entries is the order of the
 * calls across objects. The consent stub holds its callback until the test releases it, which lets
 * the test look at the state in between. The hub stub enters itself in the controller registry
 * when it is located.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/core/host/ControllerInterfaces.h"
#include "game/core/host/Controllers.h"
#include "game/core/host/IConsentScreen.h"
#include "game/core/host/IServicesHub.h"

namespace KYV::testing {

using CallLog = std::vector<std::string>;

// A controller taking every role; each call writes "<tag>.<hook>" to the shared log.
class ProbeController : public eng::Component,
                        public IController,
                        public IEventListener,
                        public IEventAwake,
                        public IEventStart,
                        public IEventUpdate,
                        public IEventFixedUpdate,
                        public IEventLateUpdate,
                        public IEventPauseApp,
                        public IEventQuitApp {
  public:
    std::string tag;
    // Not owned, so the log must outlive the probe. While it is null every hook still runs but
    // records nothing.
    CallLog* log = nullptr;
    // When false, the three per-frame hooks stay silent, so a test that runs many frames can
    // compare the one-off calls alone.
    bool recordFrames = true;

    void LocateController() override { Write("locate"); }
    bool IsActive() override { return gameObject().activeSelf(); }
    // Only the presence of a parameter is recorded, not its content: with tag "a", event "go" logs
    // "a.event:go", or "a.event:go+param" when param is not null.
    void OnEventRaise(std::string_view gameEvent, const EventParam* param) override {
        Write("event:" + std::string(gameEvent) + (param != nullptr ? "+param" : ""));
    }
    void BehaviourAwake() override { Write("awake"); }
    void BehaviourStart() override { Write("start"); }
    void BehaviourUpdate(float) override {
        if (recordFrames) {
            Write("update");
        }
    }
    void BehaviourFixedUpdate(float) override {
        if (recordFrames) {
            Write("fixed");
        }
    }
    void BehaviourLateUpdate(float) override {
        if (recordFrames) {
            Write("late");
        }
    }
    void BehaviourPauseApp(bool isPause) override { Write(isPause ? "pause:true" : "pause:false"); }
    void BehaviourQuitApp() override { Write("quit"); }

  private:
    void Write(const std::string& what) {
        if (log != nullptr) {
            log->push_back(tag + "." + what);
        }
    }
};

// A group; records its discovery.
class ProbeGroup : public eng::Component, public IGroup {
  public:
    std::string tag;
    CallLog* log = nullptr;
    void LocateGroup() override {
        if (log != nullptr) {
            log->push_back(tag + ".group");
        }
    }
};

// A consent screen that keeps the callback until the test accepts.
class StubConsent : public eng::Component, public IConsentScreen {
  public:
    void StartGetConsent(const ServicesConfig* config, std::function<void()> onGetDone) override {
        // A repeated request is counted and replaces the configuration and callback of the earlier
        // one.
        ++calls;
        receivedConfig = config;
        pending = std::move(onGetDone);
    }
    void Accept() {
        // The callback is moved out and the member cleared before the call, so a callback that
        // requests consent again can store a new one without it being wiped afterwards. A second
        // Accept finds nothing pending and does nothing.
        auto done = std::move(pending);
        pending = nullptr;
        if (done) {
            done();
        }
    }
    int calls = 0;
    const ServicesConfig* receivedConfig = nullptr;
    std::function<void()> pending;
};

// A services hub that registers itself and hands out a configuration pointer.
class StubHub : public eng::Component, public IController, public IServicesHub {
  public:
    void LocateController() override { Controllers::Add<StubHub>(this); }
    const ServicesConfig* ServicesConfiguration() const override { return config; }
    // Not owned; stays null until the test sets it, and callers then receive null.
    const ServicesConfig* config = nullptr;
};

}  // namespace KYV::testing
