/*
 * Keeps the player data's small rules: save times and highest indexes that only rise, theme states
 * with a default for unknown ids, and a capped list of recent themes. The methods work on the
 * record's public fields, so the rules hold only for changes made through them.
 */
#include "game/persistence/records/PlayerSecret.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "game/core/utils/TimeUtils.h"

namespace kyv {

void PlayerSecret::SaveLastPlayTime() {
    // The two stamps shift along and never go back, even when the clock does: with last 100, start
    // 200 and now 150, both become 200.
    lastTickPlayTime = std::max(lastTickPlayTime, startTickPlayTime);
    startTickPlayTime = std::max(lastTickPlayTime, TimeUtils::NowTicks());
}

DateTime PlayerSecret::GetLastPlayDateTime() const {
    // Still 0 after the first save of a new record, which moves a zero start stamp here; the
    // second save fills it.
    if (lastTickPlayTime == 0) {
        return DateTime(TimeUtils::NowTicks());
    }
    return DateTime(lastTickPlayTime);
}

void PlayerSecret::AddUserVersion(const std::string& version, const std::string& abVersion,
                                  bool isForceSet) {
    auto found = dictUserVersion.find(version);
    if (found == dictUserVersion.end()) {
        dictUserVersion.emplace(version, abVersion);
    } else if (isForceSet) {
        found->second = abVersion;
    }
}

void PlayerSecret::SetHighestThemeIndex(int spawnedIndex) {
    highestCollectionIndex = std::max(highestCollectionIndex, spawnedIndex);
}

void PlayerSecret::SetHighestSpawnIndex(int spawnedIndex) {
    highestSpawnIndex = std::max(highestSpawnIndex, spawnedIndex);
}

CollectionState PlayerSecret::GetCollectionState(const std::string& collectionId,
                                                 bool isFirstCollection) {
    auto found = collectionStateDict.find(collectionId);
    if (found != collectionStateDict.end()) {
        return found->second;
    }
    // The flag counts only when no state is stored: a stored Lock stays Lock even for the first
    // theme.
    const CollectionState state =
        isFirstCollection ? CollectionState::Unlock : CollectionState::Lock;
    collectionStateDict.emplace(collectionId, state);
    return state;
}

CollectionState PlayerSecret::GetCollectionState(const std::string& collectionId) const {
    auto found = collectionStateDict.find(collectionId);
    return found != collectionStateDict.end() ? found->second : CollectionState::Lock;
}

void PlayerSecret::SetCollectionState(const std::string& collectionId, CollectionState state) {
    collectionStateDict[collectionId] = state;
}

int PlayerSecret::GetDecoratedCollectionCount() const {
    return static_cast<int>(std::count_if(
        collectionStateDict.begin(), collectionStateDict.end(),
        [](const auto& entry) { return entry.second == CollectionState::Decorated; }));
}

void PlayerSecret::AddRecentTheme(const std::string& themeId) {
    std::vector<std::string>& recent = gameStateData.recentThemeList;
    if (std::find(recent.begin(), recent.end(), themeId) != recent.end()) {
        return;
    }
    recent.push_back(themeId);
    if (recent.size() > static_cast<std::size_t>(kMaxRecentThemes)) {
        // Drops from the front: 21 entries lose the oldest one, and a longer list is cut to 20 in
        // one go.
        recent.erase(recent.begin(), recent.end() - kMaxRecentThemes);
    }
}

int PlayerSecret::CountThemeCompleteToday() const {
    const std::int64_t today = TimeUtils::TodayDate().Ticks() / eng::kTicksPerDay;
    int count = 0;
    for (const auto& [theme, ticks] : collectionCompleteTicksDict) {
        // Division drops the time of day, leaving day numbers to compare; both sides must be local
        // ticks.
        if (ticks > 0 && ticks / eng::kTicksPerDay == today) {
            ++count;
        }
    }
    return count;
}

}  // namespace kyv
