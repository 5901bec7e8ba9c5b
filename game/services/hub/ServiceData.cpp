/*
 * Adds up advertisement revenue by type and works out how much of it each event should report.
 * OnAdRevenue feeds the running sums and raises the milestones that the new total reaches, through
 * the action given to Init. The other revenue methods report the part earned since a recorded
 * mark, with separate marks for each ad type and for social purchases. Maps that may be absent are
 * created on first use, so a mark never written reads as 0.
 */
#include "game/services/hub/ServiceData.h"

#include "engine/log/Log.h"
#include "game/services/AttributionEventConfig.h"

namespace KYV {

std::vector<RevMilestone> ServiceData::DefaultMilestones() {
    return {
        RevMilestone("rev_all_ad_1_cent", 0.01f),  RevMilestone("rev_all_ad_5_cent", 0.05f),
        RevMilestone("rev_all_ad_10_cent", 0.1f),  RevMilestone("rev_all_ad_50_cent", 0.5f),
        RevMilestone("rev_all_ad_100_cent", 1.0f),
    };
}

// Call it before revenue is reported: without the list OnAdRevenue only adds to the sums and
// raises no event. Marks already present are kept, so progress carries over although the list is
// replaced.
void ServiceData::Init(const AttributionEventConfig* config, PushEventAction pushEventAction) {
    // A stored list is discarded: the milestones in force are those of this build.
    ListRevMilestones =
        config != nullptr ? config->GetListRevAllAdCentMilestone() : DefaultMilestones();
    if (!dictMilestoneCentRev) {
        dictMilestoneCentRev.emplace();
    }
    for (RevMilestone& milestone : *ListRevMilestones) {
        // A step met for the first time starts from 0.
        milestone.InitRev((*dictMilestoneCentRev)[milestone.step]);
    }
    m_PushEventAction = std::move(pushEventAction);
    for (std::optional<MilestoneMap>* map : {&dictMilestoneBanner, &dictMilestoneInter,
                                             &dictMilestoneReward, &dictMilestoneRewardNInter}) {
        if (!*map) {
            map->emplace();
        }
    }
}

// Interstitial and reward revenue also goes into a joint sum. After a banner of 0.02, an
// interstitial of 0.03 and a reward of 0.05, the total is 0.10 and the joint sum 0.08.
void ServiceData::OnAdRevenue(AdsEnum adType, float revenue) {
    revTotalAd += revenue;
    switch (adType) {
        case AdsEnum::BANNER_TOP:
        case AdsEnum::BANNER_BOTTOM:
            revBannerAd += revenue;
            eng::Log::InfoF("Rev Banner:{}", revBannerAd);
            break;
        case AdsEnum::INTERSTITIAL:
            revInterAd += revenue;
            revInterNReward += revenue;
            eng::Log::InfoF("Rev Inter:{}", revInterAd);
            eng::Log::InfoF("Rev Reward & Inter:{}", revInterNReward);
            break;
        case AdsEnum::REWARD:
            revRewardAd += revenue;
            revInterNReward += revenue;
            eng::Log::InfoF("Rev Reward:{}", revRewardAd);
            eng::Log::InfoF("Rev Reward & Inter:{}", revInterNReward);
            break;
    }
    eng::Log::InfoF("Total Rev:{}", revTotalAd);
    if (!ListRevMilestones) {
        return;
    }
    if (!dictMilestoneCentRev) {
        dictMilestoneCentRev.emplace();
    }
    // The whole list is walked without stopping at a match, so one payment can raise several
    // events.
    for (RevMilestone& milestone : *ListRevMilestones) {
        if (!milestone.IsEnoughRev(revTotalAd)) {
            continue;
        }
        float& lastRev = (*dictMilestoneCentRev)[milestone.step];
        // Needs the total recorded at this step's previous event, so lastRev moves on only
        // afterwards.
        const float value = milestone.RaiseRev(revTotalAd, lastRev);
        lastRev = revTotalAd;
        if (m_PushEventAction) {
            m_PushEventAction(milestone.eventName, value, nullptr);
        }
    }
}

float ServiceData::GetRevAd(RevAdType adType) const {
    return RevOf(*this, adType);
}

std::optional<ServiceData::MilestoneMap>& ServiceData::GetDictMilestoneAd(RevAdType adType) {
    switch (adType) {
        case RevAdType::REWARD:
            return dictMilestoneReward;
        case RevAdType::INTER:
            return dictMilestoneInter;
        case RevAdType::INTER_N_REWARD:
            return dictMilestoneRewardNInter;
        case RevAdType::BANNER:
            // Leaves the switch for the return below, which also serves a value outside the enum.
            break;
    }
    return dictMilestoneBanner;
}

// Gives the revenue since this milestone's mark without moving the mark: with 0.30 earned and a
// mark of 0.25 it returns 0.05, and the same again until SetValueToSumRevAd runs. With no mark
// yet, the whole sum is returned.
float ServiceData::GetValueToSumRevAd(RevAdType adType, int milestone) {
    std::optional<MilestoneMap>& map = GetDictMilestoneAd(adType);
    if (!map) {
        map.emplace();
    }
    return RevOf(*this, adType) - (*map)[milestone];
}

// Call it after GetValueToSumRevAd has been read; in the other order the difference is already 0.
void ServiceData::SetValueToSumRevAd(RevAdType adType, int milestone) {
    std::optional<MilestoneMap>& map = GetDictMilestoneAd(adType);
    if (!map) {
        map.emplace();
    }
    (*map)[milestone] = RevOf(*this, adType);
}

std::string ServiceData::GetPrefixEvent(RevAdType adType) {
    switch (adType) {
        case RevAdType::INTER:
            return "rev_inter_";
        case RevAdType::REWARD:
            return "rev_reward_";
        case RevAdType::INTER_N_REWARD:
            return "rev_inter_n_reward_";
        case RevAdType::BANNER:
            break;
    }
    return "rev_banner_";
}

// Reads and moves its mark in one call: with a total of 0.40 and a mark of 0.25 it returns 0.15,
// and a second call with no new revenue returns 0. Call it once per event.
float ServiceData::GetRevSocialPurchaseValueToSum() {
    eng::Log::InfoF("Last Rev For Purchase:{}", lastRevSocialPurchase);
    const float value = revTotalAd - lastRevSocialPurchase;
    lastRevSocialPurchase = revTotalAd;
    eng::Log::InfoF("Value to sum purchase:{}", value);
    return value;
}

void ServiceData::SetDictEventParam(const std::string& eventName, ParamProvider provider) {
    // An empty provider is ignored and leaves an earlier one for the same event in place; a valid
    // one replaces it.
    if (!provider) {
        return;
    }
    if (!dictCustomParams) {
        dictCustomParams.emplace();
    }
    (*dictCustomParams)[eventName] = std::move(provider);
}

}  // namespace KYV
