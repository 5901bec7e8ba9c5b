#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/debug/rows/CheatCode.h"
#include "game/debug/rows/CheatInputParsing.h"
#include "game/debug/rows/ModuleController.h"
#include "game/debug/rows/NewCheatCode.h"

namespace kyv::test {

// The debug menu's registry under a module object of its own, for suites whose modules
// register rows: made before the modules, it receives their rows, and a test presses a row
// the way the page does, by its message.
class TestCheatMenu {
  public:
    explicit TestCheatMenu(eng::Scene& scene) {
        eng::GameObject& root = scene.CreateGameObject("ModuleController");
        root.SetActive(false);
        registry_ =
            &scene.CreateGameObject("CheatCode", &root.transform()).AddComponent<CheatCode>();
        root.AddComponent<ModuleController>();
        root.SetActive(true);
    }

    CheatCode& registry() { return *registry_; }
    // The page record of a label, or none.
    const CheatCodeParam* Find(const std::string& label) {
        return registry_->page().FindRow(NewCheatCode::RowId(label));
    }
    // The default of an input row's first input, read as a whole number (-1 without one).
    int DefaultInput(const std::string& label) {
        const CheatCodeParam* row = Find(label);
        return row == nullptr || row->inputParams.empty()
                   ? -1
                   : ParseCheatInt(row->inputParams[0].value);
    }
    // Presses an input row with `input` typed; false when no row has the label.
    bool Run(const std::string& label, int input) {
        if (Find(label) == nullptr) {
            return false;
        }
        registry_->page().Dispatch(NewCheatCode::RowId(label) + "?" + std::to_string(input));
        return true;
    }

  private:
    CheatCode* registry_ = nullptr;
};

}  // namespace kyv::test
