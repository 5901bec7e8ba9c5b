/*
 * Holds tuning numbers as plain data, with defaults that a fresh record starts from. The JSON
 * field list at the end is what carries them to and from saved text, so a new value needs both a
 * member and an entry there.
 */
#pragma once

#include "game/core/json/JsonFields.h"

namespace kyv {

// Economy tuning values. The same record is the form of the remote value that fills the
// game flags' copy; the player data keeps its own.
struct MonetizeConfig {
    int gemInitValue = 200;
    int gemBurnRefillEnergy = 60;
    int gemBurnPopBubble = 40;
    int gemBurnUnfreezeBox = 40;
    int energyInitValue = 100;
    int energyMaxValue = 100;
    int energyEarnRewardAds = 25;
    int energyCooldown = 120;
    int adBreakCollectionStart = 2;
    int adBreakCooldown = 180;
    int adBreakGemEarned = 3;
    int bubbleItemCooldown = 90;
    int bubbleItemCollectionStart = 3;
    // The defaults more than double at each level (1, 3, 7, 15, 35), so two of one level total
    // less than one of the next; the energy levels below keep the same rule.
    int gemLevel1 = 1;
    int gemLevel2 = 3;
    int gemLevel3 = 7;
    int gemLevel4 = 15;
    int gemLevel5 = 35;
    int energyLevel1 = 1;
    int energyLevel2 = 3;
    int energyLevel3 = 8;
    int energyLevel4 = 20;
    int energyLevel5 = 50;
    double freezeSkipGemScale = 0.3;
    int freezeSkipAdsMaxTime = 90;
    int freezeSkipCollectionStart = 4;

    MJ_JSON_FIELDS(gemInitValue, gemBurnRefillEnergy, gemBurnPopBubble, gemBurnUnfreezeBox,
                   energyInitValue, energyMaxValue, energyEarnRewardAds, energyCooldown,
                   adBreakCollectionStart, adBreakCooldown, adBreakGemEarned, bubbleItemCooldown,
                   bubbleItemCollectionStart, gemLevel1, gemLevel2, gemLevel3, gemLevel4, gemLevel5,
                   energyLevel1, energyLevel2, energyLevel3, energyLevel4, energyLevel5,
                   freezeSkipGemScale, freezeSkipAdsMaxTime, freezeSkipCollectionStart)
};

}  // namespace kyv
