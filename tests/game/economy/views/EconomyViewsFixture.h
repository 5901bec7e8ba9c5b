#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/config/AssetPaths.h"
#include "game/core/config/ConfigAssets.h"
#include "game/core/config/ConfigProvider.h"
#include "game/core/config/ConfigTypes.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/modules/pools/Pools.h"
#include "game/economy/views/EconomyViewsBuilder.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/grid/GridTypes.h"
#include "tests/game/ui/UiTestScene.h"
#include "tests/support/HeardEvents.h"

namespace kyv::test {

// The game's UI tree with the economy's bars and popups, headless and started.
class EconomyViewsTest : public UiTestScene {
  protected:
    // With the game's configuration assets, which hold the claim grid's patterns.
    void BuildViews() {
        auto types = std::make_shared<ConfigTypes>();
        RegisterGridConfigTypes(*types);
        ConfigProvider::SetAssets(
            std::make_shared<ConfigAssets>(AssetPaths::ConfigDirectory(), types));
        Build([](eng::GameObject& root) { AddEconomyViews(root, std::make_shared<UiArt>()); });
        Frames(2);
    }

    // The first component of type T on an object named `name` under the UI tree.
    template <typename T>
    T* Named(const std::string& name, const std::string& under = "") {
        eng::Transform* from = &ui->gameObject().transform();
        if (!under.empty()) {
            from = Find(*from, under);
        }
        eng::Transform* found = from != nullptr ? Find(*from, name) : nullptr;
        return found != nullptr ? found->gameObject().template GetComponent<T>() : nullptr;
    }

    static void Click(eng::Button* button) {
        ASSERT_NE(button, nullptr);
        button->onClick().Invoke();
    }

    // Makes the object pool registry present, as the game's module provider does.
    void AddPools() {
        auto& pools = scene().CreateGameObject("Pools").AddComponent<::Pools>();
        pools.Register();
    }

    // The texts of the floating texts currently under `parent`.
    static std::vector<eng::Text*> FlyTexts(eng::Transform& parent) {
        std::vector<eng::Text*> texts;
        for (eng::Transform* child : parent.children()) {
            // Finished texts stay under their parent, switched off, for the next one.
            if (child->gameObject().name() == "FlyText" && child->gameObject().activeSelf()) {
                texts.push_back(child->gameObject().GetComponent<eng::Text>());
            }
        }
        return texts;
    }
};

}  // namespace kyv::test
