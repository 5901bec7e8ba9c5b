#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/store/PreferenceCommitWorker.h"
#include "engine/store/PreferenceValue.h"

namespace eng {

class PreferenceDatabase;

// The engine's key-value preference store over one SQLite file. Values are kept by kind
// (string, int, float): reading a key as another kind than it was set with gives the
// default. Changes live in memory until a save, which writes them in one transaction, so
// the file always holds exactly the last completed save. A save either waits for its
// commit (Save) or hands the changes to the store's commit worker and returns at once
// (SaveInBackground); the worker commits them in order, so a crash at any moment leaves the
// file at one of the saves handed over. A file whose contents are damaged is kept aside
// under a new name and replaced by an empty store. A file that is sound but cannot be
// written (permissions, a read-only folder or file system, busy) is left alone and read
// without writing: saves then write nothing, and the first says so. When no file can be
// used, the store still works in memory and each save reports the failure.
// Main thread only. Destroying the store commits the saves already handed over and closes
// the file; changes made since the last save are not written.
class PreferenceStore {
  public:
    // Opens or creates the file, creating its parent folders.
    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    void SetString(const std::string& key, const std::string& value);
    // Sets a string that `make` makes later: on the commit worker when the next save hands
    // it over, or here when it is read first. `make` must own what it reads (a copy taken
    // now), since it may run on the worker while the game goes on; it may throw, which
    // fails that commit and keeps its changes for the next save. The value counts as
    // changed even when it turns out the same.
    void SetStringLater(const std::string& key, LaterText::Maker make);
    // As above with a text already held elsewhere: setting the text the key holds already
    // changes nothing.
    void SetStringLater(const std::string& key, LaterTextPtr text);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetFloat(const std::string& key, float value);
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;

    bool HasKey(const std::string& key) const;
    // Every key held, in no particular order.
    std::vector<std::string> Keys() const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes every change since the last save in one transaction and waits for it. Returns
    // whether the file now holds the store's values; a failure is logged and the changes
    // stay pending for the next save. Skips writing when nothing changed.
    bool Save();
    // Copies the changes since the last save into one batch for the commit worker and
    // returns without waiting for the disk. Returns false (logged) only when no file backs
    // the store. A failed commit is logged at a later save or wait, and its changes go
    // with the next save.
    bool SaveInBackground();
    // Waits until every save handed over is committed or has failed. True when the file
    // holds all of them.
    bool WaitForSaves();
    // Runs `work` on the commit worker as soon as it is free, ahead of the next save: making
    // a part of what that save will hold while the game goes on. `work` must own what it
    // reads; a failure it throws is dropped. Nothing runs when no file is written (the parts
    // are then made by whoever needs them).
    void PrepareAhead(std::function<void()> work);

    const std::filesystem::path& FilePath() const { return file_; }
    // Whether a file backs the store (false when it could not be opened or replaced).
    bool IsPersistent() const { return database_ != nullptr; }
    // Whether the file was read but cannot be written: Save() writes nothing.
    bool IsReadOnly() const { return readOnly_; }
    // Whether the file found at start was damaged and set aside; DamagedFileKeptAs() then
    // names where it went.
    bool RecoveredFromDamage() const { return damagedFileKeptAs_.has_value(); }
    const std::optional<std::filesystem::path>& DamagedFileKeptAs() const {
        return damagedFileKeptAs_;
    }

  private:
    void Open();
    PreferenceCommitWorker& Worker();
    void ReportCommit(const PreferenceCommitWorker::Outcome& outcome);
    void Set(const std::string& key, PreferenceValue value);
    template <typename T>
    const T* Find(const std::string& key) const;

    std::filesystem::path file_;
    std::unique_ptr<PreferenceDatabase> database_;
    PreferenceMap values_;
    PendingChanges pending_;
    std::optional<std::filesystem::path> damagedFileKeptAs_;
    bool readOnly_ = false;
    bool readOnlySaveReported_ = false;
    // Commit outcomes posted by the worker, reported on the main thread.
    MainThreadDispatcher commitOutcomes_;
    // Made at the first save; stops before the database closes.
    std::unique_ptr<PreferenceCommitWorker> worker_;
};

}  // namespace eng
