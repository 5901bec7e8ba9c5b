#pragma once

namespace KYV {

// What a data service holds under a key.
enum class StoredEntryState {
    // Nothing is stored (or only text that reads as missing, such as empty text).
    Absent,
    // A value that reads back.
    Readable,
    // Something is stored that cannot be read back: a secure entry that fails its check or
    // cannot be decrypted.
    Unreadable,
};

}  // namespace KYV
