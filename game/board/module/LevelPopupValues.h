#pragma once

namespace kyv {

class GameModuleConfig;

// Copies the game module's values that the level popups read (the win reward, the level of
// the doubled reward, the revive price) into their shared settings.
void FillLevelPopupSettings(const GameModuleConfig& config);
// The difficulty of the level being played, as the level popups show it (its number).
void SetLevelPopupDifficulty(int difficulty);

}  // namespace kyv
