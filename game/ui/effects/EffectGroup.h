#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tween.h"
#include "game/core/base/BaseMono.h"
#include "game/core/events/list/CurrencyEvents.h"
#include "game/core/events/shared/CurrencyTypes.h"

namespace kyv {

// The currency fly: on "Currency.CURRENCY_FLY" a handful of the currency's icons burst
// around the start point and fly, one after another, to the end point (by default the
// currency's counter in the top bar). Decoration only: it never changes a balance. The
// icons of each currency are made on demand, kept under `parent` and reused.
class EffectGroup : public BaseMono {
  public:
    // The most icons one fly shows.
    static constexpr int kMaxIcons = 10;
    // Seconds between the starts of two icons' flights.
    static constexpr float kIconStagger = 0.02f;
    // Seconds after the last flight time that the completion action waits.
    static constexpr float kCompletionDelay = 0.2f;
    // Share of `timeFly` the burst takes.
    static constexpr float kSpreadShare = 0.3f;

    eng::WeakRef<eng::Transform> parent;
    // One icon template per currency, indexed by the currency's value.
    std::vector<eng::Prefab> effectPrefabs;
    // The point that stands for the world origin where a fly has no start or end point,
    // or no counter of its currency is showing. A screen-space UI places its world origin
    // in a corner of the screen, so the game points this at the centre of the screen;
    // empty: (0, 0, 0).
    eng::WeakRef<eng::Transform> worldOrigin;
    float spawnRadius = 0.8f;
    float timeFly = 0.5f;
    // The sound a coin fly plays when its first icon lands (a track of the audio module);
    // empty for silence.
    std::string coinSoundId;

    void ShowEffect(CurrencyTypes type, int amount, eng::Vec3 posFrom, eng::Vec3 posTo,
                    std::function<void()> onFinish);
    void ShowEffectOnly(CurrencyTypes type, eng::Vec3 posFrom, eng::Vec3 posTo,
                        std::function<void()> onFinish);
    // A hook for subclasses; does nothing here.
    virtual void OnFinishEffect(CurrencyTypes type);

    // The icons made so far for a currency, in the order they fly (empty when none).
    std::vector<eng::GameObject*> Icons(CurrencyTypes type) const;
    // The tween id of a currency's fly ("" before the group has started or without a
    // template).
    std::string TweenId(CurrencyTypes type) const;
    // How many icons a fly of `amount` shows: ten for 0, none for a negative amount.
    static int IconCount(int amount);

  protected:
    void InitStart() override;
    void AddListeners() override;
    void RemoveListeners() override;

  private:
    void OnCurrencyFly(const EventList::Currency::CurrencyFlyData& data);
    void TriggerEffectSequences(CurrencyTypes type, const std::vector<eng::GameObject*>& icons,
                                eng::Vec3 posFrom, eng::Vec3 posTo, std::function<void()> onFinish);
    void PlayLandingSound(CurrencyTypes type);
    eng::Vec3 Origin() const;

    std::map<CurrencyTypes, std::vector<eng::WeakRef<eng::GameObject>>> m_ListEffect;
    std::map<CurrencyTypes, std::string> m_TweenIDs;
};

}  // namespace kyv
