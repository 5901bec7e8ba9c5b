/*
 * Stands in for a score board with a map from board id to score. The submissions that store a
 * value report success through Invoke, and the score lookup by a single id reads the map; their
 * bodies are in ScoreModule.cpp. Most other methods are empty or return a fixed result.
 */
#pragma once

#include <map>
#include <string>

#include "game/services/hub/contracts/ILeaderBoardService.h"

namespace KYV {

// The score board every platform binds: scores by board in memory only (empty at every
// launch), submissions always accepted, displays and requests that do nothing.
class LeaderBoardMock : public ILeaderBoardService {
  public:
    void ConnectService(Callback callback) override { Invoke(callback, true); }
    int GetPlayerScore(const std::string& leaderBoardID, int defaultValue) override;
    // Outside the contract: always the default.
    int GetPlayerScore(const std::string&, const std::string&, int defaultValue) {
        return defaultValue;
    }
    // The score requests drop their callback without running it, so callers must not wait for an
    // answer.
    void RequestPlayerScore(const std::string&, Callback) override {}
    void RequestPlayerScore(const std::string&, const std::string&, Callback) override {}
    void RequestPlayerScoreEvent(const std::string&, const std::string&, Callback) override {}
    void SubmitPlayerScore(const std::string& leaderBoardID, int value, Callback callback) override;
    // A score sent with a second string is not stored, so GetPlayerScore does not see it, and the
    // callback is not run.
    void SubmitPlayerScore(const std::string&, const std::string&, int, Callback) override {}
    void SubmitPlayerScore(const std::string& boardId1, int value1, const std::string& boardId2,
                           int value2, Callback callback) override;
    void ShowLeaderBoard() override {}
    void ShowLeaderBoard(const std::string&, ILeaderBoardView*) override {}
    void ShowLeaderBoard(const std::string&, ILeaderBoardView*, const std::string&) override {}
    void ShowLeaderBoard(const std::string&, const std::string&, ILeaderBoardView2*) override {}
    std::string GetLastResult() override { return {}; }
    void ShowLeaderBoardCache(const std::string&, const std::string&, bool, bool,
                              ILeaderBoardView2*) override {}
    void ShowLeaderBoardCache(const std::string&, bool, bool, ILeaderBoardView*) override {}
    void SetIsCache(bool) override {}

    // Runs the callback before returning and skips an empty one, so callers may submit without a
    // callback.
    static void Invoke(const Callback& callback, bool result) {
        if (callback) {
            callback(result);
        }
    }

  private:
    // Holds the latest submission, not the best: 50 sent after 80 leaves 50. A board without an
    // entry differs from one holding 0, since only the former yields the caller's default.
    std::map<std::string, int> data;
};

}  // namespace KYV
