/*
 * Declares the UI event keys: requests to show or hide screens, notices that a screen was shown or
 * the loading popup closed, and the focus state of the board. The two tab requests share one
 * payload type, and the hide request names a screen group and, if wanted, one screen class.
 */
#pragma once

#include <optional>
#include <typeindex>

#include "game/core/events/EventKey.h"
#include "game/core/events/list/EventListHolder.h"
#include "game/core/events/shared/ScreenGroupTypes.h"

namespace kyv {

struct EventList::UI {
    struct HideMainScreenExceptData;
    struct ShowScreenTabData;

    static constexpr EventKey<HideMainScreenExceptData> HIDE_MAIN_SCREEN_EXCEPT{
        "UI.HIDE_MAIN_SCREEN_EXCEPT"};
    static constexpr EventKey<> SHOW_SCREEN_HOME{"UI.SHOW_SCREEN_HOME"};
    static constexpr EventKey<> SHOW_SCREEN_INGAME{"UI.SHOW_SCREEN_INGAME"};
    static constexpr EventKey<ShowScreenTabData> SHOW_SCREEN_HOME_TAB{"UI.SHOW_SCREEN_HOME_TAB"};
    static constexpr EventKey<ShowScreenTabData> SHOW_SCREEN_INGAME_TAB{
        "UI.SHOW_SCREEN_INGAME_TAB"};
    static constexpr EventKey<> SHOW_SHOP_IAP_INGAME{"UI.SHOW_SHOP_IAP_INGAME"};
    static constexpr EventKey<> ON_SCREEN_HOME_SHOW{"UI.ON_SCREEN_HOME_SHOW"};
    static constexpr EventKey<> ON_SCREEN_INGAME_SHOW{"UI.ON_SCREEN_INGAME_SHOW"};
    static constexpr EventKey<> ON_POPUP_LOADING_CLOSE{"UI.ON_POPUP_LOADING_CLOSE"};
    // Payload: bool, whether the board has the player's focus.
    static constexpr EventKey<bool> IS_FOCUS_GAMEPLAY{"UI.IS_FOCUS_GAMEPLAY"};

    // `screenType` names a screen class by its type, or none.
    struct HideMainScreenExceptData {
        ScreenGroupTypes screenGroupType;
        std::optional<std::type_index> screenType;
        bool isAnimate;

        // The parameter order differs from the field order: isAnimate comes before screenType, so
        // a caller that names a screen must pass isAnimate as well. Left out, screenType is an
        // empty optional.
        explicit HideMainScreenExceptData(ScreenGroupTypes groupType, bool isAnimate = true,
                                          std::optional<std::type_index> screenType = {})
            : screenGroupType(groupType), screenType(screenType), isAnimate(isAnimate) {}
    };

    // The index does not say which screen its tab belongs to; the key it is raised with does.
    struct ShowScreenTabData {
        int tabIndex;

        explicit ShowScreenTabData(int tabIndex) : tabIndex(tabIndex) {}
    };
};

}  // namespace kyv
