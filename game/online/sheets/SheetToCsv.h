#pragma once

#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/scene/Component.h"
#include "game/online/sheets/SheetDownloadUtils.h"

namespace kyv {

// The sheet downloads as a component of the persistent module object, which publishes it as
// ModuleController::sheetToCsv. Its helpers are those of SheetDownloadUtils; its downloads
// go through the services hub's HTTP client (or `client` when set) and stop with it.
// Development tooling: no flow of the game calls it.
class SheetToCsv : public eng::Component, public SheetDownloadUtils {
  public:
    // Where the downloads go; none: the services hub's client.
    eng::HttpClient* client = nullptr;

    void DownLoadCsv(const std::string& url, bool skipFirstLine, OnComplete onComplete,
                     OnError onError);
    void DownLoadCsv(const std::string& docId, const std::optional<std::string>& sheetId,
                     bool skipFirstLine, OnComplete onComplete, OnError onError);

    // Logs the document and sheet ids of the edit link of the setting kTestSheetSetting,
    // then downloads that sheet and logs every cell of every row as a line of its own (or
    // the error).
    void TestDownloadFromUrl();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    eng::HttpClient* Client() const;
    void Keep(eng::HttpRequestHandle request);

    std::vector<eng::HttpRequestHandle> downloads_;
};

}  // namespace kyv
