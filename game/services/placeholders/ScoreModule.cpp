/*
 * Reconciles the locally stored best score with the one a board reports, for boards where higher
 * wins and boards where lower wins. The GetBest methods write the board's score to the local store
 * when they pick it, so a read can change stored data. The SetNewBest methods build on them and
 * write only locally; the SubmitBest methods send local scores to the board when it is behind. The
 * map-backed board's lookup and storing submissions are defined here too.
 */
#include "game/services/placeholders/ScoreModule.h"

#include "game/persistence/services/IDataService.h"
#include "game/services/placeholders/LeaderBoardMock.h"

namespace KYV {

int LeaderBoardMock::GetPlayerScore(const std::string& leaderBoardID, int defaultValue) {
    const auto found = data.find(leaderBoardID);
    return found != data.end() ? found->second : defaultValue;
}

void LeaderBoardMock::SubmitPlayerScore(const std::string& leaderBoardID, int value,
                                        Callback callback) {
    data[leaderBoardID] = value;
    Invoke(callback, true);
}

void LeaderBoardMock::SubmitPlayerScore(const std::string& boardId1, int value1,
                                        const std::string& boardId2, int value2,
                                        Callback callback) {
    // With equal ids the second value stays. The callback runs once for the pair.
    data[boardId1] = value1;
    data[boardId2] = value2;
    Invoke(callback, true);
}

int ScoreModule::GetLocalScore(const std::string& leaderBoardID) {
    return dataService.GetInt(leaderBoardID, 0);
}

int ScoreModule::GetServerScore(const std::string& leaderBoardID, int defaultValue) {
    return leaderBoardService.GetPlayerScore(leaderBoardID, defaultValue);
}

int ScoreModule::Server(const std::string& leaderBoardID) {
    // The default makes a board without an entry read as 0, which the low-score methods take to
    // mean no score.
    return GetServerScore(leaderBoardID, 0);
}

void ScoreModule::Store(const std::string& leaderBoardID, int score) {
    dataService.SetInt(leaderBoardID, score);
}

int ScoreModule::GetBestHighScore(const std::string& leaderBoardID) {
    bool isServerScore = false;
    return GetBestHighScore(leaderBoardID, isServerScore);
}

int ScoreModule::GetBestHighScore(const std::string& leaderBoardID, bool& isServerScore) {
    const int local = GetLocalScore(leaderBoardID);
    const int server = Server(leaderBoardID);
    // A tie counts as local and writes nothing. Local 50 against server 80 stores and returns 80
    // with the flag set.
    isServerScore = local < server;
    if (!isServerScore) {
        return local;
    }
    Store(leaderBoardID, server);
    return server;
}

int ScoreModule::GetBestLowScore(const std::string& leaderBoardID) {
    bool isServerScore = false;
    return GetBestLowScore(leaderBoardID, isServerScore);
}

int ScoreModule::GetBestLowScore(const std::string& leaderBoardID, bool& isServerScore) {
    const int local = GetLocalScore(leaderBoardID);
    const int server = Server(leaderBoardID);
    // The server wins only with a score of at least 1 that is strictly below the local one: local
    // 70 and server 40 give 40, while local 70 and server 0 keep 70.
    isServerScore = !(local <= server || server < 1);
    if (!isServerScore) {
        return local;
    }
    Store(leaderBoardID, server);
    return server;
}

bool ScoreModule::SetNewBestHighScore(int score, const std::string& leaderBoardID) {
    // Asking for the reconciled best first may copy the board's score into the store, even if the
    // new score is then refused. An equal score is no new best.
    if (GetBestHighScore(leaderBoardID) >= score) {
        return false;
    }
    Store(leaderBoardID, score);
    return true;
}

bool ScoreModule::SetNewBestLowScore(int score, const std::string& leaderBoardID) {
    // Zero marks a missing score on low-score boards, so it must not be stored as a result.
    if (score <= 0) {
        return false;
    }
    const int best = GetBestLowScore(leaderBoardID);
    // The test for a positive best lets a first score in: with best 0, a score of 35 would
    // otherwise fail as 35 >= 0.
    if (best > 0 && score >= best) {
        return false;
    }
    Store(leaderBoardID, score);
    return true;
}

bool ScoreModule::SubmitBestHighScore(const std::string& leaderBoardID, Callback callback) {
    const int local = GetLocalScore(leaderBoardID);
    // The result tells whether a submission was sent. The callback is moved only on the path that
    // returns, so the Invoke below still has it intact.
    if (Server(leaderBoardID) < local) {
        leaderBoardService.SubmitPlayerScore(leaderBoardID, local, std::move(callback));
        return true;
    }
    Invoke(callback, false);
    return false;
}

bool ScoreModule::SubmitBestLowScore(const std::string& leaderBoardID, Callback callback) {
    const int local = GetLocalScore(leaderBoardID);
    const int server = Server(leaderBoardID);
    // A server value of 0 or less counts as no score, so local 60 is sent against server 0, which
    // the plain comparison 60 < 0 would refuse.
    if (local > 0 && (server <= 0 || local < server)) {
        leaderBoardService.SubmitPlayerScore(leaderBoardID, local, std::move(callback));
        return true;
    }
    Invoke(callback, false);
    return false;
}

bool ScoreModule::SubmitBestHighScore2(const std::string& boardId, const std::string& boardId2,
                                       Callback callback) {
    const int local1 = GetLocalScore(boardId);
    const int local2 = GetLocalScore(boardId2);
    // One board being behind is enough; both local scores then go out in a single call with one
    // callback.
    if (Server(boardId) < local1 || Server(boardId2) < local2) {
        leaderBoardService.SubmitPlayerScore(boardId, local1, boardId2, local2,
                                             std::move(callback));
        return true;
    }
    Invoke(callback, false);
    return false;
}

}  // namespace KYV
