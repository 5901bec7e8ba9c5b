/*
 * Shows and hides an overlay made of a frame image, a canvas group and a particle object, with
 * _currentState as the one record of whether it is on. Requests to show or hide go through Toggle,
 * which cancels the fades and timer of the last change before it starts its own. Showing starts
 * OffAfterDelay, which comes back to Toggle to hide the overlay. The frame's colour has to be read
 * by InitFrame before any alpha is written, because each write builds on that stored colour.
 */
#include "game/board/box/IceGroup.h"

#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/core/config/Game.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/ServiceEvents.h"
#include "game/core/registry/Pool.h"

namespace kyv {

namespace {

bool EffectEnabled() {
    // With no Game entry in the Pool the effect counts as off.
    auto game = Pool::Get<kyv::Game>();
    return game != nullptr && game->enableEffectFreeze;
}

}  // namespace

void IceGroup::InitAwake() {
    Pool::Set(this);
    InitFrame();
}

void IceGroup::InitFrame() {
    eng::Image* frame = iceFrame.Get();
    // The flag is set only once a frame is present, so a call made too early leaves the work for a
    // later one, and a repeat cannot blank a frame that is showing.
    if (_frameInitialised || frame == nullptr) {
        return;
    }
    _frameInitialised = true;
    _frameColor = frame->color();
    _frameColor.a = 0.0f;
    frame->SetColor(_frameColor);
}

void IceGroup::ForceInitAwake(const std::any& /*data*/) {
    if (_listening) {
        return;
    }
    _listening = true;
    EventDispatcher::RegisterListener(
        this, EventList::Service::CLOSE_LOADING_SCREEN,
        EventDispatcher::Callback{this, &IceGroup::OnCloseLoadingScreen});
}

void IceGroup::RemoveListeners() {
    if (_listening) {
        _listening = false;
        EventDispatcher::UnregisterListener(
            this, EventList::Service::CLOSE_LOADING_SCREEN,
            EventDispatcher::Callback{this, &IceGroup::OnCloseLoadingScreen});
    }
}

void IceGroup::OnCloseLoadingScreen() {
    if (!EffectEnabled()) {
        // The call is forced because the effect is off here, and an unforced Toggle would return
        // at once.
        Toggle(false, false, true);
    }
}

void IceGroup::SetFrameAlpha(float alpha) {
    if (eng::Image* frame = iceFrame.Get()) {
        eng::Color color = _frameColor;
        color.a = alpha;
        frame->SetColor(color);
    }
}

void IceGroup::Toggle(bool isActive, bool isAnimate, bool isForce) {
    // Force passes over the effect setting only; asking for the state already held does nothing,
    // forced or not.
    if ((!isForce && !EffectEnabled()) || isActive == _currentState) {
        return;
    }
    InitFrame();
    _currentState = isActive;
    auto& tweens = eng::TweenManager::Of(scene());
    tweens.KillTarget(this);
    // An old timer would cut a new showing short: hidden after 1 second and shown again at 2, the
    // overlay would go at 3 instead of 5.
    StopCoroutine(_offTimer);
    eng::CanvasGroup* group = canvasGroup.Get();
    eng::Image* frame = iceFrame.Get();
    eng::GameObject* particle = iceParticle.Get();
    eng::WeakRef<IceGroup> self(this);
    if (isActive) {
        if (group != nullptr) {
            group->SetAlpha(1.0f);
        }
        if (isAnimate && frame != nullptr) {
            tweens
                .To(
                    [self] {
                        return self && self->iceFrame.Get() ? self->iceFrame.Get()->color().a
                                                            : 0.0f;
                    },
                    [self](float a) {
                        if (self) {
                            self->SetFrameAlpha(a);
                        }
                    },
                    1.0f, kFadeDuration)
                .SetTarget(this);
        } else {
            SetFrameAlpha(1.0f);
        }
        if (particle != nullptr) {
            particle->SetActive(true);
        }
        _offTimer = StartCoroutine(OffAfterDelay());
        return;
    }
    if (isAnimate) {
        if (frame != nullptr) {
            tweens
                .To(
                    [self] {
                        return self && self->iceFrame.Get() ? self->iceFrame.Get()->color().a
                                                            : 0.0f;
                    },
                    [self](float a) {
                        if (self) {
                            self->SetFrameAlpha(a);
                        }
                    },
                    0.0f, kFadeDuration)
                .SetTarget(this);
        }
        // The particles stay active until this fade ends, since switching them off at its start
        // would make them vanish before the rest.
        tweens
            .To(
                [self] {
                    return self && self->canvasGroup.Get() ? self->canvasGroup.Get()->alpha()
                                                           : 0.0f;
                },
                [self](float a) {
                    if (self && self->canvasGroup.Get()) {
                        self->canvasGroup.Get()->SetAlpha(a);
                    }
                },
                0.0f, kFadeDuration)
            .SetTarget(this)
            .OnComplete([self] {
                if (self && self->iceParticle.Get()) {
                    self->iceParticle.Get()->SetActive(false);
                }
            });
        return;
    }
    SetFrameAlpha(0.0f);
    if (group != nullptr) {
        group->SetAlpha(0.0f);
    }
    if (particle != nullptr) {
        particle->SetActive(false);
    }
}

// The wait starts together with the fade-in, so of the 3 seconds about 2.7 are at full strength.
eng::Task<void> IceGroup::OffAfterDelay() {
    co_await eng::WaitForSeconds(kOnSeconds);
    Toggle(false, true, false);
}

}  // namespace kyv
