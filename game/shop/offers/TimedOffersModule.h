#pragma once

#include "game/board/box/ThemeBoxHost.h"
#include "game/board/pickups/ILuckyPackOffer.h"
#include "game/core/modules/BaseModule.h"
#include "game/sticker/popups/ISuperPackOffer.h"

namespace kyv {

class IAPProductData;

// The shop's two timed offers as the board and the theme-complete popup reach them: a
// completed theme starts the super pack, a popped bubble starts the lucky pack and brings
// up its popup while it runs. Starting, running and buying are the shop module's.
class TimedOffersModule : public BaseModule,
                          public IThemeCompleteOffers,
                          public ISuperPackOffer,
                          public ILuckyPackOffer {
  public:
    static constexpr const char* kTypeName = "_KYV.TimedOffersModule";

    void StartSuperPackOffer() override;
    bool IsSuperPackOfferActive() const override;
    bool StartLuckyPackOffer() override;
    void ShowPopupLuckyPack() override;

  private:
    static const IAPProductData* LuckyPack();
    static const IAPProductData* SuperPack();
};

}  // namespace kyv
