/*
 * Declares the abstract contract for best scores, addressed by a board id. High and low scores
 * have parallel sets of calls, so a caller has to use the same kind for reading, setting and
 * submitting on a board.
 */
#pragma once

#include <functional>
#include <string>

namespace KYV {

// Best scores per board.
class IScoreService {
  public:
    using Callback = std::function<void(bool)>;

    virtual ~IScoreService() = default;
    virtual int GetBestHighScore(const std::string& leaderBoardID) = 0;
    virtual int GetBestHighScore(const std::string& leaderBoardID, bool& isServerScore) = 0;
    virtual int GetBestLowScore(const std::string& leaderBoardID) = 0;
    virtual int GetBestLowScore(const std::string& leaderBoardID, bool& isServerScore) = 0;
    virtual bool SetNewBestHighScore(int score, const std::string& leaderBoardID) = 0;
    virtual bool SetNewBestLowScore(int score, const std::string& leaderBoardID) = 0;
    // Submitting gives two answers: the bool returned at once and the bool handed to the callback,
    // so a caller must not take one for the other.
    virtual bool SubmitBestHighScore(const std::string& leaderBoardID, Callback callback) = 0;
    virtual bool SubmitBestLowScore(const std::string& leaderBoardID, Callback callback) = 0;
    virtual bool SubmitBestHighScore2(const std::string& boardId, const std::string& boardId2,
                                      Callback callback) = 0;
    virtual int GetLocalScore(const std::string& leaderBoardID) = 0;
    virtual int GetServerScore(const std::string& leaderBoardID, int defaultValue) = 0;
};

}  // namespace KYV
