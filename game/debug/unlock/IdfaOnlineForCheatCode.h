#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"

namespace KYV {
class IDataService;
}

namespace kyv {

// The online part of the debug menu's allow-list: advertising ids listed in a published
// spreadsheet (its address and sheet id are settings), downloaded at most once a run and
// cached in the secure store under "cheatcode_idfa_list". Neither the list nor an id is ever
// written to the log.
class IdfaOnlineForCheatCode {
  public:
    static constexpr const char* LOCAL_IDFA_KEY = "cheatcode_idfa_list";

    struct Source {
        // The published document's CSV export address without its query; empty: no download.
        std::string sheetAddress;
        std::string sheetId;
    };

    explicit IdfaOnlineForCheatCode(Source source) : source_(std::move(source)) {}
    ~IdfaOnlineForCheatCode() { request_.Cancel(); }
    IdfaOnlineForCheatCode(const IdfaOnlineForCheatCode&) = delete;
    IdfaOnlineForCheatCode& operator=(const IdfaOnlineForCheatCode&) = delete;

    // Answers, at once or when the download ends, whether the online list holds `idfa`; gives
    // no answer when no list can be had. `secureStore` holds the cache, `http` downloads.
    void CheckContainInOnlineIDFA(const std::string& idfa, KYV::IDataService& secureStore,
                                  eng::HttpClient& http, std::function<void(bool)> onComplete);
    // The id-shaped texts of a download, in order, duplicates kept: five runs of letters,
    // digits or underscores joined by hyphens.
    static std::vector<std::string> IdsIn(const std::string& text);
    // The export address of the sheet, or empty without an address setting.
    std::string ExportAddress() const;

    bool isFetchOnlineSheet = false;
    const std::optional<std::vector<std::string>>& cachedList() const { return cached_; }

  private:
    bool Holds(const std::string& idfa) const;

    Source source_;
    std::optional<std::vector<std::string>> cached_;
    bool loadedCache_ = false;
    bool downloading_ = false;
    eng::HttpRequestHandle request_;
};

}  // namespace kyv
