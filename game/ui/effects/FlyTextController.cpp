/*
 * Shows short messages through pooled FlyText objects. ShowFlyText first asks Showing for a live
 * copy of the message and restarts it; otherwise it spawns one from the pool, starts it and
 * remembers it in shown_. That list holds weak references and is trimmed on each search, so
 * finished messages need not report back. DefaultTemplate builds the object that is spawned unless
 * another template is assigned.
 */
#include "game/ui/effects/FlyTextController.h"

#include <memory>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/modules/pools/Pools.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/ingame/ScreenInGame.h"
#include "game/ui/navigation/UIModule.h"

FlyTextController::FlyTextController() : flyTextPrefab(DefaultTemplate()) {}

kyv::FlyText* FlyTextController::Showing(const kyv::FlyTextData& data) {
    std::erase_if(shown_, [](const eng::WeakRef<kyv::FlyText>& ref) {
        const kyv::FlyText* text = ref.Get();
        // A message under a hidden parent counts as inactive too, so it is forgotten here and the
        // same text later gets a fresh object.
        return text == nullptr || !text->gameObject().activeInHierarchy();
    });
    for (const auto& ref : shown_) {
        kyv::FlyText* text = ref.Get();
        const eng::Text* label = text->text.Get();
        // The parent must match as well as the text: the same words under another screen are a
        // separate message.
        if (label != nullptr && label->text() == data.msg &&
            text->transform().parent() == data.parent) {
            return text;
        }
    }
    return nullptr;
}

void FlyTextController::ShowUnderIngameScreen(const std::string& text) {
    auto* texts = kyv::ModuleProvider::Get<FlyTextController>();
    if (texts == nullptr) {
        return;
    }
    // The parent stays null when the UI module or the in-game screen is absent, and the message is
    // still requested.
    eng::Transform* parent = nullptr;
    if (auto* ui = kyv::ModuleProvider::Get<kyv::UIModule>()) {
        if (auto* screen = ui->GetScreen<kyv::ScreenInGame>()) {
            parent = &screen->transform();
        }
    }
    texts->ShowFlyText(kyv::FlyTextData{text, parent});
}

void FlyTextController::ShowFlyText(const kyv::FlyTextData& data) {
    // An empty message skips the search, because FlyText::Set would leave the old label text in
    // place and there is nothing to match by.
    if (!data.msg.empty()) {
        if (kyv::FlyText* live = Showing(data)) {
            // Set begins a new run and cancels the old one with its return to the pool, so the
            // entry in shown_ stays valid and no second one is added.
            live->Set(data);
            return;
        }
    }
    ::Pools* pools = Pools();
    if (pools == nullptr) {
        eng::Log::Error("FlyTextController.ShowFlyText: the object pool is missing");
        return;
    }
    auto* text = pools->Spawn<kyv::FlyText>(flyTextPrefab, data.parent);
    if (text == nullptr) {
        eng::Log::Error("FlyTextController.ShowFlyText: the template has no FlyText");
        return;
    }
    // The text is set after the spawn because a reused object may still carry its last message,
    // scale and alpha; Set and the Fly it calls reset them.
    text->Set(data);
    shown_.emplace_back(text);
}

eng::Prefab FlyTextController::DefaultTemplate() {
    return eng::Prefab(
        "FlyText", [](eng::Scene& scene, eng::Transform* parent) -> eng::GameObject& {
            eng::GameObject& object =
                scene.CreateGameObjectWith<eng::RectTransform>("FlyText", parent);
            auto& rect = static_cast<eng::RectTransform&>(object.transform());
            rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect.SetPivot({0.5f, 0.5f});
            rect.SetSizeDelta({760, 120});
            // The group sits on the root, so fading it takes the plate and the label below it out
            // together.
            auto& group = object.AddComponent<eng::CanvasGroup>();
            group.SetBlocksRaycasts(false);
            auto& plate = object.AddComponent<eng::Image>();
            plate.SetSprite(kyv::UiArt::Of(scene)->Panel());
            plate.SetType(eng::Image::Type::Sliced);
            plate.SetColor(kyv::UiPalette::Ink().WithAlpha(0.86f));
            plate.SetRaycastTarget(false);

            // The label is a child that fills the plate, so the text follows the plate's size and
            // moves and scales with it.
            eng::GameObject& label = scene.CreateGameObjectWith<eng::RectTransform>("Text", &rect);
            auto& labelRect = static_cast<eng::RectTransform&>(label.transform());
            labelRect.StretchToParent();
            auto& text = label.AddComponent<eng::Text>();
            text.SetFontSize(54);
            text.SetFontStyle(eng::FontStyle::Bold);
            text.SetColor(eng::Color::White());
            text.SetAlignment(eng::TextAnchor::MiddleCenter);
            text.SetRaycastTarget(false);

            auto& fly = object.AddComponent<kyv::FlyText>();
            // FlyText skips the steps whose reference is empty, so a template that leaves one out
            // loses that part without an error: no rect means no rise, and no group means no fade.
            fly.rectTransform = eng::WeakRef<eng::RectTransform>(&rect);
            fly.text = eng::WeakRef<eng::Text>(&text);
            fly.canvasGroup = eng::WeakRef<eng::CanvasGroup>(&group);
            return object;
        });
}
