/*
 * Plays the flight of currency icons from one point to another. An event reaches OnCurrencyFly,
 * which settles both end points and hands over to ShowEffect; that one gathers enough icons for
 * the currency and passes them to TriggerEffectSequences, which puts the burst, the flights, the
 * coin sound and the completion action on one timeline. The icon lists and tween ids are kept per
 * currency and are filled in by InitStart, so the templates must be in place before the group
 * starts.
 */
#include "game/ui/effects/EffectGroup.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/AudioModule.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {
namespace {

using CurrencyEvents = EventList::Currency;

const char* CurrencyName(CurrencyTypes type) {
    switch (type) {
        case CurrencyTypes::Coin:
            return "Coin";
        case CurrencyTypes::Energy:
            return "Energy";
        case CurrencyTypes::Gem:
            return "Gem";
        case CurrencyTypes::FreezeBooster:
            return "FreezeBooster";
    }
    // InitStart casts plain indexes to the enum, so a value outside the four cases can arrive here
    // and still needs a name for its tween id.
    return "Unknown";
}

// A point inside the unit circle, evenly spread over its area.
eng::Vec2 InsideUnitCircle() {
    const float angle = eng::Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    // The square root makes up for area growing with the square of the radius. A random 0.25 gives
    // radius 0.5, and that inner circle holds just a quarter of the area; without the root, icons
    // would crowd the middle.
    const float radius = std::sqrt(eng::Random::Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

eng::Vec3 WorldPositionOr(eng::Transform* node, eng::Vec3 fallback) {
    return node != nullptr ? node->position() : fallback;
}

}  // namespace

void EffectGroup::InitStart() {
    // The instance id keeps two groups in one scene from ending each other's flights, since tweens
    // are looked up by id. Coins in instance 42 get "EffectCoin42".
    const std::string suffix = std::to_string(gameObject().InstanceId());
    for (std::size_t k = 0; k < effectPrefabs.size(); ++k) {
        const auto type = static_cast<CurrencyTypes>(k);
        // Indexing creates the empty list. ShowEffect treats a currency without an entry as not
        // configured, so this line matters although its result is dropped.
        m_ListEffect[type];
        m_TweenIDs[type] = std::string("Effect") + CurrencyName(type) + suffix;
    }
}

void EffectGroup::AddListeners() {
    EventDispatcher::RegisterListener<CurrencyEvents::CurrencyFlyData>(
        this, CurrencyEvents::CURRENCY_FLY, {this, &EffectGroup::OnCurrencyFly});
}

void EffectGroup::RemoveListeners() {
    // Names the same owner, event and handler as AddListeners; keep the two calls matched when
    // either changes.
    EventDispatcher::UnregisterListener<CurrencyEvents::CurrencyFlyData>(
        this, CurrencyEvents::CURRENCY_FLY, {this, &EffectGroup::OnCurrencyFly});
}

void EffectGroup::OnCurrencyFly(const CurrencyEvents::CurrencyFlyData& data) {
    const eng::Vec3 origin = Origin();
    const eng::Vec3 from = WorldPositionOr(data.startPos, origin);
    eng::Vec3 to = origin;
    // An end point given by the event wins, then the counter shown by the UI module, then the
    // origin. A counter answer of exactly (0, 0, 0) counts as no counter.
    if (data.endPos != nullptr) {
        to = data.endPos->position();
    } else if (UIModule* ui = UI()) {
        // The module answers the origin itself when no counter of the currency shows.
        const eng::Vec3 counter = ui->GetActiveCurrencyGroup(data.type);
        if (counter != eng::Vec3{0.0f, 0.0f, 0.0f}) {
            to = counter;
        }
    }
    eng::Delegate<void()> onComplete = data.onComplete;
    std::function<void()> finish = [onComplete] {
        if (onComplete) {
            onComplete();
        }
    };
    if (data.amount != 0) {
        ShowEffect(data.type, data.amount, from, to, std::move(finish));
    } else {
        ShowEffectOnly(data.type, from, to, std::move(finish));
    }
}

void EffectGroup::ShowEffectOnly(CurrencyTypes type, eng::Vec3 posFrom, eng::Vec3 posTo,
                                 std::function<void()> onFinish) {
    // An amount of 0 means the full kMaxIcons in IconCount, not an empty fly.
    ShowEffect(type, 0, posFrom, posTo, std::move(onFinish));
}

void EffectGroup::OnFinishEffect(CurrencyTypes /*type*/) {}

int EffectGroup::IconCount(int amount) {
    // Examples: 3 gives 3 icons, 25 gives 10, 0 gives 10 and -4 gives 0.
    return amount == 0 ? kMaxIcons : std::clamp(amount, 0, kMaxIcons);
}

void EffectGroup::ShowEffect(CurrencyTypes type, int amount, eng::Vec3 posFrom, eng::Vec3 posTo,
                             std::function<void()> onFinish) {
    const auto index = static_cast<std::size_t>(type);
    auto list = m_ListEffect.find(type);
    auto id = m_TweenIDs.find(type);
    // The size test comes first so that the template is never read out of range; a negative
    // currency value turns into a huge index and fails it too.
    if (index >= effectPrefabs.size() || !effectPrefabs[index].IsValid() ||
        list == m_ListEffect.end() || id == m_TweenIDs.end()) {
        // A configuration fault must not stall the flow waiting for the icons to land.
        eng::Log::ErrorF("EffectGroup: no icon template for currency {}; the fly is skipped",
                         CurrencyName(type));
        if (onFinish) {
            onFinish();
        }
        return;
    }

    eng::TweenManager& tweens = eng::TweenManager::Of(scene());
    // Ends this currency's earlier fly before its icons are moved and reused below. Flights of
    // other currencies have their own ids and carry on.
    tweens.Complete(id->second, false);

    const int count = IconCount(amount);
    auto& icons = list->second;
    // Icons destroyed elsewhere leave empty references. Dropping them makes the size below count
    // living icons, and lets the later loop use each reference without a null test.
    std::erase_if(icons,
                  [](const eng::WeakRef<eng::GameObject>& icon) { return icon.Get() == nullptr; });
    // Only the shortfall is made: with 3 icons kept and 10 needed, 7 are created. The list does
    // not shrink after a smaller fly.
    while (static_cast<int>(icons.size()) < count) {
        eng::GameObject& icon = eng::Instantiate(scene(), effectPrefabs[index], parent.Get());
        icon.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        icons.emplace_back(&icon);
    }
    std::vector<eng::GameObject*> flying;
    for (const auto& entry : icons) {
        eng::GameObject* icon = entry.Get();
        // Icons beyond the count are reset and hidden as well, since an earlier, larger fly may
        // have left them partway.
        icon->transform().SetPosition(posFrom);
        icon->SetActive(false);
        if (static_cast<int>(flying.size()) < count) {
            flying.push_back(icon);
        }
    }
    TriggerEffectSequences(type, flying, posFrom, posTo, std::move(onFinish));
}

void EffectGroup::TriggerEffectSequences(CurrencyTypes type,
                                         const std::vector<eng::GameObject*>& icons,
                                         eng::Vec3 posFrom, eng::Vec3 posTo,
                                         std::function<void()> onFinish) {
    eng::TweenManager& tweens = eng::TweenManager::Of(scene());
    eng::Sequence sequence = tweens.NewSequence();
    // Without icons there is nothing to spread: the flight phase starts at once.
    const float spread = icons.empty() ? 0.0f : timeFly * kSpreadShare;
    for (eng::GameObject* icon : icons) {
        icon->SetActive(true);
        const eng::Vec2 offset = InsideUnitCircle() * spawnRadius;
        const eng::Vec3 burst{posFrom.x + offset.x, posFrom.y + offset.y, posFrom.z};
        sequence.Insert(0.0f,
                        eng::MoveTo(icon->transform(), burst, spread).SetEase(eng::Ease::InQuart));
    }
    for (std::size_t k = 1; k <= icons.size(); ++k) {
        eng::WeakRef<eng::GameObject> icon(icons[k - 1]);
        // Counting starts at 1, so with the defaults the first icon leaves at 0.17 and lands at
        // 0.67 seconds, and the tenth leaves at 0.35 and lands at 0.85.
        sequence.Insert(spread + kIconStagger * static_cast<float>(k),
                        eng::MoveTo(icons[k - 1]->transform(), posTo, timeFly)
                            .SetEase(eng::Ease::InQuart)
                            .OnComplete([icon] {
                                // The callback holds a weak reference because the icon may be
                                // destroyed while the sequence runs.
                                if (eng::GameObject* landed = icon.Get()) {
                                    landed->SetActive(false);
                                }
                            }));
    }
    if (type == CurrencyTypes::Coin && !icons.empty() && !coinSoundId.empty()) {
        // This is the moment the first icon (k = 1) lands, so the sound plays once per fly and not
        // once per icon.
        sequence.InsertCallback(spread + kIconStagger + timeFly,
                                [this, type] { PlayLandingSound(type); });
    }
    // With the defaults this runs at 0.15 + 0.5 + 0.2 = 0.85 seconds, just when a tenth icon
    // lands. That works because kCompletionDelay equals kMaxIcons times kIconStagger; raise either
    // of those alone and the action runs before the last landing. With no icons it runs at 0.7.
    sequence.InsertCallback(spread + timeFly + kCompletionDelay, [onFinish] {
        if (onFinish) {
            onFinish();
        }
    });
    // The next ShowEffect for this currency finds the sequence by this id. The entry exists, as
    // ShowEffect checked it before calling.
    sequence.SetId(m_TweenIDs[type]);
    sequence.SetTarget(static_cast<const eng::Object*>(this));
}

eng::Vec3 EffectGroup::Origin() const {
    return WorldPositionOr(worldOrigin.Get(), {0.0f, 0.0f, 0.0f});
}

void EffectGroup::PlayLandingSound(CurrencyTypes /*type*/) {
    if (auto* audio = Module<AudioModule>()) {
        audio->PlayExpandableAudio(coinSoundId);
    }
}

std::vector<eng::GameObject*> EffectGroup::Icons(CurrencyTypes type) const {
    std::vector<eng::GameObject*> result;
    if (auto found = m_ListEffect.find(type); found != m_ListEffect.end()) {
        for (const auto& icon : found->second) {
            // Destroyed icons are skipped here but stay in the list, as this method is const; the
            // next ShowEffect removes them.
            if (eng::GameObject* object = icon.Get()) {
                result.push_back(object);
            }
        }
    }
    return result;
}

std::string EffectGroup::TweenId(CurrencyTypes type) const {
    auto found = m_TweenIDs.find(type);
    return found != m_TweenIDs.end() ? found->second : std::string();
}

}  // namespace kyv
