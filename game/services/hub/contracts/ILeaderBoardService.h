/*
 * Declares the contract between a score board back-end and the displays that draw it. A caller
 * connects, submits or requests scores with a callback that receives a bool, and passes a view to
 * the show methods; the view's Show takes the score table and its ShowRank or ShowRank2 a single
 * user's place. Boards ranked on one value and on two have separate view types that are not
 * related by inheritance, so one cannot stand in for the other.
 */
#pragma once

#include <functional>
#include <map>
#include <string>

namespace KYV {

// The two scores of a board that ranks on two values.
struct Score2 {
    // Both members start at zero, so indexing a score map with a new user gives 0 and 0, not
    // garbage.
    int x = 0;
    int y = 0;
};

// A board display (maps are keyed by user identifier).
class ILeaderBoardView {
  public:
    virtual ~ILeaderBoardView() = default;
    // A std::map iterates in key order, here by user identifier and not by score: {"a": 5, "b": 9}
    // yields "a" first. A view that lists users by rank has to sort them itself. Names and
    // countries share one type, so swapping them still compiles.
    virtual void Show(const std::string& boardId, const std::map<std::string, int>& scores,
                      const std::map<std::string, std::string>& names,
                      const std::map<std::string, std::string>& countries,
                      const std::map<std::string, bool>& vips) = 0;
    virtual void ShowRank(const std::string& boardId, const std::string& userId, int rank,
                          int score, const std::string& country) = 0;
};

class ILeaderBoardView2 {
  public:
    virtual ~ILeaderBoardView2() = default;
    virtual void Show(const std::string& boardId, const std::string& boardId2,
                      const std::map<std::string, Score2>& scores,
                      const std::map<std::string, std::string>& names,
                      const std::map<std::string, std::string>& countries,
                      const std::map<std::string, bool>& vips) = 0;
    // The two scores come as separate ints next to the rank, unlike the Score2 values in Show, so
    // their order at the call matters.
    virtual void ShowRank2(const std::string& boardId, const std::string& boardId2,
                           const std::string& userId, int rank, int score1, int score2,
                           const std::string& country) = 0;
};

// A score board.
class ILeaderBoardService {
  public:
    using Callback = std::function<void(bool)>;

    virtual ~ILeaderBoardService() = default;
    virtual void ConnectService(Callback callback) = 0;
    // Returns its value directly, whereas the request methods below report through a callback.
    virtual int GetPlayerScore(const std::string& leaderBoardID, int defaultValue) = 0;
    virtual void RequestPlayerScore(const std::string& boardId, Callback callback) = 0;
    virtual void RequestPlayerScore(const std::string& boardId1, const std::string& boardId2,
                                    Callback callback) = 0;
    // Takes the same argument types as the two-board request above, so only the method name tells
    // a score table from a first board.
    virtual void RequestPlayerScoreEvent(const std::string& tableScoreName,
                                         const std::string& boardId, Callback callback) = 0;
    virtual void SubmitPlayerScore(const std::string& leaderBoardID, int value,
                                   Callback callback) = 0;
    // The overloads differ by argument order: two strings and then an int mean a table and a
    // board, while alternating strings and ints mean two boards.
    virtual void SubmitPlayerScore(const std::string& tableScoreName,
                                   const std::string& leaderBoardID, int value,
                                   Callback callback) = 0;
    virtual void SubmitPlayerScore(const std::string& boardId1, int value1,
                                   const std::string& boardId2, int value2, Callback callback) = 0;
    virtual void ShowLeaderBoard() = 0;
    // The view is a raw pointer, so the signature hands over no ownership.
    virtual void ShowLeaderBoard(const std::string& boardId, ILeaderBoardView* view) = 0;
    virtual void ShowLeaderBoard(const std::string& boardId, ILeaderBoardView* view,
                                 const std::string& tableScoreName) = 0;
    virtual void ShowLeaderBoard(const std::string& boardId1, const std::string& boardId2,
                                 ILeaderBoardView2* view) = 0;
    virtual std::string GetLastResult() = 0;
    // The two flags are adjacent bools, top before rank, and the compiler will not notice if they
    // are exchanged.
    virtual void ShowLeaderBoardCache(const std::string& boardId1, const std::string& boardId2,
                                      bool cacheTop, bool cacheRank, ILeaderBoardView2* view) = 0;
    virtual void ShowLeaderBoardCache(const std::string& boardId, bool cacheTop, bool cacheRank,
                                      ILeaderBoardView* view) = 0;
    virtual void SetIsCache(bool isCache) = 0;
};

}  // namespace KYV
