/*
 * Fits interface elements to the space around them with two independent components.
 * CurrencyContainer measures a sample counter at start-up, picks the number of counters when the
 * loading screen closes, and sets the bar's width once, a frame after Setup. AspectRatioScaler
 * compares its parent's size with the last one it used on each Update and rescales when they
 * differ.
 */
#include "game/ui/grid/ScreenFitting.h"

#include <algorithm>

#include "engine/async/CoroutineRunner.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "game/core/config/Game.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/ServiceEvents.h"
#include "game/core/registry/Pool.h"

namespace kyv {

void CurrencyContainer::ForceInitAwake(const std::any& /*data*/) {
    EventDispatcher::RegisterListener(this, EventList::Service::CLOSE_LOADING_SCREEN,
                                      {this, &CurrencyContainer::OnApplyAb});
    if (eng::RectTransform* sample = sampleCurrencyRect.Get()) {
        _sampleCurrencyWidth = sample->rect().width;
    }
}

void CurrencyContainer::RemoveListeners() {
    BaseMono::RemoveListeners();
    // The owner, event and handler repeat those given at registration, so the two calls must be
    // changed together.
    EventDispatcher::UnregisterListener(this, EventList::Service::CLOSE_LOADING_SCREEN,
                                        {this, &CurrencyContainer::OnApplyAb});
}

void CurrencyContainer::OnApplyAb() {
    const auto game = Pool::Get<kyv::Game>();
    // The count is read when the delayed setup resumes, so the event has to arrive before then to
    // affect the width. If there is no game configuration the count is two.
    _currencyCount = game != nullptr && game->enableFreezeBooster ? 3 : 2;
}

float CurrencyContainer::BarWidth(float containerWidth, float sampleWidth, int count, int spacing) {
    // Three counters of 200 with a spacing of 15 need 600 + 30 = 630; a container 600 wide limits
    // the bar to 600.
    return std::min(containerWidth, sampleWidth * static_cast<float>(count) +
                                        static_cast<float>(spacing * (count - 1)));
}

void CurrencyContainer::Setup() {
    // The second flag covers the frame of waiting, so repeated calls start only one coroutine.
    if (_isSetup || _settingUp) {
        return;
    }
    _settingUp = true;
    StartCoroutine(SetupAfterAFrame());
}

eng::Task<void> CurrencyContainer::SetupAfterAFrame() {
    co_await eng::NextFrame();
    // Clearing this before the checks lets a later Setup try again if a rectangle is missing,
    // since _isSetup is set only on success.
    _settingUp = false;
    eng::RectTransform* container = containerRect.Get();
    eng::RectTransform* content = contentRect.Get();
    if (container == nullptr || content == nullptr) {
        eng::Log::Error("CurrencyContainer.Setup: the container or the bar is missing");
        co_return;
    }
    // The container is measured after the wait, so a resize made during the frame of the call is
    // counted.
    content->SetSizeWithCurrentAnchors(
        eng::RectTransform::Axis::Horizontal,
        BarWidth(container->rect().width, _sampleCurrencyWidth, _currencyCount, spacing));
    _isSetup = true;
}

void CurrencyContainer::LogSize() const {
    if (const eng::RectTransform* container = containerRect.Get()) {
        eng::Log::ErrorF("CurrencyContainer width {}", container->rect().width);
    }
}

float AspectRatioScaler::ScaleFor(eng::Vec2 parent, eng::Vec2 origin) {
    // A parent of 540 by 1920 against 1080 by 1920 gives 0.5 and 1, so the scale is 0.5. A zero
    // origin axis counts as 1, which also means the result cannot exceed 1.
    const float x = origin.x != 0.0f ? parent.x / origin.x : 1.0f;
    const float y = origin.y != 0.0f ? parent.y / origin.y : 1.0f;
    return std::min(x, y);
}

eng::Vec2 AspectRatioScaler::ParentSize() const {
    const auto* own = dynamic_cast<const eng::RectTransform*>(&transform());
    const eng::RectTransform* parent = own != nullptr ? own->parentRect() : nullptr;
    if (parent == nullptr) {
        return {0.0f, 0.0f};
    }
    const eng::Rect rect = parent->rect();
    return {rect.width, rect.height};
}

void AspectRatioScaler::OnEnable() {
    // Enabling only sets a flag, so the parent is measured in the next Update.
    m_DelayedSetDirty = true;
}

void AspectRatioScaler::OnDisable() {
    m_DelayedSetDirty = false;
}

void AspectRatioScaler::SetDirty() {
    UpdateScale();
}

void AspectRatioScaler::Copy(const AspectRatioScaler& other) {
    // Only the mode and origin size are taken; the grid settings stay as they were, and no rescale
    // happens here.
    m_AspectMode = other.m_AspectMode;
    m_ParentOriginSize = other.m_ParentOriginSize;
}

void AspectRatioScaler::Update() {
    if (m_DelayedSetDirty) {
        m_DelayedSetDirty = false;
        UpdateScale();
    }
    const eng::Vec2 parent = ParentSize();
    const float dx = parent.x - m_LastParentSize.x;
    const float dy = parent.y - m_LastParentSize.y;
    // The squared distance is compared, which avoids a square root: 1e-10 stands for a change of
    // 0.00001 in length. After a rescale the stored size matches, so the same change is not
    // handled twice.
    if (dx * dx + dy * dy >= 1e-10f) {
        UpdateScale();
    }
}

void AspectRatioScaler::UpdateScale() {
    // A request made while disabled is dropped, but OnEnable schedules a new update.
    if (!isActiveAndEnabled()) {
        return;
    }
    m_DelayedSetDirty = false;
    if (m_AspectMode == AspectMode::None) {
        return;
    }
    const eng::Vec2 parent = ParentSize();
    const float scale = ScaleFor(parent, m_ParentOriginSize);
    // In grid mode this is the final scale: the object stays at 1 and only its cells and spacing
    // change. Otherwise the last line of the method replaces it.
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    m_LastParentSize = parent;
    m_LastScale = scale;
    if (m_IsScaleScrollGrid) {
        if (auto* grid = GetComponent<eng::GridLayoutGroup>()) {
            // Sizes are computed from the stored originals, not the current ones, so repeated
            // updates do not compound. An original cell of 200 at scale 0.5 is 100 however often
            // this runs.
            grid->SetCellSize(m_CellSizeOrigin * scale);
            grid->SetSpacing(m_CellSpaceOrigin * scale);
        }
        return;
    }
    transform().SetLocalScale({scale, scale, scale});
}

}  // namespace kyv
