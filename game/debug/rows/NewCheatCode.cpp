/*
 * Keeps the debug page as a list of HTML fragments beside a map of row records, and runs a row's
 * action when the page posts a message. Registration fills both stores under the same row id;
 * GetHtml joins the fragments in list order and Dispatch looks the record up again. Opening has
 * two steps: Open raises a flag, and the next Update builds the text and hands it to the host.
 * Page callbacks come in through OnPageMessage, which wraps Dispatch so that exceptions stop
 * there.
 */
#include "game/debug/rows/NewCheatCode.h"

#include <exception>

#include "engine/log/Log.h"
#include "game/debug/rows/CheatInputParsing.h"
#include "game/debug/rows/CheatPageHtml.h"

namespace kyv {

// Dispatch ends the row id at the first "?" of a message, so an id that held one could not be
// matched: "God mode?" becomes "God mode".
std::string NewCheatCode::RowId(const std::string& label) {
    std::string id;
    id.reserve(label.size());
    for (char c : label) {
        if (c != '?') {
            id += c;
        }
    }
    return id;
}

// Registering an id again replaces its record. The reference points at the heap object, which
// moving the shared_ptr into the map does not relocate, so it stays valid for the caller's HTML
// builder.
CheatCodeParam& NewCheatCode::StoreRow(CheatCodeParam row) {
    auto stored = std::make_shared<CheatCodeParam>(std::move(row));
    CheatCodeParam& ref = *stored;
    rows_[ref.id] = std::move(stored);
    return ref;
}

// A known key gets new text in its old place, so registering a row again does not move it on the
// page. With "A" at 0 and "B" at 1, setting "A" again rewrites slot 0. The stored indexes hold
// because fragments are appended or overwritten, not erased or reordered.
void NewCheatCode::SetFragment(const std::string& key, std::string text) {
    if (auto it = fragmentIndex_.find(key); it != fragmentIndex_.end()) {
        fragments_[it->second].second = std::move(text);
        return;
    }
    // The size is read before the append, when it equals the new element's index.
    fragmentIndex_[key] = fragments_.size();
    fragments_.emplace_back(key, std::move(text));
}

void NewCheatCode::AddCheatCodeButton(const std::string& rowId, CheatCodeAction action,
                                      const std::string& buttonText) {
    CheatCodeParam row;
    row.id = rowId;
    row.type = CheatCodeType::Button;
    row.action = std::move(action);
    row.buttonText = buttonText.empty() ? rowId : buttonText;
    SetFragment(rowId, CheatPageHtml::ButtonRow(StoreRow(std::move(row))));
}

void NewCheatCode::AddCheatCodeButtonWithInput(const std::string& rowId, CheatCodeAction action,
                                               std::vector<InputParam> inputParams) {
    CheatCodeParam row;
    row.id = rowId;
    row.type = CheatCodeType::ButtonWithInputText;
    row.action = std::move(action);
    row.buttonText = rowId;
    row.inputParams = std::move(inputParams);
    SetFragment(rowId, CheatPageHtml::InputRow(StoreRow(std::move(row))));
}

void NewCheatCode::AddCheatCodeButtonWithDropdown(const std::string& rowId, CheatCodeAction action,
                                                  std::vector<std::string> options,
                                                  int defaultValue) {
    CheatCodeParam row;
    row.id = rowId;
    row.type = CheatCodeType::ButtonWithDropdown;
    row.action = std::move(action);
    row.buttonText = rowId;
    row.dropdownParam.options = std::move(options);
    row.dropdownParam.value = defaultValue;
    SetFragment(rowId, CheatPageHtml::DropdownRow(StoreRow(std::move(row))));
    dropdownScript_ += CheatPageHtml::DropdownListener(rowId);
}

// Group markers share the fragment list with the rows, so a group encloses the rows registered
// between its start and its end. A second start with the same class name overwrites the first one
// in place.
void NewCheatCode::AddStartGroupHtml(const std::string& className) {
    SetFragment(CheatPageHtml::GROUP_START + className, CheatPageHtml::GroupStart(className));
}

void NewCheatCode::AddEndGroupHtml(const std::string& className) {
    SetFragment(CheatPageHtml::GROUP_END + className, CheatPageHtml::GroupEnd(className));
}

std::string NewCheatCode::GetHtml() const {
    std::string body;
    for (const auto& [key, text] : fragments_) {
        body += text;
    }
    return CheatPageHtml::Document(body, dropdownScript_);
}

void NewCheatCode::Open() {
    if (setBannerActive) {
        setBannerActive(false);
    }
    opening_ = true;
}

// The existing host is updated before a pending opening is handled, so a host made in this call
// gets its first Update on the next one.
void NewCheatCode::Update() {
    if (host_) {
        host_->Update();
    }
    if (!opening_) {
        return;
    }
    // Cleared before the host is made, so a missing host gives one warning for each Open rather
    // than one every frame.
    opening_ = false;
    if (!host_ && makeHost_) {
        host_ = makeHost_();
    }
    if (!host_) {
        eng::Log::Warning("The debug menu has no page host: the page is not shown");
        return;
    }
    ICheatPageHost::Callbacks callbacks;
    // The callbacks capture a plain this pointer; the host that receives them is owned by this
    // object.
    callbacks.onMessage = [this](const std::string& message) { OnPageMessage(message); };
    callbacks.onLoaded = [this](const std::string& page) { OnPageLoaded(page); };
    host_->Show(GetHtml(), std::move(callbacks));
}

// Also cancels an opening that Update has not carried out yet. In that case the banner comes back
// but onClose is not run, since no page was shown. When nothing is open or pending, the call does
// nothing.
void NewCheatCode::Close() {
    const bool wasOpening = opening_;
    opening_ = false;
    if (!IsOpen()) {
        if (wasOpening && setBannerActive) {
            setBannerActive(true);
        }
        return;
    }
    host_->Hide();
    if (setBannerActive) {
        setBannerActive(true);
    }
    if (onClose) {
        onClose();
    }
}

// The toggle goes to the live page and leaves the fragments alone, so a page built later does not
// carry it.
void NewCheatCode::ClickToggleClass(const std::string& className) {
    if (IsOpen()) {
        host_->Call("toggleClass", {"group_" + className});
    }
}

// The pointer belongs to the row map; registering the same id again replaces the record, so don't
// keep it across registrations.
CheatCodeParam* NewCheatCode::FindRow(const std::string& rowId) {
    auto it = rows_.find(rowId);
    return it == rows_.end() ? nullptr : it->second.get();
}

void NewCheatCode::Dispatch(const std::string& message) {
    eng::Log::Info("CallFromJS[" + message + "]");
    // The key runs to the first "?" and the argument to the second, or to the end: "Speed?3?x"
    // gives key "Speed" and argument "3". "Speed?" has an empty argument, while "Speed" has none,
    // a difference the drop-down case relies on.
    const std::size_t mark = message.find('?');
    const std::string key = message.substr(0, mark);
    const bool hasArgument = mark != std::string::npos;
    std::string argument;
    if (hasArgument) {
        const std::size_t next = message.find('?', mark + 1);
        argument = message.substr(mark + 1, next == std::string::npos ? next : next - mark - 1);
    }
    // Tested before the row lookup, so a row with the id "Clear" would not receive its message.
    if (key == "Clear") {
        if (onClear) {
            onClear();
        }
        return;
    }
    auto it = rows_.find(key);
    if (it == rows_.end()) {
        return;
    }
    // Held for the whole dispatch: the action may register its own row again.
    const std::shared_ptr<CheatCodeParam> row = it->second;
    switch (row->type) {
        case CheatCodeType::ButtonWithDropdown:
            // Without an argument the drop-down keeps its current value and the action runs with
            // that.
            if (hasArgument) {
                row->dropdownParam.value = ParseCheatInt(argument);
            }
            SetFragment(row->id, CheatPageHtml::DropdownRow(*row));
            break;
        case CheatCodeType::ButtonWithInputText:
            // The page's text goes into the first input parameter, which is added when the row was
            // registered with none. The fragment is rebuilt before the action runs, so the next
            // page text holds the entered value even if the action throws.
            if (row->inputParams.empty()) {
                row->inputParams.push_back(InputParam{{}, argument});
            } else {
                row->inputParams[0].value = argument;
            }
            SetFragment(row->id, CheatPageHtml::InputRow(*row));
            break;
        case CheatCodeType::Button:
            break;
    }
    if (row->action) {
        row->action(*row);
    }
    // Tested after the action, which may have closed the page; it also covers a Dispatch call made
    // before any host exists.
    if (row->type != CheatCodeType::ButtonWithInputText && IsOpen()) {
        host_->Call("updateButtonText", {CheatPageHtml::BUTTON + row->id, row->buttonText});
    }
}

void NewCheatCode::OnPageMessage(const std::string& message) {
    // The boundary of the page's callbacks: an error that a row's action raises ends the
    // message here and is reported as unhandled; the game goes on.
    try {
        Dispatch(message);
    } catch (const std::exception& error) {
        eng::Log::ErrorF("Unhandled exception in a debug menu message: {}", error.what());
    } catch (...) {
        eng::Log::Error("Unhandled exception in a debug menu message");
    }
}

void NewCheatCode::OnPageLoaded(const std::string& page) {
    eng::Log::Info("CallOnLoaded[" + page + "]");
    if (IsOpen()) {
        host_->Call("postUserAgent", {});
    }
}

}  // namespace kyv
