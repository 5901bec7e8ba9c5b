/*
 * Turns pointer releases and typed keys into state changes of the CheatCode component, which
 * decides whether nothing, the code entry or the menu is up. Each Update feeds a release to the
 * gesture, then runs the code entry if it is showing, and draws the overlay last from the
 * resulting state. A completed gesture leads to Open, which picks the menu or the code entry from
 * the unlock flag and the allow-lists. Both a matching code and a positive online answer set the
 * unlock flag.
 */
#include "game/debug/unlock/CheatCodeGate.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app/Screen.h"
#include "engine/core/Clock.h"
#include "engine/core/PlainText.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/TextFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/debug/fps/ScreenOverlay.h"
#include "game/debug/rows/CheatCode.h"
#include "game/debug/unlock/DailyCode.h"
#include "game/services/ServicesController.h"

namespace kyv {
namespace {

// Over every other canvas of the game.
constexpr int kOverlaySortingOrder = 30000;

// The keys the code entry takes: digits and letters, as typed.
char TypedCharacter() {
    // Returns at most one character per frame: digits are tried before letters, and the lowest one
    // wins when several keys go down together. Adding i to the first key relies on consecutive key
    // codes.
    for (int i = 0; i <= 9; ++i) {
        if (eng::Input::GetKeyDown(
                static_cast<eng::KeyCode>(static_cast<int>(eng::KeyCode::Alpha0) + i))) {
            return static_cast<char>('0' + i);
        }
    }
    for (int i = 0; i < 26; ++i) {
        if (eng::Input::GetKeyDown(
                static_cast<eng::KeyCode>(static_cast<int>(eng::KeyCode::A) + i))) {
            return static_cast<char>('a' + i);
        }
    }
    return 0;
}

// Places a part of the overlay, when it exists.
void Place(eng::Component* element, float x, float yFromTop, float width, float height) {
    if (element != nullptr) {
        ScreenOverlay::Place(*element, x, yFromTop, width, height);
    }
}

// A rectangle in pixels with y counted down from the top of the screen; points on its edges count
// as inside.
struct Box {
    float x, y, w, h;
    bool Contains(float px, float py) const {
        return px >= x && px <= x + w && py >= y && py <= y + h;
    }
};

int FontSize() {
    return eng::Screen::width() / 27;
}

// The "Send" button below the code field: as wide as its text (about three characters of the
// entry's font) plus 50, centred, half a button below the field.
Box SendBox(float screenWidth, float fieldBottom) {
    // Drawing and press testing both call this with the same field bottom, so the visible button
    // and its active area agree. On a screen 1080 wide the font is 1080 / 27 = 40, giving a button
    // 80 high and 170 wide at x = 540 - 85 = 455.
    const float font = static_cast<float>(FontSize());
    const float height = 2.0f * font;
    const float width = font * 3.0f + 50.0f;
    return {std::floor(screenWidth / 2) - width / 2, fieldBottom + height / 2, width, height};
}

}  // namespace

CheatCodeGate::CheatCodeGate(Setup setup) : setup_(std::move(setup)) {}

void CheatCodeGate::Awake() {
    cheat_ = GetComponent<CheatCode>();
    if (cheat_ == nullptr) {
        cheat_ = GetComponentInParent<CheatCode>(true);
    }
    online_ = std::make_unique<IdfaOnlineForCheatCode>(setup_.onlineList);
    BuildOverlay();
}

void CheatCodeGate::OnDestroy() {
    online_.reset();
}

std::string CheatCodeGate::GetOTPPassword() const {
    return DailyCode::Today(setup_.codeOffset);
}

// Made at first use, when the hub is asked for its store. If there is no hub at that moment, the
// limiter made without a store is kept for the rest of the run.
CodeEntryLimiter& CheatCodeGate::Limiter() {
    if (!limiter_) {
        KYV::ServicesController* hub = setup_.hub ? setup_.hub() : nullptr;
        limiter_ =
            std::make_unique<CodeEntryLimiter>(hub != nullptr ? &hub->DataNormal() : nullptr);
    }
    return *limiter_;
}

void CheatCodeGate::Update() {
    if (cheat_ == nullptr) {
        return;
    }
    // Set every frame before the release is handled, so the gesture works with the component's
    // current corner settings.
    gesture_.SetCorners(cheat_->positionActivate, cheat_->topOffset);
    const bool released = eng::Input::GetMouseButtonUp(0);
    const eng::Vec3 pointer = eng::Input::mousePosition();
    const float height = static_cast<float>(eng::Screen::height());
    if (released) {
        OnRelease(pointer.x, pointer.y);
    }
    if (cheat_->showCheatCodeState() == ShowCheatCodeState::ShowPasswordInput) {
        // A press counts only when it went down while the entry was up, as a button takes
        // it: the release that opened the entry does not close it again.
        if (eng::Input::GetMouseButtonDown(0)) {
            // The pointer's y counts from the bottom, so it is flipped for the overlay: on a
            // screen 1920 high, y = 1900 becomes 20 from the top.
            pressDown_ = eng::Vec2{pointer.x, height - pointer.y};
        }
        UpdateCodeEntry(released && pressDown_.has_value(), pointer.x, height - pointer.y);
    }
    if (released || cheat_->showCheatCodeState() != ShowCheatCodeState::ShowPasswordInput) {
        pressDown_.reset();
    }
    DrawOverlay();
}

// A release outside the corners changes nothing, and a completed gesture opens. Any other step
// hides whatever is up while the menu is still locked; once unlocked, it leaves the state alone.
void CheatCodeGate::OnRelease(float x, float y) {
    const auto step = gesture_.Release(x, y, static_cast<float>(eng::Screen::width()),
                                       static_cast<float>(eng::Screen::height()), unlocked_);
    if (step == OpeningGesture::Step::Outside) {
        return;
    }
    if (step == OpeningGesture::Step::Open) {
        Open();
        return;
    }
    if (!unlocked_) {
        cheat_->SetCheatCodeState(ShowCheatCodeState::Hide);
    }
}

void CheatCodeGate::LoadBuiltInList() {
    // Set before reading, so a missing or damaged file is not read again and counts as an empty
    // list.
    builtInLoaded_ = true;
    const std::optional<std::string> text = eng::ReadTextFile(setup_.builtInListFile);
    if (!text) {
        return;
    }
    // The last argument turns parse exceptions off; broken text yields a discarded value, which
    // fails the array test below.
    const nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
    if (!list.is_array()) {
        return;
    }
    for (const auto& entry : list) {
        if (entry.is_string()) {
            builtInList_.push_back(entry.get<std::string>());
        }
    }
}

// May be called repeatedly. The allow-lists are tested once, but not before a hub with an
// advertising id is available, so an early opening leaves the test to a later one.
void CheatCodeGate::Open() {
    if (!builtInLoaded_) {
        LoadBuiltInList();
    }
    if (unlocked_) {
        cheat_->SetCheatCodeState(ShowCheatCodeState::ShowCheatCode);
        return;
    }
    KYV::ServicesController* hub = setup_.hub ? setup_.hub() : nullptr;
    if (!allowListTested_ && hub != nullptr && hub->IsHaveIDFA() && builtInLoaded_) {
        const std::string& idfa = hub->UserIDFA();
        onAllowList_ =
            std::find(builtInList_.begin(), builtInList_.end(), idfa) != builtInList_.end();
        allowListTested_ = true;
        if (!onAllowList_) {
            // The download can outlast this component, so the callback holds a weak reference and
            // does nothing once the gate is gone.
            const eng::WeakRef<CheatCodeGate> self(this);
            online_->CheckContainInOnlineIDFA(idfa, hub->DataSecure(), hub->Http(),
                                              [self](bool found) {
                                                  if (CheatCodeGate* gate = self.Get()) {
                                                      gate->OnOnlineAnswer(found);
                                                  }
                                              });
        }
    }
    // Read after the online check because a cached id answers during that call: OnOnlineAnswer has
    // then already set onAllowList_, and the menu is not replaced by the code entry. A later
    // positive answer switches the state by itself.
    cheat_->SetCheatCodeState(onAllowList_ ? ShowCheatCodeState::ShowCheatCode
                                           : ShowCheatCodeState::ShowPasswordInput);
}

void CheatCodeGate::OnOnlineAnswer(bool found) {
    if (!found) {
        return;
    }
    onAllowList_ = true;
    unlocked_ = true;
    cheat_->SetCheatCodeState(ShowCheatCodeState::ShowCheatCode);
}

// The caller passes released as true only when pressDown_ holds a value, which the dereference
// below relies on. The text is limited to 32 characters and is not cleared when the entry hides.
void CheatCodeGate::UpdateCodeEntry(bool released, float x, float yFromTop) {
    if (eng::Input::GetKeyDown(eng::KeyCode::Backspace) && !codeText_.empty()) {
        codeText_.pop_back();
    } else if (const char typed = TypedCharacter(); typed != 0 && codeText_.size() < 32) {
        codeText_ += typed;
    }
    CheckTypedCode();
    // The state is tested again because CheckTypedCode may just have opened the menu, and a
    // release in the same frame would otherwise hide it.
    if (cheat_->showCheatCodeState() != ShowCheatCodeState::ShowPasswordInput || !released) {
        return;
    }
    const float width = static_cast<float>(eng::Screen::width());
    const float height = static_cast<float>(eng::Screen::height());
    const float top = cheat_->topOffset * height;
    // Must match DrawOverlay, where the field starts 50 below top and is 300 high. On a 1080 by
    // 1920 screen with topOffset 0.1, top is 192, the field ends at 542, "Send" covers 582 to 662
    // and the lower area starts at 672.
    const float fieldBottom = top + 50.0f + 300.0f;
    const Box send = SendBox(width, fieldBottom);
    const Box lower{0, top + 0.25f * height, width, 0.75f * height};
    const eng::Vec2 down = *pressDown_;
    // Press and release must fall in the same area, so a press on "Send" dragged to the lower area
    // does nothing.
    const bool onSend = send.Contains(x, yFromTop) && send.Contains(down.x, down.y);
    const bool onLower = lower.Contains(x, yFromTop) && lower.Contains(down.x, down.y);
    if (onSend || onLower) {
        // A wrong code sent counts as a try.
        const std::string typed = eng::ToLowerAscii(eng::TrimView(codeText_));
        // Counts texts too short for CheckTypedCode, such as "12". A full-length text it has
        // compared is already lastChecked_ and is not counted twice.
        if (!typed.empty() && typed != lastChecked_) {
            lastChecked_ = typed;
            Limiter().Wrong(eng::Clock::UtcNowTicks());
        }
        cheat_->SetCheatCodeState(ShowCheatCodeState::Hide);
    }
}

// Runs every frame the entry is up, so a right code unlocks without a press on "Send". The
// expected code is computed anew each time and follows a change of day.
void CheatCodeGate::CheckTypedCode() {
    const std::string typed = eng::ToLowerAscii(eng::TrimView(codeText_));
    const std::string code = GetOTPPassword();
    // Fewer characters than the code means typing is still going on, which costs no try.
    if (typed.size() < code.size()) {
        return;
    }
    const std::int64_t now = eng::Clock::UtcNowTicks();
    CodeEntryLimiter& limiter = Limiter();
    // Comes before the lastChecked_ test and leaves that field alone, so a refused text is not
    // marked as compared. lastRefused_ keeps the warning to one per text instead of one per frame.
    if (limiter.IsLocked(now)) {
        // Refused without being compared; compared once the lockout is over.
        if (typed != lastRefused_) {
            lastRefused_ = typed;
            eng::Log::Warning("Debug menu code refused: too many wrong codes, try again later");
        }
        return;
    }
    if (typed == lastChecked_) {
        return;
    }
    // Without this, one wrong text would use up a try every frame. "123456" costs one try however
    // long it stays; adding "7" makes a new text and costs another.
    lastChecked_ = typed;
    if (typed != code) {
        limiter.Wrong(now);
        return;
    }
    limiter.Right();
    unlocked_ = true;
    eng::Log::Info("Debug menu unlocked by the day's code");
    cheat_->SetCheatCodeState(ShowCheatCodeState::ShowCheatCode);
}

// Creates the parts without positions, since these depend on the screen size and are set on each
// draw. The root starts inactive until DrawOverlay finds a state to show.
void CheatCodeGate::BuildOverlay() {
    eng::GameObject& root =
        ScreenOverlay::AddCanvas(*this, "CheatCodeOverlay", kOverlaySortingOrder);
    overlay_ = &root;
    dim_ = &ScreenOverlay::AddPart<eng::Image>(root, "Dim", {0, 0, 0, 0.5f});
    field_ = &ScreenOverlay::AddPart<eng::Image>(root, "CodeField", {1, 1, 1, 1});
    fieldText_ = &ScreenOverlay::AddPart<eng::Text>(root, "CodeText", {0, 0, 0, 1});
    send_ = &ScreenOverlay::AddPart<eng::Image>(root, "Send", {0.85f, 0.85f, 0.85f, 1});
    sendText_ = &ScreenOverlay::AddPart<eng::Text>(root, "SendText", {0, 0, 0, 1});
    sendText_->SetText("Send");
    sendText_->SetAlignment(eng::TextAnchor::MiddleCenter);
    sendText_->SetHorizontalOverflow(eng::Text::HorizontalWrap::Overflow);
    notice_ = &ScreenOverlay::AddPart<eng::Text>(root, "Notice", {1, 1, 1, 1});
    root.SetActive(false);
}

void CheatCodeGate::DrawOverlay() {
    if (overlay_ == nullptr) {
        return;
    }
    const ShowCheatCodeState state = cheat_->showCheatCodeState();
    overlay_->SetActive(state != ShowCheatCodeState::Hide);
    if (state == ShowCheatCodeState::Hide) {
        return;
    }
    const float width = static_cast<float>(eng::Screen::width());
    const float height = static_cast<float>(eng::Screen::height());
    const bool entry = state == ShowCheatCodeState::ShowPasswordInput;
    // The dimming layer goes with the open menu and the remaining parts with the code entry, so
    // the two sets are not active together.
    dim_->gameObject().SetActive(!entry);
    for (eng::Component* part :
         std::initializer_list<eng::Component*>{field_, fieldText_, send_, sendText_, notice_}) {
        part->gameObject().SetActive(entry);
    }
    Place(dim_, 0, 0, width, height);
    if (!entry) {
        return;
    }
    const float font = static_cast<float>(FontSize());
    const float top = cheat_->topOffset * height;
    Place(field_, width / 4, top + 50, width / 2, 300);
    Place(fieldText_, width / 4 + 10, top + 50, width / 2 - 20, 300);
    fieldText_->SetFontSize(font);
    fieldText_->SetText(codeText_);
    const Box send = SendBox(width, top + 350);
    Place(send_, send.x, send.y, send.w, send.h);
    Place(sendText_, send.x, send.y, send.w, send.h);
    sendText_->SetFontSize(font);
    // Reads the member rather than calling Limiter(), so drawing does not create the limiter.
    const std::int64_t left = limiter_ ? limiter_->SecondsLeft(eng::Clock::UtcNowTicks()) : 0;
    notice_->SetText(left > 0 ? "Too many wrong codes: try again in " + std::to_string(left) + " s"
                              : std::string());
    notice_->SetFontSize(font * 0.6f);
    Place(notice_, width / 4, send.y + send.h + 10, width / 2, font * 2);
}

}  // namespace kyv
