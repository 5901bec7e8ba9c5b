/*
 * Plays the coin fly as one tween sequence over a pool of reused coin objects. ShowEffect kills
 * the running fly, tops up the pool, puts the coins back at the start point and then lays out the
 * burst, the staggered flights and the gold callback on a single timeline. The end of that
 * timeline raises the save event. The tween id ties one fly to the next, since the kill at the
 * start finds the old sequence by it.
 */
#include "game/ui/legacy/EffectCoinGroup.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/core/events/list/EventListHolder.h"
#include "game/core/host/EventController.h"
#include "game/core/registry/Pool.h"

namespace KYV {
namespace {

// A point inside the unit circle, evenly spread over its area.
eng::Vec2 InsideUnitCircle() {
    const float angle = eng::Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    // The square root keeps the spread even: half the radius holds a quarter of the area, and a
    // draw of 0.25 gives exactly radius 0.5. Using the draw directly would crowd the points at the
    // centre.
    const float radius = std::sqrt(eng::Random::Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

// A node that is unset or already destroyed counts as the world origin, so a fly still runs
// without its end points.
eng::Vec3 WorldPositionOf(const eng::WeakRef<eng::Transform>& node) {
    eng::Transform* transform = node.Get();
    return transform != nullptr ? transform->position() : eng::Vec3{0.0f, 0.0f, 0.0f};
}

std::shared_ptr<eng::Sprite> DrawCoin() {
    constexpr int kSize = 96;
    const auto rgb = [](int r, int g, int b, int a = 255) {
        return eng::Color::FromRgba8(r, g, b, a);
    };
    eng::PixelCanvas c(kSize, kSize);
    // Shapes are painted back to front. The dark disc reaches y = 92 and the bright face over it
    // only y = 86, which leaves a 6-pixel rim showing on that side.
    c.FillCircle({48, 50}, 42, eng::Paint::Solid(rgb(196, 124, 20)));
    c.FillCircle({48, 46}, 40,
                 eng::Paint::Radial({36, 32}, 54, rgb(255, 236, 130), rgb(240, 170, 36)));
    c.StrokeCircle({48, 46}, 29, 5, eng::Paint::Solid(rgb(214, 140, 28)));
    c.FillCircle({48, 46}, 12, eng::Paint::Solid(rgb(255, 246, 200)));
    c.FillEllipse({33, 26}, {9, 5}, eng::Paint::Solid(rgb(255, 255, 255, 160)));
    return c.ToSprite("legacy_coin");
}

}  // namespace

eng::Prefab EffectCoinGroup::GeneratedCoin() {
    // Every coin of one template shares the sprite drawn here.
    std::shared_ptr<eng::Sprite> sprite = DrawCoin();
    // The maker captures the shared pointer by value, so the sprite lives as long as the template
    // does.
    return eng::Prefab("LegacyCoin",
                       [sprite](eng::Scene& scene, eng::Transform* parent) -> eng::GameObject& {
                           eng::GameObject& coin = scene.CreateGameObject("Coin", parent);
                           coin.AddComponent<eng::SpriteRenderer>().SetSprite(sprite);
                           return coin;
                       });
}

void EffectCoinGroup::LocateGroup() {
    kyv::Pool::Set<EffectCoinGroup>(this);
}

// The instance identifier keeps the ids of two groups apart, so a new fly in one does not kill the
// fly of the other.
std::string EffectCoinGroup::TweenId() const {
    return "EffectCoin" + std::to_string(gameObject().InstanceId());
}

void EffectCoinGroup::ShowTest() {
    ShowEffect(0, 10);
}

void EffectCoinGroup::ShowEffect(int addNumber, int coinNumber) {
    eng::TweenManager& tweens = eng::TweenManager::Of(scene());
    const std::string id = TweenId();
    tweens.Kill(id);

    const eng::Vec3 from = WorldPositionOf(coinMoveFromT);
    const eng::Vec3 to = WorldPositionOf(coinMoveToT);
    const int count = coinNumber > 0 ? coinNumber : 0;
    // Coins destroyed since the last fly are dropped first. The count below then covers live coins
    // only, and the loop after it can use each entry without a null check.
    std::erase_if(m_ListCoin,
                  [](const eng::WeakRef<eng::GameObject>& coin) { return coin.Get() == nullptr; });
    // Only the shortfall is made: with 6 coins in the pool and 10 wanted, 4 are added. An invalid
    // template ends the loop, and the fly goes on with the coins there are.
    while (static_cast<int>(m_ListCoin.size()) < count && coinPrefab.IsValid()) {
        eng::GameObject& coin = eng::Instantiate(scene(), coinPrefab, coinParent.Get());
        m_ListCoin.emplace_back(&coin);
    }
    std::vector<eng::GameObject*> flying;
    // Every pooled coin is reset, also those beyond the count, because the killed fly may have
    // left some visible in mid-air.
    for (const auto& entry : m_ListCoin) {
        eng::GameObject* coin = entry.Get();
        coin->transform().SetPosition(from);
        coin->SetActive(false);
        if (static_cast<int>(flying.size()) < count) {
            flying.push_back(coin);
        }
    }

    sequence_ = tweens.NewSequence();
    // Without coins there is nothing to spread: the flight phase starts at once.
    const float spread = flying.empty() ? 0.0f : timeFly * kSpreadShare;
    for (eng::GameObject* coin : flying) {
        coin->SetActive(true);
        const eng::Vec2 offset = InsideUnitCircle() * spawnRadius;
        const eng::Vec3 burst{from.x + offset.x, from.y + offset.y, from.z};
        sequence_.Insert(0.0f,
                         eng::MoveTo(coin->transform(), burst, spread).SetEase(eng::Ease::InQuart));
    }
    // Counting from 1 delays even the first coin by one stagger. With the default times the burst
    // lasts 0.15 s, coin 1 flies from 0.17 to 0.67 s and coin 10 from 0.35 to 0.85 s.
    for (std::size_t k = 1; k <= flying.size(); ++k) {
        eng::WeakRef<eng::GameObject> coin(flying[k - 1]);
        sequence_.Insert(spread + kCoinStagger * static_cast<float>(k),
                         eng::MoveTo(flying[k - 1]->transform(), to, timeFly)
                             .SetEase(eng::Ease::InQuart)
                             .OnComplete([coin] {
                                 if (eng::GameObject* landed = coin.Get()) {
                                     landed->SetActive(false);
                                 }
                             }));
    }
    // This is the moment coin 1 lands, 0.15 + 0.5 + 0.02 = 0.67 s by default. It does not depend
    // on a coin being there, so a fly without coins still adds the gold, at 0.52 s.
    sequence_.InsertCallback(spread + timeFly + kCoinStagger,
                             [self = eng::WeakRef<EffectCoinGroup>(this), addNumber] {
                                 EffectCoinGroup* group = self.Get();
                                 if (group != nullptr && group->actionAddGold) {
                                     group->actionAddGold(addNumber);
                                 }
                             });
    sequence_.OnComplete([] { EventController::RaiseEvent(kyv::EventList::SAVE_DATA); });
    sequence_.SetId(id);
    sequence_.SetTarget(static_cast<const eng::Object*>(this));
}

std::vector<eng::GameObject*> EffectCoinGroup::Coins() const {
    std::vector<eng::GameObject*> result;
    for (const auto& coin : m_ListCoin) {
        // The list is pruned only when a fly starts, so coins destroyed since then are skipped
        // here.
        if (eng::GameObject* object = coin.Get()) {
            result.push_back(object);
        }
    }
    return result;
}

void EffectCoinGroup::OnDestroy() {
    sequence_.Kill();
    KyvBaseBehaviour::OnDestroy();
}

}  // namespace KYV
