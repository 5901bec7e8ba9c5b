#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "game/persistence/services/IJsonService.h"
#include "game/persistence/services/StoredEntryState.h"

namespace KYV {

// A stored object read back: the object, or why there is none.
template <typename T>
struct StoredObject {
    std::optional<T> value;
    // Unreadable when the stored entry or its JSON could not be read; `error` then says why.
    StoredEntryState state = StoredEntryState::Absent;
    std::string error;
};

// The key-value data service that all game code saves through: numbers, strings and whole
// objects (as JSON text of the JSON service it was constructed with). Missing values read
// as the caller's default.
class IDataService {
  public:
    explicit IDataService(const IJsonService& json) : jsonService(json) {}
    virtual ~IDataService() = default;
    IDataService(const IDataService&) = delete;
    IDataService& operator=(const IDataService&) = delete;

    virtual void SetInt(const std::string& key, int value) = 0;
    // Stored as the int 1 or 0.
    void SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // Stored as the object's JSON text.
    template <typename T>
    void SetObject(const std::string& key, const T& value) {
        SetString(key, jsonService.ToJson(value));
    }
    // As SetString for a text that `makeText` makes later, off the frame where the service
    // can (the store's commit worker makes it when the next save hands it over), else now.
    // `makeText` must own everything it reads.
    virtual void SetStringLater(const std::string& key, std::function<std::string()> makeText) {
        SetString(key, makeText());
    }
    // Runs `work` off the frame ahead of the next save where the service can (on the store's
    // commit worker), to make a part of what a later SetStringLater's text needs while the
    // frame goes on; elsewhere nothing runs and the text's maker makes the part itself.
    // `work` must own what it reads; what it throws is dropped.
    virtual void PrepareAhead(std::function<void()> work) { (void)work; }
    // Stored as the JSON text of `snapshot`, a copy of the object as it is now: the game may
    // change the object at once, the save keeps this moment's state. Only the copy is made
    // on the frame; its JSON text is made with the stored entry. The JSON service outlives
    // the stored entries' making (the services wait for their saves before they end).
    template <typename T>
    void SetObjectLater(const std::string& key, T snapshot) {
        SetStringLater(key, [json = &jsonService, value = std::move(snapshot)] {
            return json->ToJson(value);
        });
    }

    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    // Reads the int with -1 as default: -1 gives `defaultValue`, else value != 0.
    bool GetBool(const std::string& key, bool defaultValue) {
        const int value = GetInt(key, -1);
        return value == -1 ? defaultValue : value != 0;
    }
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    // The stored object, or `defaultValue` when it is absent, empty, null or unreadable.
    template <typename T>
    T GetObject(const std::string& key, T defaultValue) {
        StoredObject<T> stored = ReadObject<T>(key);
        return stored.value ? std::move(*stored.value) : std::move(defaultValue);
    }
    // As GetObject, telling apart an absent object from one stored but unreadable, so that
    // a damaged save can be kept aside instead of being replaced unnoticed.
    template <typename T>
    StoredObject<T> ReadObject(const std::string& key) {
        StoredObject<T> stored;
        stored.state = GetEntryState(key);
        if (stored.state == StoredEntryState::Unreadable) {
            stored.error = "the stored entry fails its check";
            return stored;
        }
        const std::string text = GetString(key, "");
        if (text.empty()) {
            stored.state = StoredEntryState::Absent;
            return stored;
        }
        kyv::json::ReadOutcome<T> outcome = jsonService.TryFromJson<T>(text);
        if (outcome.Failed()) {
            stored.state = StoredEntryState::Unreadable;
            stored.error = std::move(outcome.error);
            return stored;
        }
        stored.state = outcome.value ? StoredEntryState::Readable : StoredEntryState::Absent;
        stored.value = std::move(outcome.value);
        return stored;
    }

    // Flushes the preference store to disk: the changes are committed in order on the
    // store's worker, so this returns before the disk is reached.
    virtual void Save() = 0;
    // Does nothing and never calls back.
    virtual void Load(std::function<void(bool)> callback) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    // Removes the entry; nothing when there is none. Written by the next save.
    virtual void DeleteKey(const std::string& key) = 0;

    // What is stored under the key.
    virtual StoredEntryState GetEntryState(const std::string& key) = 0;
    // Copies the stored entry under `key`, exactly as stored, to `copyKey`. Returns false
    // when there is nothing to copy.
    virtual bool CopyEntry(const std::string& key, const std::string& copyKey) = 0;
    // Removes every entry of the store (written by the next save). Returns false, removing
    // nothing, when this service cannot empty its store.
    virtual bool DeleteAll() { return false; }

  protected:
    const IJsonService& jsonService;
};

}  // namespace KYV
