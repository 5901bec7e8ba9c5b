/*
 * Fills the template names from a config record, with each key spelled exactly like the field it
 * fills.
 */
#include "game/board/catalogue/PrefabConfig.h"

#include "game/core/config/ConfigReader.h"

namespace kyv {

// The base part is read first, then the names. Each key is a literal here, so renaming a field
// does not change the key looked up in the data; a renamed key has to change in both places.
void PrefabConfig::Read(const ConfigReader& reader) {
    BaseConfig::Read(reader);
    reader.Read("themeBoxPrefab", themeBoxPrefab);
    reader.Read("itemPrefab", itemPrefab);
    reader.Read("lootBoxPrefab", lootBoxPrefab);
    reader.Read("bombPrefab", bombPrefab);
    reader.Read("choosingSpecialPrefab", choosingSpecialPrefab);
    reader.Read("choosingThemeBoxPrefab", choosingThemeBoxPrefab);
    reader.Read("hintHand", hintHand);
    reader.Read("stickerImage", stickerImage);
    reader.Read("stickerNumber", stickerNumber);
    reader.Read("mergeParticle", mergeParticle);
    reader.Read("smokeParticle", smokeParticle);
    reader.Read("bubbleExplode", bubbleExplode);
    reader.Read("stickerSparkle", stickerSparkle);
    reader.Read("openLootboxParticle", openLootboxParticle);
    reader.Read("mergeItemParticle", mergeItemParticle);
    reader.Read("mergeEnergyParticle", mergeEnergyParticle);
    reader.Read("mergeGemParticle", mergeGemParticle);
    reader.Read("mergeFullParticle", mergeFullParticle);
    reader.Read("burnParticle", burnParticle);
}

}  // namespace kyv
