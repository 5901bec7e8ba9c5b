/*
 * Attaches board-side behaviour to a UI tree that is already built, and gives the game field its
 * world-space trash visuals. AddIngameContent finds nodes by type or name, adds components to them
 * and hands the screen and its tab weak references to those components. ConnectIngameScreen works
 * from the other side: it gives the field a source of screen rectangles and builds the tint sprite
 * and the bin under the field's own object. Optional UI nodes that are not found are skipped,
 * leaving the matching references empty. Each call adds its components anew, so call each function
 * once per tree or field.
 */
#include "game/board/ingame/IngameContent.h"

#include <memory>
#include <string>

#include "engine/anim/SkeletalRig.h"
#include "engine/anim/SkeletonData.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/effects/SpriteRendererFade.h"
#include "game/board/field/GamePlayGroup.h"
#include "game/board/ingame/RecycleBin.h"
#include "game/board/ingame/ScreenIngameRects.h"
#include "game/board/ingame/TrashField.h"
#include "game/core/registry/Pool.h"
#include "game/ui/anim/SkeletalWrapper.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/grid/ScreenFitting.h"
#include "game/ui/ingame/ScreenInGame.h"
#include "game/ui/ingame/TabGameplay.h"

namespace kyv {
namespace {

using eng::GameObject;
using eng::Transform;

// Searches depth first and tests `from` itself before its children, so when a name occurs twice
// the first one in child order wins.
Transform* FindNamed(Transform& from, const std::string& name) {
    if (from.gameObject().name() == name) {
        return &from;
    }
    for (Transform* child : from.children()) {
        if (Transform* found = FindNamed(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// A null parent or an unknown path gives an empty reference, so callers can fill a field without
// checking first.
template <typename T>
eng::WeakRef<T> ComponentOf(Transform* parent, const std::string& path) {
    Transform* found = parent != nullptr ? parent->Find(path) : nullptr;
    return found != nullptr ? eng::WeakRef<T>(found->gameObject().GetComponent<T>())
                            : eng::WeakRef<T>();
}

void AddTrashFieldBehaviour(Transform& page) {
    Transform* field = page.Find("TrashField");
    if (field == nullptr) {
        return;
    }
    auto& trash = field->gameObject().AddComponent<TrashField>();
    // The button sits on the field node itself, and ComponentOf resolves a path below its starting
    // node, so the lookup starts from the parent.
    trash.trashFieldBtn = ComponentOf<eng::Button>(field->parent(), "TrashField");
    trash.redBg = ComponentOf<eng::Image>(field, "RedBg");
    if (Transform* normal = field->Find("NormalTrash")) {
        trash.normalTrash = eng::WeakRef<GameObject>(&normal->gameObject());
    }
    if (Transform* red = field->Find("RedTrash")) {
        trash.redTrash = eng::WeakRef<GameObject>(&red->gameObject());
    }
}

void AddCurrencyBar(ScreenInGame& screen) {
    Transform* row = FindNamed(screen.transform(), "CurrencyBar");
    // The cast of a null row is null too, so this one test covers both a tree without the bar and
    // a node that is not a RectTransform.
    auto* rowRect = dynamic_cast<eng::RectTransform*>(row);
    if (rowRect == nullptr) {
        return;
    }
    // The bar is sized from its left edge, where its counters are anchored.
    const eng::Rect before = rowRect->rect();
    rowRect->SetPivot({0.0f, 0.5f});
    // Moving the pivot alone would shift the bar. For a pivot that was centred, the left edge lies
    // half a width to the left of the old position: a bar 400 wide at x = 100 goes to 100 - 200 =
    // -100, which is where its left edge already was. The width is read before the pivot changes.
    rowRect->SetAnchoredPosition(
        {rowRect->anchoredPosition().x - before.width * 0.5f, rowRect->anchoredPosition().y});
    auto& container = row->gameObject().AddComponent<CurrencyContainer>();
    container.containerRect = eng::WeakRef<eng::RectTransform>(rowRect);
    // The row is both the container and its content; there is no separate inner rectangle.
    container.contentRect = eng::WeakRef<eng::RectTransform>(rowRect);
    if (auto* sample = dynamic_cast<eng::RectTransform*>(row->Find("BarEnergy"))) {
        container.sampleCurrencyRect = eng::WeakRef<eng::RectTransform>(sample);
    }
    auto& setup = row->gameObject().AddComponent<IngameCurrencyBar>();
    setup.container = eng::WeakRef<CurrencyContainer>(&container);
    screen.currencyContainer = eng::WeakRef<eng::Component>(&setup);
}

std::shared_ptr<const eng::SkeletonData> BinSkeleton() {
    auto data = std::make_shared<eng::SkeletonData>("recycle_bin");
    // The name must equal the removeAnimation given to the bin in BuildRecycleBin, because
    // RemoveItem plays the animation by that name.
    data->AddAnimation({"remove", 0.45f, eng::ProceduralMotion::Pulse, 0.18f, {}});
    return data;
}

// A white square of one world unit, tinted by its renderer.
std::shared_ptr<eng::Sprite> UnitSquare() {
    eng::PixelCanvas canvas(32, 32);
    canvas.FillRect({0, 0, 32, 32}, eng::Paint::Solid(eng::Color::White()));
    // 32 pixels at 32 pixels per unit make the one-unit side, so the canvas size and this number
    // must change together.
    return canvas.ToSprite("trash_field", 32.0f);
}

void BuildTrashFieldSprite(GamePlayGroup& gamePlay) {
    eng::Scene& scene = gamePlay.scene();
    GameObject& object = scene.CreateGameObject("TrashFieldSprite", &gamePlay.transform());
    auto& renderer = object.AddComponent<eng::SpriteRenderer>();
    renderer.SetSprite(UnitSquare());
    // Below the bin's orders of 5 to 8, so the tint is drawn behind the bin, its badge and its
    // timer.
    renderer.SetSortingOrder(-10);
    auto& fade = object.AddComponent<SpriteRendererFade>();
    fade.spriteRenderer = &renderer;
    fade.colorA = eng::Color::FromRgba8(255, 255, 255, 0);
    fade.colorB = eng::Color::FromRgba8(255, 80, 80, 120);
    // colorA has zero alpha, so the field is invisible until the fade moves towards colorB, a red
    // at 120/255, or about 47 percent, opacity.
    renderer.SetColor(fade.colorA);
    gamePlay.trashFieldSprite = &fade;
}

// Builds the bin as a root with three children: the body, the upgrade badge and the countdown. The
// scene's UiArt must exist by now, since it is dereferenced straight away.
RecycleBin& BuildRecycleBin(GamePlayGroup& gamePlay) {
    eng::Scene& scene = gamePlay.scene();
    UiArt& art = *UiArt::Of(scene);
    GameObject& object = scene.CreateGameObject("RecycleBin", &gamePlay.transform());
    // Kept inactive while its parts are created and wired; it is switched on as the last step.
    object.SetActive(false);
    GameObject& body = scene.CreateGameObject("Bin", &object.transform());
    body.AddComponent<eng::SkeletalRig>(BinSkeleton());
    auto& binSprite = body.AddComponent<eng::SpriteRenderer>();
    binSprite.SetSprite(art.TrashIcon());
    binSprite.SetColor(UiPalette::Ink());
    binSprite.SetSortingOrder(5);
    body.transform().SetLocalScale({1.4f, 1.4f, 1.0f});
    // As a child of the body this inherits its 1.4 scale: the 0.2 offset becomes 0.28 units, and
    // the scale passed to RemoveItem is multiplied by 1.4 as well. The badge and countdown hang
    // from the root and keep their own sizes.
    GameObject& removing = scene.CreateGameObject("RemovingObject", &body.transform());
    auto& removingSprite = removing.AddComponent<eng::SpriteRenderer>();
    removingSprite.SetSortingOrder(6);
    removing.transform().SetLocalPosition({0.0f, 0.2f, 0.0f});

    GameObject& upgrade = scene.CreateGameObject("Upgrade", &object.transform());
    upgrade.transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
    auto& badge = upgrade.AddComponent<eng::SpriteRenderer>();
    badge.SetSprite(art.StarIcon());
    badge.SetColor(UiPalette::Sun());
    badge.SetSortingOrder(7);
    upgrade.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    GameObject& countdown = scene.CreateGameObject("Countdown", &object.transform());
    countdown.transform().SetLocalPosition({0.0f, -1.4f, 0.0f});
    auto& timer = countdown.AddComponent<eng::TextMesh>();
    timer.SetFontSize(0.4f);
    timer.SetColor(UiPalette::Ink());
    timer.SetSortingOrder(8);
    // Both stay hidden until an upgrade event reaches RecycleBin::OnTrashUpgradeUpdate.
    upgrade.SetActive(false);
    countdown.SetActive(false);

    auto& wrapper = object.AddComponent<SkeletalRigWrapper>();
    auto& bin = object.AddComponent<RecycleBin>();
    bin.rigSkeleton = eng::WeakRef<SkeletalRigWrapper>(&wrapper);
    bin.removingObject = eng::WeakRef<eng::SpriteRenderer>(&removingSprite);
    bin.removeAnimation = "remove";
    bin.upgradeContainer = eng::WeakRef<GameObject>(&upgrade);
    bin.countdownContainer = eng::WeakRef<GameObject>(&countdown);
    bin.upgradeCountdown = eng::WeakRef<eng::TextMesh>(&timer);
    // RecycleBin::InitAwake reads rigSkeleton and removingObject, so activation has to follow the
    // assignments above.
    object.SetActive(true);
    return bin;
}

}  // namespace

// Looks the field up in Pool on every call, so the tab needs no reference to it; without a field
// or a main camera the slide is skipped.
void BoardCameraSlide::MoveBoardCamera(MoveDirections moveDirection, bool moveToCenter,
                                       eng::Ease ease, float duration) {
    GamePlayGroup* gamePlay = Pool::Get<GamePlayGroup>();
    if (gamePlay == nullptr || gamePlay->mainCamera == nullptr) {
        return;
    }
    gamePlay->MoveCamera(*gamePlay->mainCamera, moveDirection, moveToCenter, ease, duration);
}

void IngameCurrencyBar::Setup() {
    if (CurrencyContainer* bar = container.Get()) {
        bar->Setup();
    }
}

void AddIngameContent(GameObject& uiRoot) {
    ScreenInGame* screen = uiRoot.GetComponentInChildren<ScreenInGame>(true);
    if (screen == nullptr) {
        return;
    }
    if (TabGameplay* tab = screen->gameObject().GetComponentInChildren<TabGameplay>(true)) {
        auto& slide = tab->gameObject().AddComponent<BoardCameraSlide>();
        tab->cameraSlide = eng::WeakRef<eng::Component>(&slide);
        AddTrashFieldBehaviour(tab->transform());
        // This search must follow AddTrashFieldBehaviour, which creates the component it looks
        // for. If the page has no such node, the screen's reference is left as it was.
        if (auto* trash = tab->gameObject().GetComponentInChildren<TrashField>(true)) {
            screen->trashField = eng::WeakRef<eng::Component>(trash);
        }
    }
    // Outside the tab's branch, because the bar is searched for in the whole screen and does not
    // depend on the gameplay tab.
    AddCurrencyBar(*screen);
}

void ConnectIngameScreen(GamePlayGroup& gamePlay) {
    // The rectangle source is shared and may outlive the field, so it holds a weak reference: once
    // the field is gone the camera reads as null and the corners come back default-valued. Reading
    // mainCamera inside the lambda also lets the camera be assigned or replaced after this call.
    eng::WeakRef<GamePlayGroup> group(&gamePlay);
    gamePlay.SetScreenRects(std::make_shared<ScreenIngameRects>([group]() -> const eng::Camera* {
        GamePlayGroup* field = group.Get();
        return field != nullptr ? field->mainCamera : nullptr;
    }));
    // A sprite already assigned to the field is kept; the bin, in contrast, is built on every
    // call.
    if (gamePlay.trashFieldSprite == nullptr) {
        BuildTrashFieldSprite(gamePlay);
    }
    RecycleBin& bin = BuildRecycleBin(gamePlay);
    // Plain pointers, valid as long as the bin object under the field's transform exists.
    gamePlay.recycleBin = &bin.transform();
    gamePlay.recycleBinView = &bin;
}

}  // namespace kyv
