#include "game/debug/rows/CheatCode.h"

#include <fmt/format.h>

#include <algorithm>
#include <type_traits>
#include <utility>

#include "engine/input/EventSystem.h"
#include "engine/scene/Scene.h"
#include "game/debug/rows/CheatInputParsing.h"
#include "game/debug/rows/ModuleController.h"

namespace kyv {
namespace {

template <typename List>
void RemoveOwner(List& list, const void* owner) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [owner](const auto& entry) { return entry.owner == owner; }),
               list.end());
}

}  // namespace

void CheatCode::Awake() {
    page_.onClear = [this] { SetCheatCodeState(ShowCheatCodeState::Hide); };
}

void CheatCode::Update() {
    page_.Update();
}

void CheatCode::OnDestroy() {
    page_.Close();
    if (ModuleController::cheatCode == this) {
        ModuleController::cheatCode = nullptr;
    }
}

void CheatCode::IndexRow(CheatCodeType type, const std::string& buttonText) {
    RemoveCheatCodeButtonByName(buttonText);
    CheatCodeParam record;
    record.type = type;
    record.buttonText = buttonText;
    rowIndex_.push_back(std::move(record));
}

void CheatCode::AddCheatCodeButton(const std::string& buttonText, CheatCodeAction onClick) {
    IndexRow(CheatCodeType::Button, buttonText);
    page_.AddCheatCodeButton(NewCheatCode::RowId(buttonText), std::move(onClick));
}

void CheatCode::AddCheatCodeButtonWithInput(const std::string& buttonText, CheatCodeAction onClick,
                                            std::vector<InputParam> inputParams) {
    IndexRow(CheatCodeType::ButtonWithInputText, buttonText);
    page_.AddCheatCodeButtonWithInput(NewCheatCode::RowId(buttonText), std::move(onClick),
                                      std::move(inputParams));
}

void CheatCode::AddCheatCodeButtonWithDropdown(const std::string& buttonText,
                                               CheatCodeAction onClick,
                                               std::vector<std::string> options, int defaultValue) {
    IndexRow(CheatCodeType::ButtonWithDropdown, buttonText);
    page_.AddCheatCodeButtonWithDropdown(NewCheatCode::RowId(buttonText), std::move(onClick),
                                         std::move(options), defaultValue);
}

void CheatCode::RemoveCheatCodeButtonByName(const std::string& buttonText) {
    rowIndex_.erase(std::remove_if(rowIndex_.begin(), rowIndex_.end(),
                                   [&](const CheatCodeParam& record) {
                                       return record.buttonText == buttonText;
                                   }),
                    rowIndex_.end());
}

const CheatCodeParam* CheatCode::GetCheatCodeParam(const std::string& buttonText) const {
    for (const CheatCodeParam& record : rowIndex_) {
        if (record.buttonText == buttonText) {
            return &record;
        }
    }
    return nullptr;
}

void CheatCode::AddCheatCodeFromObject(const std::string& className,
                                       const CheatObjectFields& object,
                                       std::function<void()> onChange) {
    // The rows keep this object alive and always edit it.
    AddCheatCodeFromObject(
        className, [object] { return object; }, std::move(onChange));
}

void CheatCode::AddCheatCodeFromObject(const std::string& className, CheatObjectSource source,
                                       std::function<void()> onChange) {
    AddCheatCodeButton("Toggle " + className + " Params", [this, className](CheatCodeParam& row) {
        const bool shown = ToggleClassParam(className);
        row.buttonText = fmt::format("Toggle {0} Params: {1}", className, CheatValueText(shown));
        page_.ClickToggleClass(className);
    });
    page_.AddStartGroupHtml(className);
    const std::function<void()> changed = [onChange] {
        if (onChange) {
            onChange();
        }
    };
    const CheatObjectFields object = source();
    for (std::size_t index = 0; index < object.fields.size(); ++index) {
        AddFieldRow(className, source, index, object.fields[index], changed);
    }
    page_.AddEndGroupHtml(className);
}

void CheatCode::AddFieldRow(const std::string& className, const CheatObjectSource& source,
                            std::size_t index, const CheatObjectFields::Field& field,
                            const std::function<void()>& changed) {
    const std::string rowLabel = className + "/" + field.name;
    std::visit(
        [&](auto* value) {
            using T = std::remove_pointer_t<decltype(value)>;
            // The field as the object of this moment holds it; the fields it came with keep
            // that object alive while the action edits it.
            const auto edit = [source, index](auto&& change) {
                const CheatObjectFields now = source();
                if (index < now.fields.size()) {
                    if (T* const* target = std::get_if<T*>(&now.fields[index].value)) {
                        change(**target);
                    }
                }
            };
            if constexpr (std::is_same_v<T, bool>) {
                const auto text = [rowLabel](bool flag) {
                    return fmt::format("{0}: {1}", rowLabel, CheatValueText(flag));
                };
                IndexRow(CheatCodeType::Button, rowLabel);
                page_.AddCheatCodeButton(
                    NewCheatCode::RowId(rowLabel),
                    [edit, text, changed](CheatCodeParam& row) {
                        edit([&](bool& flag) {
                            flag = !flag;
                            row.buttonText = text(flag);
                        });
                        changed();
                    },
                    text(*value));
            } else {
                std::string shown;
                if constexpr (std::is_same_v<T, std::string>) {
                    shown = *value;
                } else {
                    shown = CheatValueText(*value);
                }
                AddCheatCodeButtonWithInput(
                    rowLabel,
                    [edit, changed](CheatCodeParam& row) {
                        const std::string typed =
                            row.inputParams.empty() ? std::string() : row.inputParams[0].value;
                        // Parsed before the edit: a text that is not a number leaves the field.
                        T parsed{};
                        if constexpr (std::is_same_v<T, std::string>) {
                            parsed = typed;
                        } else if constexpr (std::is_same_v<T, int>) {
                            parsed = ParseCheatInt(typed);
                        } else if constexpr (std::is_same_v<T, std::int64_t>) {
                            parsed = ParseCheatLong(typed);
                        } else if constexpr (std::is_same_v<T, float>) {
                            parsed = ParseCheatFloat(typed);
                        } else {
                            parsed = ParseCheatDouble(typed);
                        }
                        edit([&](T& target) { target = parsed; });
                        changed();
                    },
                    {InputParam{{}, shown}});
            }
        },
        field.value);
}

bool CheatCode::ToggleClassParam(const std::string& className) {
    std::vector<CheatCodeParam>& stash = stash_[className];
    if (!stash.empty()) {
        for (CheatCodeParam& record : stash) {
            rowIndex_.push_back(std::move(record));
        }
        stash.clear();
        return true;
    }
    const std::string prefix = className + "/";
    auto keep = std::stable_partition(
        rowIndex_.begin(), rowIndex_.end(),
        [&](const CheatCodeParam& record) { return record.buttonText.rfind(prefix, 0) != 0; });
    std::move(keep, rowIndex_.end(), std::back_inserter(stash));
    rowIndex_.erase(keep, rowIndex_.end());
    return false;
}

void CheatCode::SetCheatCodeState(ShowCheatCodeState state) {
    const ShowCheatCodeState old = state_;
    state_ = state;
    for (const auto& entry : std::vector(onStateChange_)) {
        entry.listener(state);
    }
    if (state == ShowCheatCodeState::ShowCheatCode) {
        page_.Open();
    } else if (state == ShowCheatCodeState::Hide) {
        SetUiInputEnabled(true);
        for (const auto& entry : std::vector(onClose_)) {
            entry.listener();
        }
        page_.Close();
    }
    if (state != old && old == ShowCheatCodeState::Hide) {
        SetUiInputEnabled(false);
        for (const auto& entry : std::vector(onOpen_)) {
            entry.listener();
        }
    }
}

void CheatCode::SetUiInputEnabled(bool enabled) {
    if (auto* events = scene().GetSystem<eng::EventSystem>()) {
        events->SetEnabled(enabled);
    }
}

void CheatCode::AddOnOpen(const void* owner, std::function<void()> listener) {
    onOpen_.push_back({owner, std::move(listener)});
}

void CheatCode::AddOnClose(const void* owner, std::function<void()> listener) {
    onClose_.push_back({owner, std::move(listener)});
}

void CheatCode::AddOnStateChange(const void* owner, StateListener listener) {
    onStateChange_.push_back({owner, std::move(listener)});
}

void CheatCode::RemoveListenersOf(const void* owner) {
    RemoveOwner(onOpen_, owner);
    RemoveOwner(onClose_, owner);
    RemoveOwner(onStateChange_, owner);
}

}  // namespace kyv
