#include "game/debug/fps/ShowFPS.h"

#include "game/debug/fps/ScreenOverlay.h"

#include <fmt/format.h>

#include <string>

#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace kyv {
namespace {

constexpr int kCounterSortingOrder = 30001;

}  // namespace

float ShowFPS::topOffset = 0.0f;

std::string ShowFPS::Label(float deltaTime) {
    const float rate = deltaTime > 0.0f ? 1.0f / deltaTime : 0.0f;
    return fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000.0f, rate);
}

void ShowFPS::Awake() {
    eng::GameObject& canvas = ScreenOverlay::AddCanvas(*this, "FPSCanvas", kCounterSortingOrder);
    // The shadow first: the white text is drawn over it.
    shadow_ = &ScreenOverlay::AddPart<eng::Text>(canvas, "Shadow", {0, 0, 0, 1});
    label_ = &ScreenOverlay::AddPart<eng::Text>(canvas, "Label", {1, 1, 1, 1});
    shadow_->SetAlignment(eng::TextAnchor::UpperLeft);
    label_->SetAlignment(eng::TextAnchor::UpperLeft);
}

void ShowFPS::Update() {
    deltaTime += (eng::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    Draw();
}

void ShowFPS::Draw() {
    const float width = static_cast<float>(eng::Screen::width());
    const float height = static_cast<float>(eng::Screen::height());
    const float fontSize = static_cast<float>(eng::Screen::height() * 2 / 100);
    const std::string text = Label(deltaTime);
    const float boxHeight = fontSize * 1.5f;
    const auto place = [&](eng::Text* label, float dx, float dy) {
        ScreenOverlay::Place(*label, dx, topOffset * height + dy, width, boxHeight);
        label->SetFontSize(fontSize);
        label->SetText(text);
    };
    place(shadow_, -2.0f, -2.0f);
    place(label_, 0.0f, 0.0f);
}

}  // namespace kyv
