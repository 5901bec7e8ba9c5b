/*
 * Checks how the A/B test controller ends its wait for the remote configuration, either through a
 * loading report or through the loading popup closing by itself. BehaviourStart hands the UI
 * module an on-hidden action, and a report then dismisses the popup, which runs that action. The
 * module registry and the controller table are process-wide, so the fixture empties both around
 * each test.
 */
#include "game/services/RemoteAbTestController.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "game/core/events/list/ServiceEvents.h"
#include "game/core/host/Controllers.h"
#include "game/core/modules/BaseModule.h"
#include "game/core/modules/BaseModuleConfig.h"
#include "game/core/modules/ILoadingPopupHost.h"
#include "game/core/modules/ModuleProvider.h"

namespace KYV::test {
namespace {

// A UI module of its own class: the controller must reach it through the popup role alone.
class OtherUIModule : public kyv::BaseModule, public kyv::ILoadingPopupHost {
  public:
    int shows = 0;
    int dismissals = 0;
    bool hasPopup = true;
    std::function<void()> onHidden;

    void ShowLoadingPopup() override { ++shows; }
    // Runs the on-hidden action inside the dismissal, so the controller is re-entered while it is
    // still handling the report. The action is kept, and a second dismissal would run it again and
    // raise the count.
    void DismissLoadingPopup() override {
        ++dismissals;
        if (onHidden) {
            onHidden();
        }
    }
    bool SetLoadingPopupOnHidden(std::function<void()> action) override {
        if (!hasPopup) {
            return false;
        }
        onHidden = std::move(action);
        return true;
    }
};

class RemoteAbTestControllerTest : public ::testing::Test {
  protected:
    RemoteAbTestControllerTest() {
        // Entries left by an earlier test would point at destroyed components, so both tables are
        // emptied before the new module and controller are made.
        kyv::ModuleProvider::ClearRegistry();
        Controllers::Clear();
        eng::GameObject& moduleObject = app.scene().CreateGameObject("_KYV.UIModule");
        ui = &moduleObject.AddComponent<OtherUIModule>();
        auto config = std::make_shared<kyv::BaseModuleConfig>();
        config->moduleName = "_KYV.UIModule";
        ui->Init(config);
        controller = &app.scene()
                          .CreateGameObject("RemoteAbTestController")
                          .AddComponent<RemoteAbTestController>();
    }
    // The body runs before the members are destroyed, so the tables are emptied while `app` still
    // owns live components.
    ~RemoteAbTestControllerTest() override {
        kyv::ModuleProvider::ClearRegistry();
        Controllers::Clear();
    }

    // Delivers the report straight to the controller without an event host, with the outcome in
    // `p0`.
    void RaiseRemoteLoaded(bool success) {
        EventParam param;
        param.p0 = success;
        controller->OnEventRaise(kyv::EventList::Service::REMOTE_CONFIG_LOADED, &param);
    }

    eng::Application app;
    OtherUIModule* ui = nullptr;
    RemoteAbTestController* controller = nullptr;
};

TEST_F(RemoteAbTestControllerTest, ClosesTheLoadingPopupOfAnyModuleTakingThePopupRole) {
    controller->BehaviourStart();
    ASSERT_TRUE(ui->onHidden) << "the on-hidden action is set through the role";

    RaiseRemoteLoaded(true);
    EXPECT_EQ(ui->dismissals, 1);
    EXPECT_TRUE(controller->IsRemoteLoaded());
    EXPECT_TRUE(controller->IsRemoteLoadDoneOrTimeout());

    RaiseRemoteLoaded(true);  // only the first report closes the popup
    EXPECT_EQ(ui->dismissals, 1);
}

TEST_F(RemoteAbTestControllerTest, ThePopupClosingOnItsOwnEndsTheWaitWithoutARemoteReport) {
    controller->BehaviourStart();
    ASSERT_TRUE(ui->onHidden);
    ui->onHidden();  // the popup's own timer ran out
    EXPECT_TRUE(controller->IsRemoteLoadDoneOrTimeout());
    EXPECT_FALSE(controller->IsRemoteLoaded());
    RaiseRemoteLoaded(true);
    EXPECT_EQ(ui->dismissals, 0) << "a late report does not close it again";
}

TEST_F(RemoteAbTestControllerTest, WithoutAPopupHostTheReportIsStillTaken) {
    // Emptied before BehaviourStart, so the controller finds no module to give its action to,
    // although `ui` itself still exists.
    kyv::ModuleProvider::ClearRegistry();
    controller->BehaviourStart();
    RaiseRemoteLoaded(false);
    // A failed report ends the wait as well; only IsRemoteLoaded tells success from failure.
    EXPECT_TRUE(controller->IsRemoteLoadDoneOrTimeout());
    EXPECT_FALSE(controller->IsRemoteLoaded());
    EXPECT_EQ(ui->dismissals, 0);
}

}  // namespace
}  // namespace KYV::test
