#pragma once

#include <any>

#include "engine/async/Task.h"
#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/core/base/BaseMono.h"
#include "game/ui/screens/ForceInitUI.h"

namespace kyv {

// Sizes the in-game currency bar to its counters: two, or three when the freeze booster
// is on, each as wide as the sample counter, `spacing` apart, never wider than the space
// the container gives.
class CurrencyContainer : public BaseMono, public IForceInitAwakeUI {
  public:
    eng::WeakRef<eng::RectTransform> containerRect;
    eng::WeakRef<eng::RectTransform> contentRect;
    eng::WeakRef<eng::RectTransform> sampleCurrencyRect;
    int spacing = 15;

    // The UI module's start-up call: hears the close of the loading screen and measures the
    // sample counter.
    void ForceInitAwake(const std::any& data) override;
    // Sets the bar's width once, one frame after it is asked.
    void Setup();
    // Handler of "Service.CLOSE_LOADING_SCREEN": three counters with the freeze booster.
    void OnApplyAb();
    // Writes the container's width to the log (a diagnostic).
    void LogSize() const;

    // min(container, sample × count + spacing × (count − 1)).
    static float BarWidth(float containerWidth, float sampleWidth, int count, int spacing);
    bool isSetup() const { return _isSetup; }
    int currencyCount() const { return _currencyCount; }

  protected:
    void RemoveListeners() override;

  private:
    eng::Task<void> SetupAfterAFrame();

    float _sampleCurrencyWidth = 0.0f;
    bool _isSetup = false;
    bool _settingUp = false;
    int _currencyCount = 3;
};

// Scales an element (or, in grid mode, the cells and spacing of the grid layout group on
// the same object) by min(parent.x / origin.x, parent.y / origin.y), following the
// parent's size while enabled.
class AspectRatioScaler : public eng::Component {
  public:
    enum class AspectMode { None = 0, FitInParent = 1 };

    AspectMode m_AspectMode = AspectMode::None;
    eng::Vec2 m_ParentOriginSize{1080.0f, 1920.0f};
    bool m_IsScaleScrollGrid = false;
    eng::Vec2 m_CellSizeOrigin{};
    eng::Vec2 m_CellSpaceOrigin{};

    // Updates at once.
    void SetDirty();
    void Copy(const AspectRatioScaler& other);
    void ResetParentOriginSize(eng::Vec2 size) { m_ParentOriginSize = size; }
    eng::Vec2 GetParentOriginSize() const { return m_ParentOriginSize; }
    // The scale for a parent of `parent` (1 for a zero origin axis).
    static float ScaleFor(eng::Vec2 parent, eng::Vec2 origin);
    float lastScale() const { return m_LastScale; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void UpdateScale();
    eng::Vec2 ParentSize() const;

    bool m_DelayedSetDirty = false;
    eng::Vec2 m_LastParentSize{0.0f, 0.0f};
    float m_LastScale = 1.0f;
};

}  // namespace kyv
