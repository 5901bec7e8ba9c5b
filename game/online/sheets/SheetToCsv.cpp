/*
 * Runs sheet downloads through one HTTP client and holds their request handles, so that destroying
 * the component can cancel whatever is still pending. A sheet link is first split into document
 * and sheet ids, and the overload taking those ids picks the client, starts the request and stores
 * its handle. The first instance to wake publishes itself in ModuleController, and later ones
 * leave that entry alone.
 */
#include "game/online/sheets/SheetToCsv.h"

#include "engine/log/Log.h"
#include "game/core/config/Settings.h"
#include "game/core/host/Controllers.h"
#include "game/debug/rows/ModuleController.h"
#include "game/services/ServicesController.h"

namespace kyv {

void SheetToCsv::Awake() {
    if (ModuleController::sheetToCsv == nullptr) {
        ModuleController::sheetToCsv = this;
    }
}

void SheetToCsv::OnDestroy() {
    for (eng::HttpRequestHandle& download : downloads_) {
        download.Cancel();
    }
    downloads_.clear();
    // A second instance was not published, so its destruction must not clear the pointer to the
    // first.
    if (ModuleController::sheetToCsv == this) {
        ModuleController::sheetToCsv = nullptr;
    }
}

eng::HttpClient* SheetToCsv::Client() const {
    if (client != nullptr) {
        return client;
    }
    // The hub is looked up on every call, so no pointer to it outlives it here; null means no hub
    // is registered.
    auto* hub = KYV::Controllers::Get<KYV::ServicesController>();
    return hub != nullptr ? &hub->Http() : nullptr;
}

void SheetToCsv::Keep(eng::HttpRequestHandle request) {
    // Finished handles are dropped before the new one is added, which keeps the list from growing
    // with every download.
    std::erase_if(downloads_, [](const eng::HttpRequestHandle& d) { return !d.IsPending(); });
    downloads_.push_back(std::move(request));
}

void SheetToCsv::DownLoadCsv(const std::string& url, bool skipFirstLine, OnComplete onComplete,
                             OnError onError) {
    DownLoadCsv(GetDocId(url), GetSheetId(url), skipFirstLine, std::move(onComplete),
                std::move(onError));
}

void SheetToCsv::DownLoadCsv(const std::string& docId, const std::optional<std::string>& sheetId,
                             bool skipFirstLine, OnComplete onComplete, OnError onError) {
    eng::HttpClient* http = Client();
    if (http == nullptr) {
        eng::Log::Error("Error downloading: no HTTP client");
        if (onError) {
            // This error arrives before the call returns, unlike the results of a started
            // download, which come later.
            onError("no HTTP client");
        }
        return;
    }
    Keep(SheetDownloadUtils::DownLoadCsv(*http, docId, sheetId, skipFirstLine,
                                         std::move(onComplete), std::move(onError)));
}

void SheetToCsv::TestDownloadFromUrl() {
    const std::string url = Settings::GetString(kTestSheetSetting);
    eng::Log::Info("DocId: " + GetDocId(url));
    eng::Log::Info("SheetId: " + GetSheetId(url).value_or(""));
    DownLoadCsv(
        url, false,
        [](SheetRows rows) {
            for (const std::vector<std::string>& row : rows) {
                for (const std::string& cell : row) {
                    eng::Log::Info(cell);
                }
            }
        },
        [](std::string error) { eng::Log::Error(error); });
}

}  // namespace kyv
