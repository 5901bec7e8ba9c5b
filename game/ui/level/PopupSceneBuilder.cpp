/*
 * Builds the popups in code: canvases, panels, labels and buttons, with weak references to them
 * handed to the popup components. AddGamePopups finds two layers by name and runs the build
 * functions under them, all sharing one Builder for creating, placing and drawing objects. Popup
 * roots are created inactive, whereas the toast group stays active and only its notice is hidden.
 * Reward and level texts set here are placeholders that the popups overwrite in BeforeShow.
 * Objects that share a place rely on the popup to show only one of them.
 */
#include "game/ui/level/PopupSceneBuilder.h"

#include <memory>
#include <string>

#include "engine/anim/SkeletalRig.h"
#include "engine/anim/SkeletonData.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/events/shared/CurrencyTypes.h"
#include "game/ui/anim/SkeletalWrapper.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiParts.h"
#include "game/ui/legacy/Toasts.h"
#include "game/ui/level/LevelPopups.h"
#include "game/ui/popups/settings/PopupSettings.h"
#include "game/ui/popups/settings/PopupSupportReport.h"
#include "game/ui/popups/settings/UISettingToggle.h"

namespace kyv {
namespace {

using eng::Color;
using eng::RectTransform;
using eng::Transform;
using eng::Vec2;

// Keeps references to the scene and its art, so it must not outlive either; AddGamePopups uses it
// as a local.
class Builder {
  public:
    // The result of UiArt::Of is dereferenced at once, so the scene needs its UiArt before a
    // Builder is made.
    explicit Builder(eng::Scene& scene) : scene_(scene), art_(*UiArt::Of(scene)) {}

    RectTransform& Object(const std::string& name, Transform* parent, bool active = true) {
        eng::GameObject& object = scene_.CreateGameObjectWith<RectTransform>(name, parent);
        object.SetActive(active);
        // The cast holds because the object was created with a RectTransform as its transform.
        return static_cast<RectTransform&>(object.transform());
    }
    RectTransform& Stretched(const std::string& name, Transform* parent, bool active = true) {
        RectTransform& rect = Object(name, parent, active);
        rect.StretchToParent();
        return rect;
    }
    // Anchors and pivot are all at the centre, so the position is the offset between the two
    // centres, with y pointing up: {0, 90} lies 90 units above the parent's middle. With the
    // anchors at one point, the size is the full width and height.
    RectTransform& Placed(const std::string& name, Transform* parent, Vec2 size, Vec2 position) {
        RectTransform& rect = Object(name, parent);
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetPivot({0.5f, 0.5f});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }
    eng::Image& Image(RectTransform& rect, std::shared_ptr<eng::Sprite> sprite, Color color,
                      bool sliced) {
        return uiparts::AddImage(rect, std::move(sprite), color, sliced);
    }
    // The text gets a stretched child object of its own, so it can lie over an image on the
    // parent.
    eng::Text& Label(Transform* parent, const std::string& content, float size, Color color,
                     bool bold = true) {
        RectTransform& rect = Stretched("Text", parent);
        auto& text = rect.gameObject().AddComponent<eng::Text>();
        text.SetText(content);
        text.SetFontSize(size);
        text.SetColor(color);
        text.SetAlignment(eng::TextAnchor::MiddleCenter);
        text.SetFontStyle(bold ? eng::FontStyle::Bold : eng::FontStyle::Normal);
        // Text that took pointer hits would stand between the press and the button behind it.
        text.SetRaycastTarget(false);
        return text;
    }
    eng::Button& Button(RectTransform& rect, Color color, const std::string& caption,
                        float size = 64) {
        eng::Button& button = uiparts::AddButton(rect, art_.Button(), color);
        // An empty caption creates no label; the doubled reward and revive buttons use this to add
        // their own and keep a reference to the text.
        if (!caption.empty()) {
            Label(&rect, caption, size, Color::White());
        }
        return button;
    }

    // A popup object with its canvas, alpha group, dimmed background (closing it when
    // `bgCloses`), content container and a rounded panel of `panelSize`.
    template <typename PopupT>
    PopupT& Popup(const std::string& name, Transform* layer, Vec2 panelSize, RectTransform*& panel,
                  bool bgCloses = false) {
        // The root is created inactive, so nothing of the popup is seen until it is shown. The dim
        // layer is created before the content because siblings are drawn in order, and it has to
        // lie behind.
        RectTransform& rect = Stretched(name, layer, false);
        rect.gameObject().AddComponent<eng::Canvas>();
        rect.gameObject().AddComponent<eng::CanvasGroup>();
        RectTransform& dim = Stretched("Dim", &rect);
        eng::Image& dimImage = Image(dim, art_.Panel(), Color::FromRgba8(20, 24, 48, 150), true);
        // Catches presses outside the panel, so they do not reach the UI under the popup even when
        // the background has no close button.
        dimImage.SetRaycastTarget(true);
        RectTransform& content = Stretched("GroupAnimate", &rect);
        auto& popup = rect.gameObject().AddComponent<PopupT>();
        // Only the content is handed over for the show animation; the dim layer is its sibling and
        // stays out of it.
        popup.groupAnimate = eng::WeakRef<RectTransform>(&content);
        if (bgCloses) {
            popup.btnBgClose =
                eng::WeakRef<eng::Button>(&dim.gameObject().AddComponent<eng::Button>());
        }
        // Returned through the reference parameter for the caller to fill. The object belongs to
        // the scene, so the pointer does not depend on the Builder.
        panel = &Placed("Panel", &content, panelSize, {0, 0});
        Image(*panel, art_.Panel(), UiPalette::Paper(), true);
        return popup;
    }
    // A title ribbon across the top of a panel.
    void Ribbon(RectTransform& panel, const std::string& title, Color color) {
        // The ribbon's centre lies 10 below the panel's top edge, and it is 60 wider, so it
        // overhangs by 30 on each side. On the 860 by 900 win panel it is 920 wide at y 440 and
        // reaches from 365 to 515, with the panel's edge at 450.
        const float half = panel.sizeDelta().y / 2.0f;
        RectTransform& ribbon =
            Placed("Ribbon", &panel, {panel.sizeDelta().x + 60, 150}, {0, half - 10});
        Image(ribbon, art_.Button(), color, true);
        Label(&ribbon, title, 80, Color::White());
    }
    eng::Button& CloseButton(RectTransform& panel) {
        // The centre lies 30 inside the top right corner. On an 820 by 700 panel that is {380,
        // 320}, so the 110 wide button sticks out by 25. It overlaps the ribbon and must be
        // created after it to lie on top.
        const Vec2 half = panel.sizeDelta() * 0.5f;
        RectTransform& close = Placed("BtnClose", &panel, {110, 110}, {half.x - 30, half.y - 30});
        return Button(close, UiPalette::Berry(), "X", 60);
    }

    UiArt& art() { return art_; }

  private:
    eng::Scene& scene_;
    UiArt& art_;
};

// Searches depth first, beginning with the start object itself, and compares names exactly. If a
// name occurs twice, the one met first in child order is returned; if it does not occur, the
// result is null.
Transform* FindChild(Transform& from, const std::string& name) {
    if (from.gameObject().name() == name) {
        return &from;
    }
    for (Transform* child : from.children()) {
        if (Transform* found = FindChild(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The names here are a contract with PopupLevelWin: "start" and "idle" are the defaults of
// animStart and animIdle, and UpdateStars builds the skin names from the count in the same way,
// with "star" never in the plural. There are skins for counts 0 to 3 only.
std::shared_ptr<eng::SkeletonData> StarsSkeleton() {
    auto data = std::make_shared<eng::SkeletonData>("stars");
    data->AddAnimation({"start", 0.5f, eng::ProceduralMotion::PopIn, 0.1f, {}});
    data->AddAnimation({"idle", 1.2f, eng::ProceduralMotion::Pulse, 0.06f, {}});
    for (int stars = 0; stars <= 3; ++stars) {
        data->AddSkin(std::to_string(stars) + " star");
    }
    return data;
}

void BuildWin(Builder& b, Transform* layer) {
    RectTransform* panel = nullptr;
    auto& win = b.Popup<PopupLevelWin>("PopupLevelWin", layer, {860, 900}, panel);
    b.Ribbon(*panel, "Level Complete!", UiPalette::Accent());
    // The stars (with the star chest) sit under the ribbon, the cheer below them.
    RectTransform& cheer = b.Placed("Cheer", panel, {700, 110}, {0, 90});
    b.Label(&cheer, "Well done!", 72, UiPalette::Ink());
    RectTransform& stars = b.Placed("Stars", panel, {620, 220}, {0, 245});
    // The factor i - 1 puts the stars at x -200, 0 and 200. The middle one is larger, 210 against
    // 170, and raised by 20.
    for (int i = 0; i < 3; ++i) {
        RectTransform& star =
            b.Placed("Star", &stars, {i == 1 ? 210.0f : 170.0f, i == 1 ? 210.0f : 170.0f},
                     {(i - 1) * 200.0f, i == 1 ? 20.0f : 0.0f});
        b.Image(star, b.art().StarIcon(), UiPalette::Sun(), false);
    }
    // Unscaled time keeps the stars moving even while game time is slowed or stopped.
    stars.gameObject().AddComponent<eng::SkeletalGraphic>(StarsSkeleton()).unscaledTime = true;
    win.animStars = eng::WeakRef<SkeletalGraphicWrapper>(
        &stars.gameObject().AddComponent<SkeletalGraphicWrapper>());
    RectTransform& reward = b.Placed("Reward", panel, {600, 140}, {0, -60});
    b.Image(reward, b.art().Button(), Color::FromRgba8(255, 236, 190, 255), true);
    // The amount is of coins: the coin stands beside it.
    RectTransform& coinIcon = b.Placed("Coin", &reward, {100, 100}, {-120, 4});
    b.Image(coinIcon, b.art().CurrencyIcons().Icon(CurrencyTypes::Coin), Color::White(), false);
    RectTransform& rewardText = b.Placed("Amount", &reward, {300, 140}, {60, 0});
    win.txtRewardValue =
        eng::WeakRef<eng::Text>(&b.Label(&rewardText, "x20", 84, UiPalette::Ink()));
    // Has no image: it only marks the point from which GrantAndFly sends the coins.
    RectTransform& start = b.Placed("CoinStart", &reward, {10, 10}, {0, 0});
    win.coinStartPos = eng::WeakRef<Transform>(&start);

    // This button and BtnNextX2 cover much of the same area, from -325 to -175 and from -295 to
    // -145. That works because BeforeShow shows either this one alone or BtnNextX2 with the link
    // below it.
    RectTransform& next = b.Placed("BtnContinue", panel, {520, 150}, {0, -250});
    win.btnContinue = eng::WeakRef<eng::Button>(&b.Button(next, UiPalette::Accent(), "Next"));
    RectTransform& x2 = b.Placed("BtnNextX2", panel, {620, 150}, {0, -220});
    win.btnNextX2 = eng::WeakRef<eng::Button>(&b.Button(x2, UiPalette::Mint(), ""));
    // Made separately from the button so that ReadReward can rewrite it with the current amount.
    auto& x2Text = b.Label(&x2, "Claim 40", 60, Color::White());
    win.txtRewardValueX2 = eng::WeakRef<eng::Text>(&x2Text);
    RectTransform& link = b.Placed("BtnContinueNoBG", panel, {400, 90}, {0, -360});
    // Added directly rather than through Builder::Button, since this link has no background image.
    auto& linkButton = link.gameObject().AddComponent<eng::Button>();
    b.Label(&link, "No, thanks", 48, UiPalette::Ink(), false);
    win.btnContinueNoBG = eng::WeakRef<eng::Button>(&linkButton);
}

void BuildRetry(Builder& b, Transform* layer) {
    RectTransform* panel = nullptr;
    // The last argument lets a press on the dimmed background close the popup, which costs the
    // player nothing: Close only resumes the game.
    auto& retry = b.Popup<PopupRetry>("PopupRetry", layer, {820, 700}, panel, true);
    b.Ribbon(*panel, "Restart?", UiPalette::Berry());
    RectTransform& body = b.Placed("Body", panel, {700, 200}, {0, 90});
    b.Label(&body, "You will lose a life\nand this level's reward", 52, UiPalette::Ink(), false);
    RectTransform& coin = b.Placed("Coin", panel, {360, 110}, {0, -60});
    b.Image(coin, b.art().Button(), Color::FromRgba8(255, 236, 190, 255), true);
    RectTransform& coinIcon = b.Placed("Icon", &coin, {80, 80}, {-80, 3});
    b.Image(coinIcon, b.art().CurrencyIcons().Icon(CurrencyTypes::Coin), Color::White(), false);
    RectTransform& coinText = b.Placed("Amount", &coin, {220, 110}, {40, 0});
    // BeforeShow replaces this text with the configured reward.
    retry.txtCoin = eng::WeakRef<eng::Text>(&b.Label(&coinText, "x20", 64, UiPalette::Ink()));
    RectTransform& again = b.Placed("BtnRetry", panel, {500, 150}, {0, -220});
    retry.btnRetry = eng::WeakRef<eng::Button>(&b.Button(again, UiPalette::Berry(), "Restart"));
    retry.btnClose = eng::WeakRef<eng::Button>(&b.CloseButton(*panel));
}

// Does not go through Builder::Popup, because the banner has no panel and the popup needs its
// background image, which it fades and later restores.
void BuildDifficulty(Builder& b, Transform* layer) {
    RectTransform& rect = b.Stretched("PopupLevelDifficulty", layer, false);
    rect.gameObject().AddComponent<eng::Canvas>();
    rect.gameObject().AddComponent<eng::CanvasGroup>();
    RectTransform& dark = b.Stretched("DarkBG", &rect);
    eng::Image& darkImage = b.Image(dark, b.art().Panel(), Color::FromRgba8(20, 10, 30, 170), true);
    RectTransform& content = b.Stretched("GroupAnimate", &rect);
    auto& banner = rect.gameObject().AddComponent<PopupLevelDifficulty>();
    banner.groupAnimate = eng::WeakRef<RectTransform>(&content);
    banner.imgDarkBG = eng::WeakRef<eng::Image>(&darkImage);
    // The skull count also decides which reference a variant fills: 2 goes to groupHard, anything
    // else to groupSuperHard. Changing a count therefore means checking that choice as well.
    struct Variant {
        const char* name;
        const char* title;
        Color color;
        int skulls;
    };
    // Both variants are built up front and BeforeShow activates the one it needs. Their parts and
    // skulls go into the same two lists, which is why the popup tests whether an object is active
    // before it animates it.
    for (const Variant& v :
         {Variant{"GroupHard", "Hard Level", UiPalette::Berry(), 2},
          Variant{"GroupSuperHard", "Super Hard", Color::FromRgba8(120, 60, 200, 255), 3}}) {
        RectTransform& group = b.Stretched(v.name, &content);
        RectTransform& part = b.Placed("Banner", &group, {1000, 260}, {0, 0});
        // A group of the part's own, so it can fade separately from the root, which has another.
        // The skulls hang on the variant's group instead and are not touched by this alpha.
        part.gameObject().AddComponent<eng::CanvasGroup>();
        b.Image(part, b.art().Button(), v.color, true);
        b.Label(&part, v.title, 110, Color::White());
        banner.listCanvasGroups.emplace_back(part.gameObject().GetComponent<eng::CanvasGroup>());
        for (int i = 0; i < v.skulls; ++i) {
            // Centres the row for any count: two skulls stand at x -85 and 85, three at -170, 0
            // and 170. The division has to be in floating point, or an even count would be off
            // centre. They join the list from left to right, which is the order in which they pop
            // in.
            RectTransform& skull =
                b.Placed("Skull", &group, {150, 150}, {(i - (v.skulls - 1) / 2.0f) * 170.0f, 230});
            banner.listImgSkulls.emplace_back(
                &b.Image(skull, b.art().Circle(), Color::FromRgba8(250, 250, 255, 255), false));
            // A child of the skull, so the eyes grow with it from zero scale.
            RectTransform& eyes = b.Placed("Eyes", &skull, {150, 150}, {0, 0});
            b.Label(&eyes, "x x", 56, UiPalette::Ink());
        }
        (v.skulls == 2 ? banner.groupHard : banner.groupSuperHard) =
            eng::WeakRef<eng::GameObject>(&group.gameObject());
    }
}

void BuildLoseAndFailed(Builder& b, Transform* layer) {
    RectTransform* panel = nullptr;
    // Neither popup here closes on a background press, since closing has consequences: this one
    // quits the level and the failed one leaves for the home screen.
    auto& lose = b.Popup<PopupLevelLose>("PopupLevelLose", layer, {820, 760}, panel);
    b.Ribbon(*panel, "Out of space!", UiPalette::Berry());
    // Both offers take the same place, because BeforeShow activates only one of them according to
    // the difficulty.
    RectTransform& fail = b.Placed("FailOffer", panel, {700, 200}, {0, 100});
    b.Label(&fail, "Keep playing?", 64, UiPalette::Ink());
    RectTransform& hard = b.Placed("HardOffer", panel, {700, 200}, {0, 100});
    b.Label(&hard, "Don't give up now!", 64, UiPalette::Ink());
    lose.failOffer = eng::WeakRef<eng::GameObject>(&fail.gameObject());
    lose.hardOffer = eng::WeakRef<eng::GameObject>(&hard.gameObject());
    RectTransform& revive = b.Placed("BtnRevive", panel, {560, 150}, {0, -180});
    lose.btnRevive = eng::WeakRef<eng::Button>(&b.Button(revive, UiPalette::Mint(), ""));
    // Stays empty until BeforeShow writes the price; the popup writes to every label in this list.
    lose.listTxtReviveCost.emplace_back(&b.Label(&revive, "", 60, Color::White()));
    lose.btnClose = eng::WeakRef<eng::Button>(&b.CloseButton(*panel));

    // A second panel pointer, so that the parts of the failed popup do not land on the lose panel.
    RectTransform* failedPanel = nullptr;
    auto& failed = b.Popup<PopupLevelFailed>("PopupLevelFailed", layer, {820, 700}, failedPanel);
    b.Ribbon(*failedPanel, "Level Failed", UiPalette::Berry());
    RectTransform& level = b.Placed("Level", failedPanel, {700, 160}, {0, 80});
    failed.txtLevel = eng::WeakRef<eng::Text>(&b.Label(&level, "Level 1", 84, UiPalette::Ink()));
    RectTransform& again = b.Placed("BtnRetry", failedPanel, {500, 150}, {0, -180});
    failed.btnRetry = eng::WeakRef<eng::Button>(&b.Button(again, UiPalette::Accent(), "Retry"));
    failed.btnClose = eng::WeakRef<eng::Button>(&b.CloseButton(*failedPanel));
}

void BuildSettings(Builder& b, Transform* layer) {
    RectTransform* panel = nullptr;
    auto& settings =
        b.Popup<PopupSettingsIngame>("PopupSettingsIngame", layer, {860, 1080}, panel, true);
    b.Ribbon(*panel, "Settings", UiPalette::Accent());
    struct Row {
        const char* caption;
        SettingsToggleType type;
    };
    // Rows go down in steps of 140: 300, 160, 20 and -120. The last one ends at -180, just above
    // the consent button, whose top is at -186, so a fifth row would need the lower buttons moved.
    float y = 300;
    for (const Row& row :
         {Row{"Music", SettingsToggleType::Music}, Row{"Sound", SettingsToggleType::Sound},
          Row{"Vibration", SettingsToggleType::Vibration}, Row{"Hint", SettingsToggleType::Hint}}) {
        RectTransform& line = b.Placed(row.caption, panel, {700, 120}, {0, y});
        RectTransform& caption = b.Placed("Caption", &line, {380, 120}, {-150, 0});
        auto& text = b.Label(&caption, row.caption, 60, UiPalette::Ink());
        text.SetAlignment(eng::TextAnchor::MiddleLeft);
        RectTransform& knob = b.Placed("Toggle", &line, {220, 100}, {230, 0});
        // The button itself is the ON look. The OFF look is a stretched child that covers it and
        // starts inactive.
        eng::Button& button = b.Button(knob, UiPalette::Mint(), "ON", 48);
        RectTransform& off = b.Stretched("Off", &knob, false);
        b.Image(off, b.art().Button(), Color::FromRgba8(170, 170, 185, 255), true);
        b.Label(&off, "OFF", 48, Color::White());
        // The toggle component sits on the row and is given its type, button and OFF object here,
        // so each row works independently of its caption.
        auto& toggle = line.gameObject().AddComponent<UISettingToggle>();
        toggle.toggleType = row.type;
        toggle.button = eng::WeakRef<eng::Button>(&button);
        toggle.toggleOff = eng::WeakRef<eng::GameObject>(&off.gameObject());
        y -= 140;
    }
    // Captions and targets are matched by index, so both arrays and the loop bound of 3 must
    // change together. The targets are pointers to the popup's own fields, which the loop fills.
    const char* captions[] = {"Support", "Restore", "Privacy"};
    eng::WeakRef<eng::Button>* targets[] = {&settings.btnService, &settings.btnRestore,
                                            &settings.btnPrivacy};
    for (int i = 0; i < 3; ++i) {
        // The buttons stand at x -255, 0 and 255; at a width of 240 that leaves gaps of 15.
        RectTransform& rect = b.Placed(captions[i], panel, {240, 110}, {(i - 1) * 255.0f, -330});
        *targets[i] =
            eng::WeakRef<eng::Button>(&b.Button(rect, UiPalette::Accent(), captions[i], 44));
    }
    // Fits tightly between the last toggle row and the row of three, whose top is at -275, while
    // this button ends at -270.
    RectTransform& withdraw = b.Placed("BtnWithdrawConsent", panel, {560, 84}, {0, -228});
    settings.btnWithdrawConsent =
        eng::WeakRef<eng::Button>(&b.Button(withdraw, UiPalette::Berry(), "Withdraw consent", 38));
    // The two buttons of the bottom row differ in width, so their centres are uneven: this one
    // spans -375 to -75 and the next -55 to 385, leaving a gap of 20.
    RectTransform& giftcode = b.Placed("BtnGiftcode", panel, {300, 110}, {-225, -460});
    settings.btnGiftcode =
        eng::WeakRef<eng::Button>(&b.Button(giftcode, UiPalette::Accent(), "Gift code", 44));
    RectTransform& download = b.Placed("BtnDownload", panel, {440, 110}, {165, -460});
    settings.btnDownload =
        eng::WeakRef<eng::Button>(&b.Button(download, UiPalette::Mint(), "Get all themes", 44));
    settings.btnClose = eng::WeakRef<eng::Button>(&b.CloseButton(*panel));
}

// The question before a support report leaves: what it holds, then "Send" or "Cancel".
void BuildSupportReport(Builder& b, Transform* layer) {
    RectTransform* panel = nullptr;
    auto& popup =
        b.Popup<PopupSupportReport>("PopupSupportReport", layer, {940, 1500}, panel, true);
    b.Ribbon(*panel, "Support", UiPalette::Accent());
    RectTransform& question = b.Placed("Question", panel, {820, 120}, {0, 560});
    b.Label(&question, "Send this report to support?", 54, UiPalette::Ink());
    RectTransform& summary = b.Placed("Summary", panel, {820, 900}, {0, 40});
    // Left empty for the popup to fill through txtSummary. Upper left alignment makes a report of
    // any length start at the top of its 900 high area.
    eng::Text& text = b.Label(&summary, "", 34, UiPalette::Ink(), false);
    text.SetAlignment(eng::TextAnchor::UpperLeft);
    popup.txtSummary = eng::WeakRef<eng::Text>(&text);
    RectTransform& cancel = b.Placed("BtnCancel", panel, {360, 130}, {-200, -600});
    popup.btnCancel =
        eng::WeakRef<eng::Button>(&b.Button(cancel, UiPalette::Berry(), "Cancel", 56));
    RectTransform& send = b.Placed("BtnSend", panel, {360, 130}, {200, -600});
    popup.btnSend = eng::WeakRef<eng::Button>(&b.Button(send, UiPalette::Mint(), "Send", 56));
    popup.btnClose = eng::WeakRef<eng::Button>(&b.CloseButton(*panel));
}

// The group has its own canvas with overridden sorting, so notices are drawn over canvases of a
// lower order wherever those stand in the hierarchy. The group object stays active; only the
// notice inside it is switched off.
void BuildToast(Builder& b, Transform* layer) {
    RectTransform& groupRect = b.Stretched("ToastGroup", layer);
    auto& group = groupRect.gameObject().AddComponent<eng::Canvas>();
    group.SetOverrideSorting(true);
    group.SetSortingOrder(400);
    groupRect.gameObject().AddComponent<KYV::ToastGroup>();
    RectTransform& toast = b.Placed("ToastNotify", &groupRect, {760, 130}, {0, 0});
    toast.gameObject().AddComponent<eng::CanvasGroup>();
    b.Image(toast, b.art().Button(), Color::FromRgba8(40, 44, 70, 230), true);
    b.Label(&toast, "", 52, Color::White());
    toast.gameObject().AddComponent<KYV::ToastNotify>();
    toast.gameObject().SetActive(false);  // shown only while a notice runs
}

}  // namespace

// A layer that is not found is skipped along with its popups, without an error. Nothing checks for
// popups that already exist, so a second call on the same root would add another set.
void AddGamePopups(eng::GameObject& uiRoot) {
    Builder builder(uiRoot.scene());
    if (Transform* ingame = FindChild(uiRoot.transform(), "IngameGroup")) {
        // Siblings are drawn in the order they are created, so the later popups of a layer lie
        // over the earlier ones.
        BuildDifficulty(builder, ingame);
        BuildWin(builder, ingame);
        BuildRetry(builder, ingame);
        BuildLoseAndFailed(builder, ingame);
        BuildSettings(builder, ingame);
    }
    if (Transform* global = FindChild(uiRoot.transform(), "GlobalPopups")) {
        BuildSupportReport(builder, global);
        BuildToast(builder, global);
    }
}

}  // namespace kyv
