#pragma once

namespace kyv {

// Null-safe dictionary helpers for any map type with the standard map operations
// (std::map, std::unordered_map, ...). A missing dictionary is passed as a null pointer.
class DictionaryUtils {
  public:
    // No dictionary: nothing. Key absent: stored with `value`. Else the stored value grows
    // by `value`.
    template <typename Dict>
    static void SafeAddInt(Dict* dict, const typename Dict::key_type& type,
                           const typename Dict::mapped_type& value) {
        if (dict == nullptr) {
            return;
        }
        if (auto [it, added] = dict->try_emplace(type, value); !added) {
            it->second += value;
        }
    }

    // No dictionary: `defaultValue`. Else the key is first stored with `defaultValue` when
    // absent (a read stores the default), then its value is returned.
    template <typename Dict>
    static typename Dict::mapped_type SafeGetValue(Dict* dict, const typename Dict::key_type& type,
                                                   const typename Dict::mapped_type& defaultValue) {
        if (dict == nullptr) {
            return defaultValue;
        }
        return dict->try_emplace(type, defaultValue).first->second;
    }

    // No dictionary: nothing. Else adds or overwrites the key.
    template <typename Dict>
    static void SafeSet(Dict* dict, const typename Dict::key_type& type,
                        const typename Dict::mapped_type& value) {
        if (dict != nullptr) {
            dict->insert_or_assign(type, value);
        }
    }

    // The same on a dictionary that is certainly there.
    template <typename Dict>
    static void SafeAddInt(Dict& dict, const typename Dict::key_type& type,
                           const typename Dict::mapped_type& value) {
        SafeAddInt(&dict, type, value);
    }
    template <typename Dict>
    static typename Dict::mapped_type SafeGetValue(Dict& dict, const typename Dict::key_type& type,
                                                   const typename Dict::mapped_type& defaultValue) {
        return SafeGetValue(&dict, type, defaultValue);
    }
    template <typename Dict>
    static void SafeSet(Dict& dict, const typename Dict::key_type& type,
                        const typename Dict::mapped_type& value) {
        SafeSet(&dict, type, value);
    }
};

}  // namespace kyv
