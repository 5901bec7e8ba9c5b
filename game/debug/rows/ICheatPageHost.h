#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kyv {

// Where the debug menu's page is shown: a view of one HTML page laid over the game (on the
// desktop, the browser served by a loopback page server). Made at the first opening and kept
// for the run.
class ICheatPageHost {
  public:
    struct Callbacks {
        // A message the page posted through its bridge, on the main thread.
        std::function<void(const std::string&)> onMessage;
        // The page finished loading; the text names the page.
        std::function<void(const std::string&)> onLoaded;
    };

    virtual ~ICheatPageHost() = default;
    // Shows `html`. While a page is shown, showing again replaces it in the same view.
    virtual void Show(const std::string& html, Callbacks callbacks) = 0;
    // Takes the page away; nothing when none is shown.
    virtual void Hide() = 0;
    virtual bool IsShowing() const = 0;
    // Runs one of the page's own functions (updateButtonText, toggleClass, postUserAgent)
    // with text arguments; nothing while no page is shown.
    virtual void Call(const std::string& function, const std::vector<std::string>& args) = 0;
    // Once a frame on the main thread: delivers the page's messages that arrived since.
    virtual void Update() {}
};

}  // namespace kyv
