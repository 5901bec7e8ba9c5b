#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/debug/rows/CheatCodeTypes.h"
#include "game/debug/rows/ICheatPageHost.h"

namespace kyv {

// The debug menu's page: the model the page is built from (rows by row id, fragments in the
// order they were first stored, the drop-down script), the page text, and the dispatch of
// the messages the page posts back to the rows' actions. The page host shows it.
class NewCheatCode {
  public:
    // Run after the page closed (nothing sets it in the game).
    std::function<void()> onClose;
    // Called for the page's "Clear" message: the registry hides the menu, which closes it.
    std::function<void()> onClear;
    // Asks the services hub to show or hide the banner while the page is up.
    std::function<void(bool)> setBannerActive;

    // The row id of a label: the label without any "?".
    static std::string RowId(const std::string& label);

    // Row registration; the registry calls these. A button shows `buttonText`, or its row id
    // when that is empty.
    void AddCheatCodeButton(const std::string& rowId, CheatCodeAction action,
                            const std::string& buttonText = {});
    void AddCheatCodeButtonWithInput(const std::string& rowId, CheatCodeAction action,
                                     std::vector<InputParam> inputParams);
    void AddCheatCodeButtonWithDropdown(const std::string& rowId, CheatCodeAction action,
                                        std::vector<std::string> options, int defaultValue);
    void AddStartGroupHtml(const std::string& className);
    void AddEndGroupHtml(const std::string& className);

    // The whole page text from the model at this moment.
    std::string GetHtml() const;

    // Shows the page in the host, made by `makeHost` at the first opening. Opening while the
    // page is showing reloads it in the same view.
    void SetHostMaker(std::function<std::unique_ptr<ICheatPageHost>()> makeHost) {
        makeHost_ = std::move(makeHost);
    }
    // Opening takes effect at the next Update (the frame after), so rows that the menu's
    // open notifications register in the same state change are on the page.
    void Open();
    void Update();
    void Close();
    bool IsOpen() const { return host_ != nullptr && host_->IsShowing(); }
    bool IsOpening() const { return opening_; }
    ICheatPageHost* host() const { return host_.get(); }
    // Toggles the visibility of a group of rows in the open page.
    void ClickToggleClass(const std::string& className);

    // One message from the page. Errors raised by an action leave it (Dispatch) or are
    // reported to the log as unhandled and stop there (OnPageMessage, the page's callback).
    void Dispatch(const std::string& message);
    void OnPageMessage(const std::string& message);
    void OnPageLoaded(const std::string& page);

    // The page record of a row id, or none.
    CheatCodeParam* FindRow(const std::string& rowId);
    // The fragments in page order (key, text).
    const std::vector<std::pair<std::string, std::string>>& fragments() const { return fragments_; }

  private:
    CheatCodeParam& StoreRow(CheatCodeParam row);
    void SetFragment(const std::string& key, std::string text);

    std::map<std::string, std::shared_ptr<CheatCodeParam>> rows_;
    std::vector<std::pair<std::string, std::string>> fragments_;
    std::map<std::string, std::size_t> fragmentIndex_;
    std::string dropdownScript_;
    std::function<std::unique_ptr<ICheatPageHost>()> makeHost_;
    std::unique_ptr<ICheatPageHost> host_;
    bool opening_ = false;
};

}  // namespace kyv
