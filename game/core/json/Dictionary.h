/*
 * Stores entries in a vector, which gives the iteration order, and maps each key to its vector
 * position for hashed look-ups. The two must agree at all times: emplace records the position it
 * is about to fill, and erase renumbers what moved. Insertion, operator[] and the list constructor
 * all go through emplace. Because entries live in a vector, adding or erasing can invalidate
 * iterators and references obtained earlier.
 */
#pragma once

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kyv::json {

// A string-keyed dictionary that keeps insertion order, as saved dictionaries are written
// and read back in the order their entries were added. It offers the usual map operations
// (find, emplace, operator[], erase, count) with hashed look-ups. Keys must not be changed
// through iterators.
template <typename Value>
class Dictionary {
  public:
    using key_type = std::string;
    using mapped_type = Value;
    using value_type = std::pair<std::string, Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    Dictionary() = default;
    // With a repeated key the first entry wins, as emplace does not overwrite: {"a", 1}, {"a", 2}
    // leaves a at 1.
    Dictionary(std::initializer_list<value_type> entries) {
        for (const value_type& entry : entries) {
            emplace(entry.first, entry.second);
        }
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        index_.clear();
    }

    iterator find(const std::string& key) {
        const auto found = index_.find(key);
        return found == index_.end() ? entries_.end() : entries_.begin() + found->second;
    }
    const_iterator find(const std::string& key) const {
        const auto found = index_.find(key);
        return found == index_.end() ? entries_.end() : entries_.begin() + found->second;
    }
    std::size_t count(const std::string& key) const { return index_.count(key); }
    bool contains(const std::string& key) const { return index_.count(key) != 0; }

    // Adds the entry at the end unless the key is there; returns the entry and whether it
    // was added.
    template <typename... Args>
    std::pair<iterator, bool> emplace(const std::string& key, Args&&... args) {
        const auto found = index_.find(key);
        if (found != index_.end()) {
            return {entries_.begin() + found->second, false};
        }
        // The size before the append is the position the new entry will get.
        index_.emplace(key, entries_.size());
        // Piecewise construction builds the value in place from the remaining arguments; with
        // none, as from operator[], the value is value-initialised, so an int starts at 0.
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                              std::forward_as_tuple(std::forward<Args>(args)...));
        return {entries_.end() - 1, true};
    }
    std::pair<iterator, bool> insert(const value_type& entry) {
        return emplace(entry.first, entry.second);
    }

    // Adds a default value for a missing key, so use find or at for a look-up that must not change
    // the dictionary. The reference may dangle once another entry is added.
    Value& operator[](const std::string& key) { return emplace(key).first->second; }
    Value& at(const std::string& key) {
        const auto found = find(key);
        if (found == end()) {
            throw std::out_of_range("no entry " + key);
        }
        return found->second;
    }
    const Value& at(const std::string& key) const {
        const auto found = find(key);
        if (found == end()) {
            throw std::out_of_range("no entry " + key);
        }
        return found->second;
    }

    // Removes the entry; later entries keep their order.
    std::size_t erase(const std::string& key) {
        const auto found = index_.find(key);
        if (found == index_.end()) {
            return 0;
        }
        const std::size_t position = found->second;
        index_.erase(found);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
        // Every entry behind the gap moved down by one, so its stored position is rewritten.
        // Erasing a from a, b, c turns b from 1 to 0 and c from 2 to 1. The cost grows with the
        // number of entries behind the erased one.
        for (std::size_t i = position; i < entries_.size(); ++i) {
            index_[entries_[i].first] = i;
        }
        return 1;
    }
    iterator erase(const_iterator position) {
        const std::size_t offset = static_cast<std::size_t>(position - entries_.begin());
        erase(std::string(position->first));
        // The same offset now holds the entry that followed, or is end() when the last one was
        // erased, so a loop can erase and continue from the result.
        return entries_.begin() + static_cast<std::ptrdiff_t>(offset);
    }

    // Order counts: the same pairs added in a different order compare unequal.
    bool operator==(const Dictionary& other) const { return entries_ == other.entries_; }

  private:
    std::vector<value_type> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace kyv::json
