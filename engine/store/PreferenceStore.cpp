/*
 * Keeps preferences in a map in memory and saves changes to a SQLite file through a worker.
 * Opening falls back by steps: writable, then read-only, then memory only, with a damaged file
 * moved aside and replaced by an empty one. Setters and deletes change the map and note the key in
 * pending_; a save copies the values of the noted keys into a batch for the worker. Commit
 * outcomes return through commitOutcomes_ and are logged when the store drains it. Every save
 * checks database_ and readOnly_ before anything reaches the worker.
 */
#include "engine/store/PreferenceStore.h"

#include <system_error>
#include <utility>

#include "engine/log/Log.h"
#include "engine/store/DamagedFile.h"
#include "engine/store/PreferenceDatabase.h"

namespace eng {
namespace {

enum class OpenOutcome { Opened, Damaged, Unavailable };

// The database pointer is set only when the outcome is Opened; otherwise values stays empty and
// reason holds the error text.
struct OpenAttempt {
    OpenOutcome outcome = OpenOutcome::Unavailable;
    std::string reason;
    std::unique_ptr<PreferenceDatabase> database;
    PreferenceMap values;
};

OpenAttempt TryOpen(const std::filesystem::path& file,
                    SqliteOpenMode mode = SqliteOpenMode::ReadWrite) {
    OpenAttempt attempt;
    try {
        // Held in a local until Load succeeds, so a throw destroys the database object before this
        // function returns and a failed attempt never carries one.
        auto database = std::make_unique<PreferenceDatabase>(file, mode);
        attempt.values = database->Load();
        attempt.database = std::move(database);
        attempt.outcome = OpenOutcome::Opened;
    } catch (const PreferenceFileDamaged& error) {
        attempt.outcome = OpenOutcome::Damaged;
        attempt.reason = error.what();
    } catch (const PreferenceFileUnwritable& error) {
        attempt.outcome = OpenOutcome::Unavailable;
        attempt.reason = error.what();
    } catch (const SqliteError& error) {
        // The file cannot be reached or written (permissions, read-only, busy, disk full,
        // input/output error): no damage, the file stays as it is.
        attempt.outcome = OpenOutcome::Unavailable;
        attempt.reason = error.what();
    }
    return attempt;
}

// The error_code overload does not throw: a path that cannot be queried counts as absent, and Open
// then skips the read-only attempt.
bool IsPresent(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::exists(file, error);
}

// Opens an existing file for reading only: as usual first, then as an immutable file for a
// folder where SQLite cannot make the WAL's companion files.
OpenAttempt TryOpenReadOnly(const std::filesystem::path& file) {
    OpenAttempt attempt = TryOpen(file, SqliteOpenMode::ReadOnly);
    // A damaged result returns at once too, because opening the same contents in another mode
    // would not mend them.
    if (attempt.outcome != OpenOutcome::Unavailable) {
        return attempt;
    }
    std::filesystem::path log = file;
    // Appends to the file name itself, where /= would add a path element: "prefs.db" becomes
    // "prefs.db-wal". A missing log sets the error code and an empty one has size 0, so neither
    // gives the warning.
    log += "-wal";
    std::error_code error;
    const std::uintmax_t logSize = std::filesystem::file_size(log, error);
    if (!error && logSize > 0) {
        Log::WarningF(
            "Preference store \"{}\" has a log that cannot be read without writing: the game "
            "plays from the file without the saves in the log, and keeps the log",
            file.string());
    }
    return TryOpen(file, SqliteOpenMode::Immutable);
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    Open();
}

PreferenceStore::~PreferenceStore() {
    // The saves handed over reach the file before it closes; their failures are reported.
    worker_.reset();
    // Drained after the worker has gone, since its last commits may still post outcomes while it
    // stops; draining earlier would leave those failures unlogged.
    commitOutcomes_.Drain();
}

void PreferenceStore::Open() {
    const std::filesystem::path folder = file_.parent_path();
    std::error_code folderError;
    // A bare file name such as "prefs.db" has an empty parent path, so there is no folder to
    // create.
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, folderError);
    }
    if (folderError) {
        Log::ErrorF(
            "Preference store folder \"{}\" could not be created ({}): values are kept in memory "
            "only",
            folder.string(), folderError.message());
        return;
    }

    OpenAttempt attempt = TryOpen(file_);
    if (attempt.outcome == OpenOutcome::Unavailable && IsPresent(file_)) {
        // A save that cannot be written is no damage: play from it without writing.
        const std::string writeFailure = attempt.reason;
        // This replaces the first attempt, which is why its reason was copied. A Damaged result
        // falls through to the set-aside branch below; if reading is unavailable as well, the log
        // shows both reasons.
        attempt = TryOpenReadOnly(file_);
        if (attempt.outcome == OpenOutcome::Opened) {
            Log::AlertF(LogLevel::Error,
                        "Preference store \"{}\" cannot be written ({}): the game plays from it "
                        "read-only and saves nothing",
                        file_.string(), writeFailure);
            readOnly_ = true;
            database_ = std::move(attempt.database);
            values_ = std::move(attempt.values);
            return;
        }
        if (attempt.outcome == OpenOutcome::Unavailable) {
            attempt.reason = writeFailure + "; for reading: " + attempt.reason;
        }
    }
    if (attempt.outcome == OpenOutcome::Unavailable) {
        Log::ErrorF(
            "Preference store \"{}\" could not be opened ({}): values are kept in memory only",
            file_.string(), attempt.reason);
        return;
    }
    if (attempt.outcome == OpenOutcome::Damaged) {
        // The damaged file's connection closes before the file moves.
        attempt.database.reset();
        std::string moveError;
        // Stays set even when the new store cannot be created afterwards, so RecoveredFromDamage()
        // can be true while IsPersistent() is false.
        damagedFileKeptAs_ = SetAsideDamagedFile(file_, moveError);
        if (!damagedFileKeptAs_) {
            Log::ErrorF(
                "Preference store \"{}\" is damaged ({}) and could not be set aside ({}): values "
                "are kept in memory only",
                file_.string(), attempt.reason, moveError);
            return;
        }
        Log::ErrorF(
            "Preference store \"{}\" is damaged ({}): kept it as \"{}\" and started an "
            "empty store",
            file_.string(), attempt.reason, damagedFileKeptAs_->string());
        attempt = TryOpen(file_);
        // Any failure ends in memory-only mode, a second Damaged included, so setting aside
        // happens at most once per start.
        if (attempt.outcome != OpenOutcome::Opened) {
            Log::ErrorF(
                "Preference store \"{}\" could not be created ({}): values are kept in memory "
                "only",
                file_.string(), attempt.reason);
            return;
        }
    }
    database_ = std::move(attempt.database);
    values_ = std::move(attempt.values);
}

// A missing key and a key of another kind both give null: after SetInt("a", 3), Find<float>("a")
// finds nothing. The pointer refers into values_ and must not be kept past a change to that key.
template <typename T>
const T* PreferenceStore::Find(const std::string& key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
}

// Equality covers the kind as well as the value, so setting 1.0f over the int 1 is a change. Only
// the key is noted and the value is looked up at save time: setting 1, 2 and 3 between two saves
// writes just 3.
void PreferenceStore::Set(const std::string& key, PreferenceValue value) {
    const auto found = values_.find(key);
    if (found != values_.end() && found->second == value) {
        return;
    }
    values_.insert_or_assign(key, std::move(value));
    pending_.keys.insert(key);
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

void PreferenceStore::SetStringLater(const std::string& key, LaterText::Maker make) {
    // Each call makes a new shared object, and shared pointers compare by address, so Set sees a
    // change here every time.
    Set(key, std::make_shared<const LaterText>(std::move(make)));
}

void PreferenceStore::SetStringLater(const std::string& key, LaterTextPtr text) {
    Set(key, std::move(text));
}

std::string PreferenceStore::GetString(const std::string& key,
                                       const std::string& defaultValue) const {
    if (const auto* value = Find<std::string>(key)) {
        return *value;
    }
    if (const auto* later = Find<LaterTextPtr>(key)) {
        return (*later)->Text();
    }
    return defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    const auto* value = Find<int>(key);
    return value != nullptr ? *value : defaultValue;
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    const auto* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return values_.contains(key);
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) {
        keys.push_back(entry.first);
    }
    return keys;
}

// The key is noted although its entry is gone: a noted key without a value is how the batch
// carries a deletion. Deleting an absent key notes nothing.
void PreferenceStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0) {
        pending_.keys.insert(key);
    }
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    // Keys noted earlier are covered by clearAll. Later sets are noted afresh: DeleteAll followed
    // by SetInt("a", 1) leaves clearAll with the single key "a".
    pending_.keys.clear();
    pending_.clearAll = true;
}

// Callers must have checked that database_ is not null. The callbacks hold the raw database
// pointer and this, which stay valid because the destructor resets the worker before any member
// goes.
PreferenceCommitWorker& PreferenceStore::Worker() {
    if (!worker_) {
        PreferenceDatabase* database = database_.get();
        worker_ = std::make_unique<PreferenceCommitWorker>(
            [database](const PreferenceBatch& batch) {
                // Texts made later are made here, off the frame, before the transaction
                // takes the file's write lock.
                for (const auto& entry : batch.values) {
                    if (const auto* later = std::get_if<LaterTextPtr>(&entry.second)) {
                        (*later)->Text();
                    }
                }
                database->Write(batch.values, batch.changes);
            },
            commitOutcomes_,
            [this](const PreferenceCommitWorker::Outcome& outcome) { ReportCommit(outcome); },
            // The log is copied into the file after the commit is reported, off every save.
            [database] { database->CheckpointIfDue(); });
    }
    return *worker_;
}

// The failed changes are not put back into pending_; SaveInBackground finds out through
// HoldsFailedBatch that the worker still has them.
void PreferenceStore::ReportCommit(const PreferenceCommitWorker::Outcome& outcome) {
    if (!outcome.committed) {
        Log::ErrorF("Preference store \"{}\" could not be saved ({})", file_.string(),
                    outcome.error);
    }
}

bool PreferenceStore::SaveInBackground() {
    // Comes before the early returns, so failures of earlier saves are logged even when this call
    // has nothing to write.
    commitOutcomes_.Drain();
    if (database_ == nullptr) {
        Log::ErrorF("Preference store \"{}\" is not open: values are kept in memory only",
                    file_.string());
        return false;
    }
    if (readOnly_) {
        if (!readOnlySaveReported_) {
            readOnlySaveReported_ = true;
            Log::AlertF(LogLevel::Error,
                        "Preference store \"{}\" is read-only: saves are not written in this run",
                        file_.string());
        }
        // Without changes a read-only save succeeds. Nothing on this path clears pending_, so
        // after a change later saves go on returning false.
        return pending_.Empty();
    }
    const bool retryFailed = worker_ && worker_->HoldsFailedBatch();
    // With a failed batch waiting, an empty batch is still submitted, which gives the worker
    // occasion to retry. Testing worker_ first avoids creating a worker just to ask.
    if (pending_.Empty() && !retryFailed) {
        return true;
    }
    // The encode ends here: the worker gets its own copy of the changed values, so the game
    // goes on changing the store while the commit runs.
    PreferenceBatch batch;
    batch.changes = std::move(pending_);
    // Needed after the move: moving a bool only copies it, so a set clearAll would otherwise stay
    // and go out again with the next save.
    pending_.Clear();
    for (const std::string& key : batch.changes.keys) {
        const auto found = values_.find(key);
        // With keys "a" and "b" noted, "a" holding 5 and "b" deleted, the batch lists both keys
        // but only the value 5. Copying a later text shares its object and does not make the text
        // here.
        if (found != values_.end()) {
            batch.values.emplace(key, found->second);
        }
    }
    Worker().Submit(std::move(batch));
    return true;
}

void PreferenceStore::PrepareAhead(std::function<void()> work) {
    if (database_ == nullptr || readOnly_) {
        return;
    }
    // This may create the worker before any save has happened.
    Worker().SubmitAhead(std::move(work));
}

bool PreferenceStore::WaitForSaves() {
    if (database_ == nullptr) {
        return false;
    }
    // No worker means nothing was handed over, which counts as success; changes still in pending_
    // are not considered. The wait precedes the drain so that the outcomes of these commits are
    // logged before returning.
    const bool committed = !worker_ || worker_->WaitUntilIdle();
    commitOutcomes_.Drain();
    return committed;
}

bool PreferenceStore::Save() {
    // When the hand-over reports false the wait is skipped, and the result is false.
    return SaveInBackground() && WaitForSaves();
}

}  // namespace eng
