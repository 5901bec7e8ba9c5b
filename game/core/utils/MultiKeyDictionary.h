#pragma once

#include <unordered_map>

namespace kyv {

// A dictionary from T1 to an inner dictionary from T2 to T3. Indexing by a T1 key gives the
// inner dictionary, creating and storing an empty one when absent.
template <typename T1, typename T2, typename T3>
class MultiKeyDictionary : public std::unordered_map<T1, std::unordered_map<T2, T3>> {
  public:
    // True when the inner dictionary of `key1` exists and holds `key2`; creates nothing.
    bool ContainsKey(const T1& key1, const T2& key2) const {
        auto outer = this->find(key1);
        return outer != this->end() && outer->second.find(key2) != outer->second.end();
    }
};

}  // namespace kyv
