#pragma once

#include <string>

#include "game/services/hub/contracts/ILeaderBoardService.h"
#include "game/services/hub/contracts/IScoreService.h"

namespace KYV {

class IDataService;

// Best scores kept in a data store (a 32-bit value under the board id itself, 0 when
// missing) and compared with a board. High-score boards rank higher values first; on
// low-score boards lower is better and 0 means no score yet.
class ScoreModule : public IScoreService {
  public:
    ScoreModule(IDataService& dataService, ILeaderBoardService& leaderBoardService)
        : dataService(dataService), leaderBoardService(leaderBoardService) {}

    int GetBestHighScore(const std::string& leaderBoardID) override;
    int GetBestHighScore(const std::string& leaderBoardID, bool& isServerScore) override;
    int GetBestLowScore(const std::string& leaderBoardID) override;
    int GetBestLowScore(const std::string& leaderBoardID, bool& isServerScore) override;
    bool SetNewBestHighScore(int score, const std::string& leaderBoardID) override;
    bool SetNewBestLowScore(int score, const std::string& leaderBoardID) override;
    bool SubmitBestHighScore(const std::string& leaderBoardID, Callback callback) override;
    bool SubmitBestLowScore(const std::string& leaderBoardID, Callback callback) override;
    bool SubmitBestHighScore2(const std::string& boardId, const std::string& boardId2,
                              Callback callback) override;
    int GetLocalScore(const std::string& leaderBoardID) override;
    int GetServerScore(const std::string& leaderBoardID, int defaultValue) override;

    static void Invoke(const Callback& callback, bool result) {
        if (callback) {
            callback(result);
        }
    }

  private:
    int Server(const std::string& leaderBoardID);
    void Store(const std::string& leaderBoardID, int score);

    IDataService& dataService;
    ILeaderBoardService& leaderBoardService;
};

}  // namespace KYV
