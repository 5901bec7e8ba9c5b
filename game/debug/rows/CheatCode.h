#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/debug/rows/CheatCodeTypes.h"
#include "game/debug/rows/CheatObjectFields.h"
#include "game/debug/rows/NewCheatCode.h"

namespace kyv {

// The debug menu's registry of rows, one per run (reached through ModuleController::cheatCode).
// Every registration goes to the row index (labels in order, for look-ups) and to the page
// model, from which the page is built each time it opens. It also holds the menu's state:
// setting it opens and closes the page and switches the game's UI input off while the menu
// is up.
class CheatCode : public eng::Component {
  public:
    // The corners the opening gesture counts (flags).
    enum PositionActivate { TopLeft = 1, TopRight = 2, BotLeft = 4, BotRight = 8 };

    int positionActivate = TopRight | BotLeft;
    // A fraction of the screen height by which the top corners and the code entry move down.
    float topOffset = 0.0f;

    // Row registration: a button, a text input beside a button, a label beside a drop-down.
    void AddCheatCodeButton(const std::string& buttonText, CheatCodeAction onClick);
    void AddCheatCodeButtonWithInput(const std::string& buttonText, CheatCodeAction onClick,
                                     std::vector<InputParam> inputParams);
    void AddCheatCodeButtonWithDropdown(const std::string& buttonText, CheatCodeAction onClick,
                                        std::vector<std::string> options, int defaultValue);
    // Takes every record with the label out of the row index; the page keeps the row.
    void RemoveCheatCodeButtonByName(const std::string& buttonText);
    // The first record of the row index with the label (kind and label only), or none.
    const CheatCodeParam* GetCheatCodeParam(const std::string& buttonText) const;
    // Rows for an object's bool, whole-number, decimal and text fields, in a group of the
    // class name after a row that toggles the group. Each field row's id is "class/field"
    // (a bool row shows its value in its text only), so registering the object again
    // replaces its rows in place.
    void AddCheatCodeFromObject(const std::string& className, const CheatObjectFields& object,
                                std::function<void()> onChange);
    // The same, for rows that edit whatever object `source` yields at the moment of the edit.
    void AddCheatCodeFromObject(const std::string& className, CheatObjectSource source,
                                std::function<void()> onChange);
    // Takes the class's field rows out of the row index (false) or puts them back (true).
    bool ToggleClassParam(const std::string& className);
    const std::vector<CheatCodeParam>& rowIndex() const { return rowIndex_; }

    // The menu's state.
    ShowCheatCodeState showCheatCodeState() const { return state_; }
    void SetCheatCodeState(ShowCheatCodeState state);

    // Notifications of the menu's opening, closing and every state set, each kept with its
    // owner; an owner's entries go with RemoveListenersOf.
    using StateListener = std::function<void(ShowCheatCodeState)>;
    void AddOnOpen(const void* owner, std::function<void()> listener);
    void AddOnClose(const void* owner, std::function<void()> listener);
    void AddOnStateChange(const void* owner, StateListener listener);
    void RemoveListenersOf(const void* owner);

    NewCheatCode& page() { return page_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void IndexRow(CheatCodeType type, const std::string& buttonText);
    void AddFieldRow(const std::string& className, const CheatObjectSource& source,
                     std::size_t index, const CheatObjectFields::Field& field,
                     const std::function<void()>& changed);
    void SetUiInputEnabled(bool enabled);

    template <typename F>
    struct Owned {
        const void* owner;
        F listener;
    };

    std::vector<CheatCodeParam> rowIndex_;
    std::map<std::string, std::vector<CheatCodeParam>> stash_;
    NewCheatCode page_;
    ShowCheatCodeState state_ = ShowCheatCodeState::Hide;
    std::vector<Owned<std::function<void()>>> onOpen_;
    std::vector<Owned<std::function<void()>>> onClose_;
    std::vector<Owned<StateListener>> onStateChange_;
};

}  // namespace kyv
