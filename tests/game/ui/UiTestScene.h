/*
 * Provides the fixture that the UI tests share: a headless application, the game's UI tree built
 * from its prefab, and popups that record their hooks. Build() instantiates the tree, adds the
 * popups to their layers and only then creates and initialises the module, so that the module
 * finds them. After that a test acts through `ui`, advances time with Frames() and reads
 * `journal`, `focus` and `logs`. All popups write to the same journal, which keeps the order of
 * hooks across popups visible.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/modules/BaseModuleConfig.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/popups/BasePopupUI.h"
#include "game/ui/scene/UISceneBuilder.h"
#include "game/ui/standin/StandInThemeGallery.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv::test {

// Every hook a recording popup ran, as "<name>.<hook>", in order.
using Journal = std::vector<std::string>;

// A popup that writes each life-cycle hook it runs to a shared journal.
class RecordingPopup : public BasePopupUI {
  public:
    // Prefix of the journal entries. AddPopup gives the scene object the same name, so Find() can
    // locate it.
    std::string name;
    // May stay null, in which case the hooks run without being recorded.
    Journal* journal = nullptr;

  protected:
    void Note(const char* hook) {
        if (journal != nullptr) {
            journal->push_back(name + "." + hook);
        }
    }
    // None of these overrides calls the BasePopupUI version, so any behaviour placed in those
    // hooks is absent from recording popups.
    void BeforeShow(const std::any&) override { Note("BeforeShow"); }
    void AfterShow() override { Note("AfterShow"); }
    void AfterShowOneFrame() override { Note("AfterShowOneFrame"); }
    void BeforeResume(const std::any&) override { Note("BeforeResume"); }
    void AfterResume() override { Note("AfterResume"); }
    void AfterResumeOneFrame() override { Note("AfterResumeOneFrame"); }
    void BeforePause(const std::any&) override { Note("BeforePause"); }
    void AfterPause() override { Note("AfterPause"); }
    void BeforeDismiss(const std::any&) override { Note("BeforeDismiss"); }
    void AfterDismiss() override { Note("AfterDismiss"); }
};

// Each popup needs a class of its own because controllers look popups up by type; two objects of
// one class count as duplicates.
class PopupA : public RecordingPopup {
  public:
    // The name that log messages show, which tests compare literally.
    static constexpr const char* kTypeName = "_KYV.PopupA";
    ScreenType Type() const override { return ScreenType::Of<PopupA>(); }
};
class PopupB : public RecordingPopup {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupB";
    ScreenType Type() const override { return ScreenType::Of<PopupB>(); }
};
class PopupC : public RecordingPopup {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupC";
    ScreenType Type() const override { return ScreenType::Of<PopupC>(); }
};
class PopupGlobal : public RecordingPopup {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupGlobal";
    ScreenType Type() const override { return ScreenType::Of<PopupGlobal>(); }
};
class PopupHomeOnly : public RecordingPopup {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupHomeOnly";
    ScreenType Type() const override { return ScreenType::Of<PopupHomeOnly>(); }
};
// Held by no layer.
class PopupNowhere : public RecordingPopup {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupNowhere";
    ScreenType Type() const override { return ScreenType::Of<PopupNowhere>(); }
};

// The game's UI tree, headless, with recording popups added to its layers: A, B and C in
// the in-game layer, PopupGlobal in the global layer, PopupHomeOnly in the home layer.
// The UI module is made and initialised as the module provider would.
class UiTestScene : public ProcessStateTest {
  protected:
    // One step of simulated time, so Frames(30) is half a second whatever the real speed of the
    // run.
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        ProcessStateTest::SetUp();
        // Collects every value of the focus event, so tests can count notifications as well as see
        // their order.
        EventDispatcher::RegisterListener<bool>(
            this, EventList::UI::IS_FOCUS_GAMEPLAY,
            EventDispatcher::TypedCallback<bool>(
                [this](const bool& value) { focus.push_back(value); }));
    }

    void TearDown() override {
        // Done before the base class tears down, because the registered callbacks capture `this`.
        EventDispatcher::RemoveListenersOf(this);
        ProcessStateTest::TearDown();
    }

    // Builds the tree; `beforeInit` may add objects before the module walks it.
    void Build(const std::function<void(eng::GameObject& root)>& beforeInit = {}) {
        eng::PrefabLibrary prefabs;
        RegisterUIPrefabs(prefabs, gallery);
        // The result of Find is dereferenced unchecked, so RegisterUIPrefabs must have registered
        // this prefab first.
        eng::GameObject& root = eng::Instantiate(scene(), *prefabs.Find(kUIModulePrefab));
        // The popups go in before `beforeInit` runs, so a popup added there comes after these in
        // its layer; the duplicate test relies on that to make its second PopupA the later one.
        AddPopup<PopupA>(root, "IngameGroup", "A");
        AddPopup<PopupB>(root, "IngameGroup", "B");
        AddPopup<PopupC>(root, "IngameGroup", "C");
        AddPopup<PopupGlobal>(root, "GlobalPopups", "G");
        AddPopup<PopupHomeOnly>(root, "HomeGroup", "H");
        // The default argument is an empty function, and calling that would throw.
        if (beforeInit) {
            beforeInit(root);
        }
        // `ui` is null up to this point, so a test must call Build() before it uses the module.
        ui = &root.AddComponent<UIModule>();
        auto config = std::make_shared<BaseModuleConfig>();
        config->moduleName = UIModule::kTypeName;
        ui->Init(config);
    }

    template <typename T>
    T& AddPopup(eng::GameObject& root, const std::string& layer, const std::string& name) {
        // Layers are found by object name, so `layer` must match a name in the prefab's tree
        // exactly.
        eng::Transform* parent = Find(root.transform(), layer);
        eng::GameObject& object = scene().CreateGameObjectWith<eng::RectTransform>(name, parent);
        // Switched off first, so the popup starts out closed and is not active while its parts are
        // added.
        object.SetActive(false);
        object.AddComponent<eng::Canvas>();
        object.AddComponent<eng::CanvasGroup>();
        T& popup = object.AddComponent<T>();
        popup.name = name;
        // Points into the fixture, so clearing `journal` clears it for all popups at once.
        popup.journal = &journal;
        return popup;
    }

    // Searches depth first and tests `from` itself before its children. When a name occurs twice
    // the first one met wins, and null means that it occurs nowhere.
    static eng::Transform* Find(eng::Transform& from, const std::string& name) {
        if (from.gameObject().name() == name) {
            return &from;
        }
        for (eng::Transform* child : from.children()) {
            if (eng::Transform* found = Find(*child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    eng::Scene& scene() { return app.scene(); }
    void Frames(int count) { app.RunFrames(count, kFrame); }

    // Declared before `app`, so it is constructed first and destroyed last and also captures what
    // the application logs while starting and stopping.
    eng::LogCapture logs;
    eng::Application app{[] {
        eng::ApplicationOptions options;
        options.headless = true;
        return options;
    }()};
    std::shared_ptr<StandInThemeGallery> gallery = std::make_shared<StandInThemeGallery>();
    UIModule* ui = nullptr;
    Journal journal;
    std::vector<bool> focus;
};

}  // namespace kyv::test
