#pragma once

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace kyv {

// Runs a shortcut's `Play` on every click of its button (the button on its own object when
// none is set). The sound and the vibration shortcuts both come as such a button.
template <class Shortcut, void (Shortcut::*Play)()>
class ShortcutButton : public Shortcut {
  public:
    eng::WeakRef<eng::Button> btn;

  protected:
    void InitAwake() override {
        Shortcut::InitAwake();
        if (!btn) {
            btn = eng::WeakRef<eng::Button>(this->template GetComponent<eng::Button>());
        }
        if (eng::Button* button = btn.Get()) {
            listener_ = button->onClick().AddListener({static_cast<Shortcut*>(this), Play});
        }
    }

    void OnDestroy() override {
        if (eng::Button* button = btn.Get(); button != nullptr && listener_ != 0) {
            button->onClick().RemoveListener(listener_);
        }
        Shortcut::OnDestroy();
    }

  private:
    eng::UIEvent<>::ListenerId listener_ = 0;
};

// Runs a shortcut's `Play` on every change of its toggle, whatever the new value.
template <class Shortcut, void (Shortcut::*Play)()>
class ShortcutToggle : public Shortcut {
  public:
    eng::WeakRef<eng::Toggle> toggle;

  protected:
    void InitAwake() override {
        Shortcut::InitAwake();
        if (!toggle) {
            toggle = eng::WeakRef<eng::Toggle>(this->template GetComponent<eng::Toggle>());
        }
        if (eng::Toggle* control = toggle.Get()) {
            listener_ = control->onValueChanged().AddListener(
                [this](bool /*value*/) { (static_cast<Shortcut*>(this)->*Play)(); });
        }
    }

    void OnDestroy() override {
        if (eng::Toggle* control = toggle.Get(); control != nullptr && listener_ != 0) {
            control->onValueChanged().RemoveListener(listener_);
        }
        Shortcut::OnDestroy();
    }

  private:
    eng::UIEvent<bool>::ListenerId listener_ = 0;
};

}  // namespace kyv
