#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "game/debug/unlock/CodeEntryLimiter.h"
#include "game/debug/unlock/IdfaOnlineForCheatCode.h"
#include "game/debug/unlock/OpeningGesture.h"

namespace eng {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace eng

namespace KYV {
class IDataService;
class ServicesController;
}  // namespace KYV

namespace kyv {

class CheatCode;

// When the hidden debug menu opens: the opening gesture in the screen's corners, the device
// allow-lists (built in and online), and the day's code typed into the code entry. It draws
// the code entry and the dimming layer over the game, reads the typed keys and the presses
// itself (the game's UI input is off while the menu is up), and unlocks the menu for the rest
// of the run once the day's code was typed. Typed codes are limited (CodeEntryLimiter).
class CheatCodeGate : public eng::Component {
  public:
    struct Setup {
        // The daily code's seed offset (setting "debugMenuCodeOffset").
        std::int64_t codeOffset = 0;
        // The built-in allow-list: a JSON array of advertising ids.
        std::string builtInListFile;
        IdfaOnlineForCheatCode::Source onlineList;
        // Where the advertising id, the stores and the downloads come from; none leaves the
        // allow-lists untested and the code entry without its limit's store.
        std::function<KYV::ServicesController*()> hub;
    };

    explicit CheatCodeGate(Setup setup);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool unlocked() const { return unlocked_; }
    bool onAllowList() const { return onAllowList_; }
    const std::string& codeEntryText() const { return codeText_; }
    // The registry's copy of the day's code.
    std::string GetOTPPassword() const;
    int tapCount() const { return gesture_.tapCount(); }
    const CodeEntryLimiter* limiter() const { return limiter_.get(); }

  private:
    void OnRelease(float x, float y);
    void Open();
    void LoadBuiltInList();
    void OnOnlineAnswer(bool found);
    void UpdateCodeEntry(bool released, float x, float yFromTop);
    void CheckTypedCode();
    void BuildOverlay();
    void DrawOverlay();
    CodeEntryLimiter& Limiter();

    Setup setup_;
    CheatCode* cheat_ = nullptr;
    OpeningGesture gesture_{6, 0.0f};
    bool unlocked_ = false;
    bool allowListTested_ = false;
    bool onAllowList_ = false;
    bool builtInLoaded_ = false;
    std::vector<std::string> builtInList_;
    std::string codeText_;
    std::string lastChecked_;
    std::string lastRefused_;
    // Where the press now held went down, in pixels from the top-left.
    std::optional<eng::Vec2> pressDown_;
    std::unique_ptr<CodeEntryLimiter> limiter_;
    std::unique_ptr<IdfaOnlineForCheatCode> online_;

    eng::GameObject* overlay_ = nullptr;
    eng::Image* dim_ = nullptr;
    eng::Image* field_ = nullptr;
    eng::Text* fieldText_ = nullptr;
    eng::Image* send_ = nullptr;
    eng::Text* sendText_ = nullptr;
    eng::Text* notice_ = nullptr;
};

}  // namespace kyv
