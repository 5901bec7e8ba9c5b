/*
 * Asks the controllers for the advertisement role anew on every call.
 */
#include "game/core/host/Controllers.h"
#include "game/services/ads/IAdvertisementHub.h"

namespace KYV {

IAdvertisementHub* FindAdvertisementHub() {
    return Controllers::FindByRole<IAdvertisementHub>();
}

}  // namespace KYV
