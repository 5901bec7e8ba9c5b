// The freeze behaviour of a theme box: a new freeze after a set number of dispensed pieces,
// the per-frame countdown and fill, the booster's re-timing, the gem unfreeze and the shake.
#include <algorithm>

#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/board/box/IceGroup.h"
#include "game/board/box/ThemeBox.h"
#include "game/board/box/ThemeBoxHost.h"
#include "game/board/box/UnFreezePanel.h"
#include "game/board/effects/SpriteRendererFill.h"
#include "game/core/config/Game.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/core/utils/TimeUtils.h"
#include "game/economy/boosters/freeze/FreezeBoosterModule.h"
#include "game/economy/boosters/popups/FreezeBoosterOffer.h"

namespace kyv {

// Each gate returns before anything is changed, so a refused check can be repeated later with the
// same count. The method never sets _isFreeze itself: it stores the duration and end time first,
// then calls CheckBoxState.
void ThemeBox::CheckFreeze() {
    auto game = Pool::Get<kyv::Game>();
    if (game == nullptr || !game->enableFreeze || _stickerSpawnMakeFreeze == -1) {
        return;
    }
    if (_themeIndex == 0) {
        return;
    }
    // The test is "at least", not "equal": with a threshold of 12, a count of 11 returns, while a
    // count that reached 14 during a held-back freeze still passes.
    if (_coolDownCount < _stickerSpawnMakeFreeze) {
        return;
    }
    // The count stays: the freeze comes at a later check, once another box can be tapped.
    if (_host == nullptr || _host->NumberOfThemeBoxCanClick() < 2) {
        return;
    }
    _coolDownCount = 0;
    // Raised before the duration lookup, so the first freeze asks the config for entry 1, not 0.
    _freezeCount += 1;
    auto* booster = ModuleProvider::Get<FreezeBoosterModule>();
    _isFreezeBoosterActive = booster != nullptr && booster->BoosterState();
    _freezeDurationConfig =
        freezeConfig ? freezeConfig->GetFreezeDuration(_freezeCount) : FreezeDuration{};
    float d = static_cast<float>(_freezeDurationConfig.freezeDuration);
    // With a 60 second entry and a boost speed of 2, d becomes 30. Both the full length and the
    // end time use the shortened value, so the fill bar still starts full.
    if (_isFreezeBoosterActive) {
        d = d / static_cast<float>(BoostFreezeSpeed());
    }
    _freezeDuration = d;
    _freezeEndTime = TimeUtils::AddSeconds(TimeUtils::NowTicks(), d);
    CheckBoxState(false);
    if (auto* ice = Pool::Get<IceGroup>()) {
        ice->Toggle(true, true, false);
    }
    if (game->enableFreezeBooster) {
        CountFreezeForBoosterOffer();
    }
}

void ThemeBox::Update() {
    if (_isFreeze) {
        FreezeTick();
    }
}

// The time left is recomputed from the clock on each call, not counted down, so skipped frames do
// not lengthen a freeze. With 15 of 60 seconds left, the fill is 0.25.
void ThemeBox::FreezeTick() {
    if (!_isFreeze) {
        return;
    }
    _freezeDiff = TimeUtils::Diff(TimeUtils::NowTicks(), _freezeEndTime);
    if (freezeFill != nullptr) {
        const double seconds = _freezeDiff.TotalSeconds();
        const float amount =
            _freezeDuration > 0.0f ? static_cast<float>(seconds / _freezeDuration) : 0.0f;
        freezeFill->SetFill(std::clamp(amount, 0.0f, 1.0f));
    }
    if (freezeCountdownTxt != nullptr) {
        const TimeSpan shown = _freezeDiff.Ticks() > 0 ? _freezeDiff : TimeSpan();
        freezeCountdownTxt->SetText(TimeUtils::FormatTimeSpanWithMinutesSeconds(shown));
    }
    // Exactly zero ticks left still counts as frozen; the end comes on the first call past it.
    if (_freezeDiff.Ticks() < 0) {
        _isFreeze = false;
        // The box counts as tappable again before the other boxes check their freezes, so
        // that a freeze held back for want of a second tappable box comes now.
        CheckBoxState(false);
        if (_host != nullptr) {
            _host->CheckFreezeAll();
        }
    }
}

// Keeps the share of the freeze still to run. At speed 2, a 60 second freeze with 40 left becomes
// 30 with 20 left, and switching back restores 60 and 40. Comparing with the stored booster state
// stops a repeated call from scaling twice.
void ThemeBox::OnFreezeSpeedChange() {
    auto* booster = ModuleProvider::Get<FreezeBoosterModule>();
    const bool state = booster != nullptr && booster->BoosterState();
    if (!_isFreeze || state == _isFreezeBoosterActive) {
        return;
    }
    _isFreezeBoosterActive = state;
    std::int64_t remaining = _freezeEndTime - TimeUtils::NowTicks();
    const int s = BoostFreezeSpeed();
    if (state) {
        _freezeDuration = _freezeDuration / static_cast<float>(s);
        remaining = remaining / s;
    } else {
        _freezeDuration = _freezeDuration * static_cast<float>(s);
        remaining = remaining * s;
    }
    _freezeEndTime = TimeUtils::NowTicks() + remaining;
}

// Ends nothing directly. It moves the end one tick ahead, so a following FreezeTick finds it
// passed and runs the ordinary ending, including the check of the other boxes.
void ThemeBox::UnFreeze() {
    _freezeEndTime = TimeUtils::NowTicks() + 1;
    if (unFreezeParticle != nullptr) {
        if (particlePos != nullptr) {
            unFreezeParticle->transform().SetPosition(particlePos->position());
        }
        unFreezeParticle->SetActive(false);
        unFreezeParticle->SetActive(true);
    }
}

void ThemeBox::DoShake() {
    eng::Transform* visual = boxVisual;
    if (visual == nullptr) {
        return;
    }
    // The running tween is stopped and the angle zeroed first; otherwise quick repeated shakes
    // would each start from a half-turned pose.
    eng::KillTweens(*visual, false);
    visual->SetLocalRotationZ(0.0f);
    eng::ShakeRotation(*visual, {0.0f, 0.0f, 9.0f}, 0.3f, 30, 90.0f, true);
}

void ThemeBox::OnTapFrozen() {
    auto game = Pool::Get<kyv::Game>();
    auto* panel = Pool::Get<UnFreezePanel>();
    if (game != nullptr && game->enableUnFreeze && freezeConfig && panel != nullptr) {
        if (choosingMarker != nullptr) {
            choosingMarker->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
            choosingMarker->transform().SetLocalRotationZ(0.0f);
            choosingMarker->SetActive(true);
        }
        panel->OpenUnFreeze(*this, _freezeDurationConfig, choosingMarker);
        return;
    }
    auto* ice = Pool::Get<IceGroup>();
    // Reached when the panel cannot be used. The text appears only if the ice group is absent or
    // off.
    if (ice == nullptr || ice->IsOff()) {
        ShowFlyText(kFreezeText);
    }
}

}  // namespace kyv
