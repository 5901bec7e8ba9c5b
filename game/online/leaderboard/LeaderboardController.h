#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"

namespace KYV {

// Exercises the leaderboard client: logs in when its object starts (the device's identifier
// as the player id, the game code "qbnx-3") and offers three test operations, also as debug
// menu rows: submit the score 100 to "Level", and read page 1 of 100 entries of the global
// and of the country board (the replies are logged by the request helper and dropped).
//
// When nothing has bound the client yet, it binds it to the services hub's HTTP client and
// the service address of the environment (MERGEJAR_LEADERBOARD_ADDRESS, which scripts/play
// sets to the local online host) or the setting "leaderboardAddress"; without an address it
// does not log in. It takes part in no other flow of the game.
class LeaderboardController : public eng::Component {
  public:
    static constexpr const char* kGameCode = "qbnx-3";
    static constexpr const char* kLeaderboardKey = "Level";
    static constexpr const char* kAddressSetting = "leaderboardAddress";
    static constexpr const char* kAddressVariable = "MERGEJAR_LEADERBOARD_ADDRESS";
    // The debug rows' labels.
    static constexpr const char* kSubmitScoreRow = "Leaderboard Submit Score";
    static constexpr const char* kGlobalRow = "Leaderboard Global";
    static constexpr const char* kCountryRow = "Leaderboard Country";

    void TestSubmitScore();
    void TestGetGlobalLB();
    void TestGetCountryLB();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    // Binds the client to the hub when nothing bound it; false without a service address.
    bool BindClient();
    void AddRows();
    static eng::Task<void> LoginQuietly();

    bool boundClient_ = false;
    bool addedRows_ = false;
};

}  // namespace KYV
