/*
 * Fits the cameras and the jar to the screen, picks where new pieces appear and tests whether the
 * pile has reached the full line. The full layout is a coroutine started by a new level or a
 * changed screen size: it waits for the gameplay rectangles to be active, then places the walls
 * and stores the corners and spawn limits that the spawn, full-line and trash methods read. Ad
 * events start a lighter relayout that glides the trash area and the floor to their new places.
 * Those methods therefore need a finished layout before their results mean anything.
 */
#include "game/board/field/GamePlayGroup.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/app/Screen.h"
#include "engine/async/Waits.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/board/effects/SpriteRendererFade.h"
#include "game/board/field/FullLineOccupant.h"
#include "game/core/config/ConfigProvider.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/host/EventController.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/scene/ScreenFit.h"

namespace kyv {

namespace {

// Given opposite corners of a rectangle, this is its centre.
eng::Vec3 Midpoint(const eng::Vec3& a, const eng::Vec3& b) {
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
}

void PlaceWall(eng::BoxCollider2D* box, const WallBox& place) {
    if (box == nullptr) {
        return;
    }
    box->transform().SetPosition(place.position);
    box->SetSize(place.size);
}

// An item without a collider counts as having no width, so the spawn range treats it as a point.
float ColliderWidth(eng::Component& item) {
    if (auto* collider = item.GetComponent<eng::Collider2D>()) {
        return collider->bounds().width;
    }
    return 0.0f;
}

}  // namespace

void GamePlayGroup::InitAwake() {
    if (!physics_) {
        if (auto assets = ConfigProvider::Assets()) {
            physics_ = assets->TryLoad<BoardPhysicsConfig>();
        }
        // Falls back to the built-in values, because the layout routine relies on physics_ being
        // set.
        if (!physics_) {
            physics_ = std::make_shared<BoardPhysicsConfig>();
        }
    }
    // One entry for each of the five full-line probes.
    _fullResultList.reserve(5);
    LocateGroup();
}

void GamePlayGroup::LocateGroup() {
    Pool::Set(this);
}

void GamePlayGroup::AddListeners() {
    using Ads = EventList::Ads;
    // The handler has three overloads, so each registration needs a cast to pick one; all of them
    // end in the same relayout and ignore the event's data.
    EventDispatcher::RegisterListener<Ads::NoAdsUpdatedData>(
        this, Ads::NO_ADS_UPDATED,
        EventDispatcher::TypedCallback<Ads::NoAdsUpdatedData>(
            this, static_cast<void (GamePlayGroup::*)(const Ads::NoAdsUpdatedData&)>(
                      &GamePlayGroup::UpdateGameFieldOnNoAds)));
    EventDispatcher::RegisterListener(
        this, Ads::ON_BANNER_LOADED_AND_SHOWED,
        EventDispatcher::Callback(
            this, static_cast<void (GamePlayGroup::*)()>(&GamePlayGroup::UpdateGameFieldOnNoAds)));
    EventDispatcher::RegisterListener<bool>(
        this, Ads::ON_BANNER_STATE_CHANGED,
        EventDispatcher::TypedCallback<bool>(this,
                                             static_cast<void (GamePlayGroup::*)(const bool&)>(
                                                 &GamePlayGroup::UpdateGameFieldOnNoAds)));
}

void GamePlayGroup::RemoveListeners() {
    // Relies on each listener having been registered with this object as its owner.
    EventDispatcher::RemoveListenersOf(this);
}

void GamePlayGroup::SetNewLevel(int /*level*/) {
    SetupGameplayWall();
}

void GamePlayGroup::SetupGameplayWall() {
    if (_layoutRoutine.IsRunning()) {
        StopCoroutine(_layoutRoutine);
    }
    // The relayout's tweens have this object as target; left running, they would pull the trash
    // area and the floor away from the places the new layout gives them.
    eng::TweenManager::Of(scene()).KillTarget(this);
    // Cleared until the routine has finished placing, so a resize in the meantime updates the
    // cameras without starting another layout.
    isDoneSetupWall = false;
    _layoutRoutine = StartCoroutine(SetupGameplayWallRoutine());
}

// Gives null when there is no interface module, which ApplyCameraSize checks for.
eng::Camera* GamePlayGroup::UICamera() const {
    auto* ui = ModuleProvider::Get<UIModule>();
    return ui != nullptr ? ui->uiCamera.Get() : nullptr;
}

eng::Camera* GamePlayGroup::CurrencyEffectCamera() const {
    auto* ui = ModuleProvider::Get<UIModule>();
    return ui != nullptr ? ui->currencyEffectCamera.Get() : nullptr;
}

// Without a registered level the answer is false.
bool GamePlayGroup::IsWin() const {
    const IBoardResultState* level = Pool::FindByRole<IBoardResultState>();
    return level != nullptr && level->IsWin();
}

void GamePlayGroup::ApplyCameraSize() {
    // The interface keeps its 9:16 frame whole with bars around it; the board camera draws
    // into the same frame, so the jar, the pieces and the boxes keep their places on it.
    _fittedWidth = eng::Screen::width();
    _fittedHeight = eng::Screen::height();
    const eng::Rect viewport =
        GameFieldLayout::FrameViewport(_fittedWidth, _fittedHeight, LetterboxFitter::kAspect);
    if (mainCamera != nullptr) {
        mainCamera->SetViewport(viewport);
    }
    // The size comes from the frame's pixels, not the whole screen's: a 1600 by 1600 screen holds
    // a 9:16 frame of 900 by 1600, whose ratio of 1.78 is below the reference, so the default size
    // stays.
    const float size = GameFieldLayout::CameraSize(
        defaultOrthoSize, static_cast<int>(std::lround(viewport.width * _fittedWidth)),
        static_cast<int>(std::lround(viewport.height * _fittedHeight)));
    // All three cameras share one size, while the viewport above is set on the board camera alone.
    for (eng::Camera* camera : {CurrencyEffectCamera(), UICamera(), mainCamera}) {
        if (camera != nullptr) {
            camera->SetOrthographicSize(size);
        }
    }
}

void GamePlayGroup::Update() {
    // ApplyCameraSize records the size it fitted, so one resize passes this test once.
    if (_fittedWidth == eng::Screen::width() && _fittedHeight == eng::Screen::height()) {
        return;
    }
    ApplyCameraSize();
    // A field already laid out is laid out again on the new frame; one still waiting for the
    // screen takes it when it runs.
    if (isDoneSetupWall) {
        SetupGameplayWall();
    }
}

eng::Task<void> GamePlayGroup::SetupGameplayWallRoutine() {
    try {
        ApplyCameraSize();
        // IsInGameplay is also false while rects_ is null, so the rectangles are not touched
        // before they exist.
        while (!IsInGameplay()) {
            co_await eng::NextFrame();
        }
        // The corners are read after the camera size is set and the frame has ended, so they
        // include layout work done in that frame.
        co_await eng::WaitForEndOfFrame();

        _trashField = rects_->TrashRect();
        const eng::Vec3 trashCenter = Midpoint(_trashField[0], _trashField[2]);
        if (trashFieldSprite != nullptr) {
            auto& t = trashFieldSprite->transform();
            t.SetPosition(trashCenter);
            // The rectangle's size is used directly as scale, which matches it for a sprite one
            // unit wide and high under an unscaled parent.
            t.SetLocalScale(
                {_trashField[2].x - _trashField[0].x, _trashField[2].y - _trashField[0].y, 1.0f});
        }
        if (recycleBin != nullptr) {
            recycleBin->SetPosition(trashCenter);
        }

        // Kept in a member because CheckIsFull reads it later; the main rectangle is needed only
        // here.
        _fullField = rects_->FullRect();
        const WorldCorners main = rects_->MainRect();
        const JarWalls walls = GameFieldLayout::Walls(main, _fullField);
        PlaceWall(upperBox, walls.upperBox);
        PlaceWall(leftBox, walls.leftBox);
        PlaceWall(rightBox, walls.rightBox);
        PlaceWall(bottomBox, walls.bottomBox);
        if (auto* world = eng::PhysicsWorld2D::Active()) {
            physics_->ApplyToWorld(*world);
        }
        for (eng::BoxCollider2D* wall : {upperBox, leftBox, rightBox, bottomBox}) {
            if (wall != nullptr) {
                physics_->ApplyToCollider(*wall);
            }
        }
        if (groundRb != nullptr) {
            // FloorPosition gives the same point as the centre of the bottom box, so the body and
            // the collider agree.
            groundRb->SetPosition(GameFieldLayout::FloorPosition(main));
        }

        const WorldCorners spawn = rects_->SpawnRect();
        // Nothing is awaited from here on, so Update cannot run between setting this flag and
        // storing the spawn limits.
        isDoneSetupWall = true;
        _defaultSpawnPosY = _spawnPosY = spawn[2].y;
        // The band runs from the jar's left edge to the trash area's right edge, drawn in by 0.2
        // at both ends.
        _spawnPosXMin = main[0].x + 0.2f;
        _spawnPosXMax = _trashField[2].x - 0.2f;
    } catch (const std::exception& error) {
        eng::Log::Error(error.what());
    }
}

// Restarts the wait and drops any glide under way, so several ad events close together end in one
// movement, to the newest rectangles.
void GamePlayGroup::UpdateGameFieldOnNoAds() {
    eng::TweenManager::Of(scene()).KillTarget(this);
    if (_relayoutRoutine.IsRunning()) {
        StopCoroutine(_relayoutRoutine);
    }
    _relayoutRoutine = StartCoroutine(RelayoutRoutine());
}

void GamePlayGroup::UpdateGameFieldOnNoAds(const bool& /*state*/) {
    UpdateGameFieldOnNoAds();
}

void GamePlayGroup::UpdateGameFieldOnNoAds(const EventList::Ads::NoAdsUpdatedData& /*data*/) {
    UpdateGameFieldOnNoAds();
}

eng::Task<void> GamePlayGroup::RelayoutRoutine() {
    try {
        while (!IsInGameplay()) {
            co_await eng::NextFrame();
        }
        // Changes the interface makes to its layout during these ten frames are included in the
        // rectangles read next.
        co_await eng::WaitFrames(10);

        auto& tweens = eng::TweenManager::Of(scene());
        _trashField = rects_->TrashRect();
        const eng::Vec3 trashCenter = Midpoint(_trashField[0], _trashField[2]);
        for (eng::Transform* moved :
             {trashFieldSprite != nullptr ? &trashFieldSprite->transform() : nullptr, recycleBin}) {
            if (moved == nullptr) {
                continue;
            }
            // The object may be destroyed during the 0.3 seconds; the getter then gives a zero
            // vector and the setter does nothing.
            eng::WeakRef<eng::Transform> ref(moved);
            tweens
                .To([ref] { return ref ? ref->position() : eng::Vec3{}; },
                    [ref](eng::Vec3 p) {
                        if (ref) {
                            ref->SetPosition(p);
                        }
                    },
                    trashCenter, 0.3f)
                .SetEase(eng::Ease::Linear)
                .SetTarget(this)
                .SetUpdateInFixedStep();
        }

        if (groundRb != nullptr) {
            const eng::Vec2 floor = GameFieldLayout::FloorPosition(rects_->MainRect());
            eng::WeakRef<eng::Rigidbody2D> ground(groundRb);
            // The floor moves in the fixed step and through MovePosition, so the physics sees a
            // moving body and carries the resting pieces along, where setting the position would
            // make it jump under them.
            tweens
                .To([ground] { return ground ? ground->position() : eng::Vec2{}; },
                    [ground](eng::Vec2 p) {
                        if (ground) {
                            ground->MovePosition(p);
                        }
                    },
                    floor, 0.3f)
                .SetEase(eng::Ease::Linear)
                .SetTarget(this)
                .SetUpdateInFixedStep();
        }
    } catch (const std::exception& error) {
        eng::Log::Error(error.what());
    }
}

// Chooses x away from the previous item and a height clear of the pile. The item is only
// remembered, not moved: the next call reads its position at that time, so the caller has to place
// it.
eng::Vec3 GamePlayGroup::GetSpawnPosition(eng::Component& item) {
    const float w = ColliderWidth(item);
    std::optional<LastSpawn> last;
    // The reference is weak, so a previous item that was merged or destroyed puts no limit on the
    // range.
    if (eng::Component* previous = _lastSpawnItem.Get()) {
        last = LastSpawn{ColliderWidth(*previous), previous->transform().position().x};
        _lastSpawnPosX = last->x;
    }
    // Has to follow the read above, or the item would be kept away from itself.
    _lastSpawnItem = eng::WeakRef<eng::Component>(item);
    const SpawnRange range = GameFieldLayout::SpawnBand(_spawnPosXMin, _spawnPosXMax, w, last,
                                                        [] { return eng::Random::Value() < 0.5f; });
    const float x = eng::Random::Range(range.min, range.max);
    return {x, DropHeightAt(item, x), 0.0f};
}

float GamePlayGroup::DropHeightAt(eng::Component& item, float x) const {
    // A piece that appeared inside others would be pushed out of them by the physics for
    // as long as the pile holds it there: a jar filled past the drop line (a restored board
    // of many pieces) swells and never comes to rest. Over a pile that high, the piece drops
    // from just above the highest piece under it instead, as a poured piece lands.
    const auto* own = item.GetComponent<eng::Collider2D>();
    if (own == nullptr) {
        return _spawnPosY;
    }
    const eng::Rigidbody2D* ownBody = own->attachedRigidbody();
    const eng::Rect bounds = own->bounds();
    // Where the piece's lower edge would be at the normal drop height; whatever lies wholly below
    // it is no obstacle.
    const float bottom = _spawnPosY - 0.5f * bounds.height;
    constexpr float kColumnHeight = 1000.0f;
    constexpr float kClearance = 0.1f;
    float top = bottom;
    // The column is as wide as the piece and starts at that lower edge, since its centre is raised
    // by half its height.
    for (eng::Collider2D* hit : eng::Physics2D::OverlapBoxAll(
             {x, bottom + 0.5f * kColumnHeight}, {bounds.width, kColumnHeight}, 0.0f)) {
        const eng::Rigidbody2D* body = hit->attachedRigidbody();
        // Leaves out triggers, the piece itself and everything that is not a dynamic body, such as
        // fixed walls, so that only the pile can raise the drop height.
        if (hit->isTrigger() || body == nullptr || body == ownBody ||
            body->bodyType() != eng::RigidbodyType2D::Dynamic) {
            continue;
        }
        top = std::max(top, hit->bounds().max().y);
    }
    if (top <= bottom) {
        return _spawnPosY;
    }
    // With a drop line at 10, a piece 2 high and a pile top at 9.5, the lower edge would be at 9,
    // inside the pile; the piece starts at 10.6 instead, 0.1 clear of it.
    return std::max(_spawnPosY, top + 0.5f * bounds.height + kClearance);
}

float GamePlayGroup::GetFlyPosX() const {
    // Scales the limits towards x 0: a band from -4 to 4 gives -3 to 3.
    return eng::Random::Range(0.75f * _spawnPosXMin, 0.75f * _spawnPosXMax);
}

// The line is full when each of the five probes touches at least one object that counts, so a
// single gap as wide as a probe is enough to keep it open.
bool GamePlayGroup::CheckIsFull() {
    _fullResultList.clear();
    const float width = _fullField[2].x - _fullField[0].x;
    const float y = _fullField[2].y;
    for (int k = 1; k <= 5; ++k) {
        // Hits go into the reused _colliderChecks array, so this test allocates no result list.
        const int found = eng::Physics2D::OverlapBoxNonAlloc(
            GameFieldLayout::ProbeCenter(k, width, y), GameFieldLayout::ProbeSize(width), 0.0f,
            _colliderChecks);
        bool occupied = false;
        for (int i = 0; i < found && !occupied; ++i) {
            eng::Collider2D* hit = _colliderChecks[static_cast<std::size_t>(i)];
            if (hit == nullptr) {
                continue;
            }
            eng::GameObject* owner = &hit->gameObject();
            // A collider may sit on a child object, so the occupant is looked up on the object
            // that holds the body.
            if (auto* body = hit->attachedRigidbody()) {
                owner = &body->gameObject();
            }
            // An object without the interface leaves occupied false and the search goes on to the
            // next hit.
            if (auto* occupant = owner->GetComponent<IFullLineOccupant>()) {
                occupied = occupant->CountsOnFullLine();
            }
        }
        // Stored for empty probes too, so the list holds five results, in order from left to
        // right, after each call.
        _fullResultList.push_back(occupied);
    }
    for (bool result : _fullResultList) {
        if (!result) {
            return false;
        }
    }
    return true;
}

void GamePlayGroup::CheckInTrashField(eng::Vec2 pointerPos) {
    eng::Vec3 world{pointerPos.x, pointerPos.y, 0.0f};
    if (mainCamera != nullptr) {
        // Turns screen pixels into board units; without a camera the position is taken as board
        // units already.
        world = mainCamera->ScreenToWorldPoint({pointerPos.x, pointerPos.y, 0.0f});
    }
    ToggleTrashField(GameFieldLayout::InsideRect(_trashField, {world.x, world.y}));
}

void GamePlayGroup::ToggleTrashField(bool isActive) {
    // ToggleFadeToColor restarts the fade at full duration, so calling it for each pointer move
    // within the area would keep the fade from finishing.
    if (_activeTrashField == isActive) {
        return;
    }
    _activeTrashField = isActive;
    if (trashFieldSprite != nullptr) {
        trashFieldSprite->ToggleFadeToColor(isActive);
    }
}

void GamePlayGroup::MoveCamera(eng::Camera& camera, MoveDirections moveDirection, bool moveToCenter,
                               eng::Ease ease, float duration) {
    // The visible width of the camera's own viewport.
    const float visible = 2.0f * camera.orthographicSize() * camera.aspect();
    eng::Transform& t = camera.transform();
    auto& tweens = eng::TweenManager::Of(scene());
    // Slides are filed under the camera's transform, not this object, so a new slide replaces the
    // old one while a layout's KillTarget leaves it running.
    tweens.KillTarget(&t);
    const auto [from, to] = GameFieldLayout::SlideRange(moveDirection, moveToCenter, visible);
    // Jumps to the start before the tween is made, since the tween begins from the x it reads.
    t.SetPosition({from, 0.0f, t.position().z});
    eng::WeakRef<eng::Transform> ref(&t);
    tweens
        .To([ref] { return ref ? ref->position().x : 0.0f; },
            [ref](float x) {
                if (ref) {
                    // Reads y and z afresh at each step, so changes made to them during the slide
                    // are kept.
                    const eng::Vec3 p = ref->position();
                    ref->SetPosition({x, p.y, p.z});
                }
            },
            to, duration)
        .SetEase(ease)
        .SetTarget(&t);
}

void GamePlayGroup::RemoveItem(const std::shared_ptr<eng::Sprite>& currentSprite,
                               eng::Vec3 currentScale) {
    if (recycleBinView != nullptr) {
        recycleBinView->RemoveItem(currentSprite, currentScale);
    }
}

void GamePlayGroup::SetFinishPlay() {
    // Only announces the win; this object changes none of its own state.
    KYV::EventController::RaiseEvent(EventList::GamePlay::LEVEL_WIN);
}

bool GamePlayGroup::IsInGameplay() const {
    // The layout coroutines wait on this: the rectangles must be set and active in the hierarchy.
    return rects_ && rects_->IsActiveInHierarchy();
}

}  // namespace kyv
