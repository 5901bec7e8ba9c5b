/*
 * Checks the encrypted preference store, from its cipher primitives up to whole launches over a
 * database file. The shared fixture shows the same data from two sides: a test writes through
 * prefs(), then reads, replaces or compares the sealed text underneath through store() and
 * EntryName. A value is joined with its digest, encrypted and kept under a hashed name, and it
 * reads back only when both layers agree. The key check tests build their own services and end one
 * set before opening the next, because the check judges what an earlier launch left. Changes reach
 * the file through Save, so a test saves before it reads the file or reopens it.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/store/SqliteConnection.h"
#include "game/persistence/secure/SecureCrypto.h"
#include "game/persistence/secure/SecurityPrefs.h"
#include "tests/game/persistence/PersistenceTestSupport.h"

namespace KYV::test {
namespace {

// Writes two digits per byte, high half first: 0x4f gives '4' from the shift and 'f' from the
// mask. The digits are lowercase because the results are compared with lowercase literals.
std::string Hex(const std::uint8_t* bytes, std::size_t size) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        text.push_back(kHex[bytes[i] >> 4]);
        text.push_back(kHex[bytes[i] & 15]);
    }
    return text;
}

class SecurityPrefsTest : public testing::Test {
  protected:
    // prefs() and store() ask the fixture on each call instead of keeping a reference, so calls
    // made after Reopen() go to the services the fixture holds then.
    SecurityPrefs& prefs() { return fixture.services().Secure(); }
    eng::PreferenceStore& store() { return fixture.services().Store(); }
    // Reads the sealed text below the encrypting layer. Empty text stands for no entry, which is
    // how the tests see that a record is gone.
    std::string RawEntry(const std::string& key) {
        return store().GetString(prefs().EntryName(key), "");
    }

    ServicesFixture fixture;
};

TEST(SecureCryptoTest, PrimitivesMatchTheirPublishedVectors) {
    // An array of four characters, not a string literal, which would add its terminating zero to
    // the salt and change the derived key.
    const std::uint8_t salt[] = {'s', 'a', 'l', 't'};
    // Two rounds make the result depend on the iteration loop, and 20 bytes are exactly one SHA-1
    // output.
    const crypto::Bytes derived = crypto::Pbkdf2HmacSha1("password", salt, 2, 20);
    EXPECT_EQ(Hex(derived.data(), derived.size()), "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957");
    EXPECT_EQ(crypto::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Sixteen bytes are five groups of three and one byte over, so the encoded text has 24
    // characters and ends in two padding signs.
    const std::string text = "any carnal pleas";
    const crypto::Bytes bytes(text.begin(), text.end());
    EXPECT_EQ(crypto::Base64Encode(bytes), "YW55IGNhcm5hbCBwbGVhcw==");
    // A line break inside the encoded text is skipped and does not count towards a group of four.
    EXPECT_EQ(crypto::Base64Decode("YW55IGNh\r\ncm5hbCBwbGVhcw==").value(), bytes);
    // In order: 23 characters, so one padding sign is absent; a character outside the alphabet;
    // three padding signs, which leave six bits for the last group, less than a byte; and data
    // after padding.
    for (const char* bad : {"YW55IGNhcm5hbCBwbGVhcw=", "YW55*GNhcm5hbCBwbGVhcw==",
                            "YW55IGNhcm5hbCBwbGVhc===", "YQ=a"}) {
        EXPECT_FALSE(crypto::Base64Decode(bad).has_value()) << bad;
    }
    // Every length of the last group, padded or not (RFC 4648's vectors).
    const std::pair<std::string, std::string> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : vectors) {
        const crypto::Bytes plainBytes(plain.begin(), plain.end());
        EXPECT_EQ(crypto::Base64Encode(plainBytes), encoded) << plain;
        // Empty text must decode to a value of zero bytes, not to nullopt, which is kept for
        // malformed input.
        EXPECT_EQ(crypto::Base64Decode(encoded).value(), plainBytes) << plain;
    }
}

TEST_F(SecurityPrefsTest, StoresTheEncryptedTextFollowedByItsDigestUnderAHashedName) {
    prefs().SetString("greeting", "abc");
    const std::string name = prefs().EntryName("greeting");
    EXPECT_EQ(name.size(), 32u);
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), std::string::npos);
    // The key itself must not show up as a name in the plain store.
    EXPECT_FALSE(store().HasKey("greeting"));
    // Three characters of text are followed by 32 of digest. The digest has a fixed length, so the
    // two can be told apart from the end without a separator.
    EXPECT_EQ(prefs().Decrypt(RawEntry("greeting")).value(), "abc900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(prefs().GetString("greeting", "none"), "abc");
    EXPECT_TRUE(prefs().HasKey("greeting"));
}

// Decrypting with another implementation catches what a round trip cannot: an Encrypt and a
// Decrypt that are wrong in the same way. It pins the format to AES-256-CBC with standard padding,
// in Base64.
TEST_F(SecurityPrefsTest, AStoredEntryDecryptsWithTheOpensslCommandLine) {
    const char* openssl = "/usr/bin/openssl";
    if (access(openssl, X_OK) != 0) {
        GTEST_SKIP() << "no openssl command line";
    }
    prefs().SetString("PlayerData", R"({"level":3})");
    const std::filesystem::path input = fixture.Folder() / "entry.b64";
    const std::filesystem::path output = fixture.Folder() / "entry.txt";
    {
        // The block closes the stream, so the text has left its buffer before the child process
        // opens the file.
        std::ofstream out(input);
        out << RawEntry("PlayerData") << "\n";
    }
    const std::string key = Hex(prefs().CipherKey().data(), prefs().CipherKey().size());
    const std::string iv = Hex(prefs().CipherIv().data(), prefs().CipherIv().size());
    // Both paths are named strings, as are the key and the vector, because argv keeps only their
    // c_str() pointers and these must last until execv.
    const std::string inPath = input.string();
    const std::string outPath = output.string();
    // -K and -iv take the raw key and vector in hexadecimal, so openssl derives nothing from a
    // password. -A reads the Base64 as one line however long it is. The closing null ends the list
    // for execv.
    const char* argv[] = {openssl, "enc",          "-d",        "-aes-256-cbc",  "-base64",
                          "-A",    "-K",           key.c_str(), "-iv",           iv.c_str(),
                          "-in",   inPath.c_str(), "-out",      outPath.c_str(), nullptr};
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        execv(openssl, const_cast<char* const*>(argv));
        // Reached only when execv failed. _exit leaves without running the exit handlers or
        // flushing the buffers copied from the parent, and 127 fails the status check below.
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code has a meaning only when the child ended by itself, not by a signal, so
    // WIFEXITED is asked first.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    std::ifstream in(output, std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::string plain((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(plain, std::string(R"({"level":3})") + SecurityPrefs::MakeHash(R"({"level":3})"));
}

// Damage of each kind must give the caller's default, whatever type is asked for, and be reported
// as Unreadable, which differs from an entry that is absent.
TEST_F(SecurityPrefsTest, ADamagedOrForeignEntryReadsAsTheDefault) {
    // These 49 characters and the 32 of the digest make 81 bytes, padded to 96: six cipher blocks,
    // or 128 Base64 characters without a padding sign.
    prefs().SetString("key", "a value long enough to span several cipher blocks");
    const std::string name = prefs().EntryName("key");
    const std::string good = RawEntry("key");
    std::string oneCharacter = good;
    // Character 64 of 128 belongs to byte 48, the start of the fourth block. In CBC mode this
    // garbles that block and alters the next one but leaves the final padding whole, so decryption
    // succeeds and the digest has to catch the change. Choosing between 'A' and 'B' makes sure
    // that the character really changes.
    oneCharacter[good.size() / 2] = oneCharacter[good.size() / 2] == 'A' ? 'B' : 'A';
    std::string lastBlock = good;
    // Character 124 opens the last group of four, which lies in the last block. That block holds
    // one digest character and 15 bytes of padding, so here the padding is what gets garbled.
    lastBlock[good.size() - 4] = lastBlock[good.size() - 4] == 'A' ? 'B' : 'A';

    // Only the cipher password differs, so the entry made below is well formed under its own key
    // and can fail only for being read with another one.
    SecurityPrefs foreign(store(), [] {
        SecureStoreSettings other = TestSecureSettings();
        other.cipherPassword = "00000000000000000000000000000000";
        return other;
    }());
    const std::string foreignEntry = foreign.Encrypt("abc" + SecurityPrefs::MakeHash("abc"));

    // The cases stop the reader at different steps. Dropping 8 of 128 characters leaves valid
    // Base64 of 90 bytes, not a whole number of 16-byte blocks; "short" decrypts but has fewer
    // characters than a digest; the text with the digest of "abd" has the right shape and fails
    // only the comparison.
    const std::pair<const char*, std::string> cases[] = {
        {"one character changed", oneCharacter},
        {"last block changed", lastBlock},
        {"not Base64", "not base64 at all!"},
        {"cut short", good.substr(0, good.size() - 8)},
        {"shorter than a digest", prefs().Encrypt("short")},
        {"digest of other text", prefs().Encrypt("abc" + SecurityPrefs::MakeHash("abd"))},
        {"other settings", foreignEntry},
    };
    for (const auto& [what, stored] : cases) {
        SCOPED_TRACE(what);
        // The text is replaced through the plain store, under the name the encrypting layer looks
        // up, so no digest is made for it.
        store().SetString(name, stored);
        EXPECT_EQ(prefs().GetString("key", "default"), "default");
        EXPECT_EQ(prefs().GetInt("key", 7), 7);
        EXPECT_FALSE(prefs().HasKey("key"));
        EXPECT_EQ(prefs().GetEntryState("key"), StoredEntryState::Unreadable);
    }
    store().SetString(name, good);
    // The state follows what is stored now: with the good text back in place, the earlier failures
    // leave no trace.
    EXPECT_EQ(prefs().GetEntryState("key"), StoredEntryState::Readable);
}

TEST_F(SecurityPrefsTest, NumbersAreStoredAsInvariantText) {
    prefs().SetInt("int", -12);
    // Far above 2^53, where a double can no longer hold each integer: near this value doubles lie
    // 128 apart, so a detour through one would lose the last digits.
    prefs().SetLong("long", 638'500'000'000'000'123);
    prefs().SetFloat("float", 0.1f);
    prefs().SetString("text", "twelve");
    EXPECT_EQ(prefs().GetInt("int", 0), -12);
    EXPECT_EQ(prefs().GetLong("long", 0), 638'500'000'000'000'123);
    EXPECT_EQ(prefs().GetFloat("float", 0), 0.1f);
    // The shortest text that reads back as the same float. Widening to double first would give
    // 0.10000000149011612.
    EXPECT_EQ(prefs().GetString("float", ""), "0.1");
    EXPECT_EQ(prefs().GetInt("text", 5), 5);
    EXPECT_EQ(prefs().GetFloat("text", 2.5f), 2.5f);
    // The stored "0.1" is no integer as a whole, so the default comes back and not the 0 before
    // the point.
    EXPECT_EQ(prefs().GetInt("float", 3), 3);
    EXPECT_EQ(prefs().GetInt("missing", 4), 4);

    // Values without digits are stored under their invariant names and read back.
    for (const auto& [value, text] :
         {std::pair{std::numeric_limits<float>::infinity(), "Infinity"},
          std::pair{-std::numeric_limits<float>::infinity(), "-Infinity"},
          std::pair{std::numeric_limits<float>::quiet_NaN(), "NaN"}}) {
        prefs().SetFloat("special", value);
        EXPECT_EQ(prefs().GetString("special", ""), text);
        const float read = prefs().GetFloat("special", 0);
        // NaN is unequal even to itself, so it has to be recognised by isnan instead of compared.
        EXPECT_TRUE(std::isnan(value) ? std::isnan(read) : read == value) << text;
    }

    // A locale with a decimal comma (when installed) changes nothing.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // Systems spell locale names differently, and the first one installed is taken. With none
    // installed the checks still run, under the locale already set.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            break;
        }
    }
    prefs().SetFloat("float", 2.5f);
    const float read = prefs().GetFloat("float", 0);
    const std::string text = prefs().GetString("float", "");
    // The locale belongs to the whole process, so it is put back before the checks. The earlier
    // name was copied into a string because a later setlocale call may overwrite the buffer it
    // came from.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(read, 2.5f);
    EXPECT_EQ(text, "2.5");
}

TEST_F(SecurityPrefsTest, EmptyTextReadsAsMissingAndKeysAreCaseSensitive) {
    prefs().SetString("empty", "");
    EXPECT_FALSE(prefs().HasKey("empty"));
    EXPECT_EQ(prefs().GetString("empty", "default"), "default");
    // Empty text counts as no entry, not as damage, although it was written on purpose.
    EXPECT_EQ(prefs().GetEntryState("empty"), StoredEntryState::Absent);

    prefs().SetString("Key", "upper");
    prefs().SetString("key", "lower");
    // Names are made from the key exactly as spelled. If case were folded, "lower" would have
    // replaced "upper", and deleting one key would take both.
    EXPECT_NE(prefs().EntryName("Key"), prefs().EntryName("key"));
    EXPECT_EQ(prefs().GetString("Key", ""), "upper");
    EXPECT_EQ(prefs().GetString("key", ""), "lower");
    prefs().DeleteKey("Key");
    EXPECT_FALSE(prefs().HasKey("Key"));
    EXPECT_TRUE(prefs().HasKey("key"));
}

TEST_F(SecurityPrefsTest, EntriesSurviveASaveAndANewLaunch) {
    prefs().SetString("kept", "value");
    prefs().SetString("lost", "value");
    ASSERT_TRUE(prefs().Save());
    // Deleted after the last save, so the deletion is only in memory. Reopening reads the file,
    // where the entry still is.
    prefs().DeleteKey("lost");
    fixture.Reopen();
    EXPECT_EQ(prefs().GetString("kept", ""), "value");
    EXPECT_EQ(prefs().GetString("lost", ""), "value");
    prefs().DeleteAll();
    EXPECT_FALSE(prefs().HasKey("kept"));
}

// Writing a key the text it holds changes nothing in the store (its sealed form is kept);
// once its entry went, by a deletion or an emptied store, the same text is written again.
TEST_F(SecurityPrefsTest, AnUnchangedTextIsNotWrittenAgainUntilItsEntryGoes) {
    const std::string name = prefs().EntryName("record");
    // Reads the row over a connection of its own, so it sees the file and not the store's memory,
    // once pending saves are done. EXPECT is used because ASSERT returns without a value, which a
    // lambda returning a string does not allow.
    auto inFile = [this, &name] {
        EXPECT_TRUE(store().WaitForSaves());
        eng::SqliteConnection reader(fixture.StoreFile());
        eng::SqliteStatement row = reader.Prepare("SELECT value FROM preferences WHERE key = ?1");
        row.BindText(1, name);
        return row.Step() ? row.ColumnText(0) : std::string("<none>");
    };
    prefs().SetString("record", "value");
    ASSERT_TRUE(prefs().Save());
    const std::string sealed = inFile();
    EXPECT_EQ(sealed, RawEntry("record"));
    {
        // Marks the row behind the open store's back. If the next save wrote the unchanged text,
        // the marker would be replaced. The block ends the statement and then the connection
        // before the store saves again.
        eng::SqliteConnection writer(fixture.StoreFile());
        eng::SqliteStatement change =
            writer.Prepare("UPDATE preferences SET value = 'elsewhere' WHERE key = ?1");
        change.BindText(1, name);
        change.Step();
    }
    prefs().SetString("record", "value");
    ASSERT_TRUE(prefs().Save());
    EXPECT_EQ(inFile(), "elsewhere");

    // Deleting and writing the same text before one save must still write it. If the layer went on
    // taking the text for present, the second call would do nothing and the save would lose the
    // record.
    prefs().DeleteKey("record");
    prefs().SetString("record", "value");
    ASSERT_TRUE(prefs().Save());
    // Equality with the first sealed form holds because key and vector are fixed: the same text
    // encrypts to the same bytes.
    EXPECT_EQ(inFile(), sealed);
    prefs().DeleteAll();
    prefs().SetString("record", "value");
    ASSERT_TRUE(prefs().Save());
    EXPECT_EQ(inFile(), sealed);
    prefs().SetString("record", "other");
    ASSERT_TRUE(prefs().Save());
    EXPECT_NE(inFile(), sealed);
    fixture.Reopen();
    EXPECT_EQ(prefs().GetString("record", ""), "other");
}

TEST(SecurityPrefsSettingsTest, WithoutSettingsNothingIsWrittenOrFound) {
    // Declared before the fixture, so that messages logged while the services are built are
    // captured too.
    eng::LogCapture log;
    ServicesFixture fixture(std::nullopt);
    SecurityPrefs& prefs = fixture.services().Secure();
    prefs.SetString("a", "1");
    prefs.SetInt("b", 2);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetInt("b", 9), 9);
    // Two writes and two reads leave one message between them, so a game running without settings
    // does not fill the log.
    EXPECT_EQ(log.Count("Secure store unavailable: its settings are missing, nothing is saved"), 1);
    // Absent settings are a state of their own: the store is neither mismatched nor read-only,
    // though it drops what it is given.
    EXPECT_EQ(prefs.GetKeyCheck(), SecurityPrefs::KeyCheck::Fresh);
    EXPECT_FALSE(prefs.IsReadOnly());
}

TEST(SecurityPrefsSettingsTest, SettingsAreReadAndCheckedWithoutLoggingTheirValues) {
    std::map<std::string, std::string> values = {
        {"secureStoreKeyNamePassword", "0123456789abcdef0123456789abcdef"},
        {"secureStorePassword", "fedcba9876543210fedcba9876543210"},
        {"secureStoreSalt", "0102030405060708"}};
    // The map is captured by reference, so each edit below is seen by the next FromValues call. A
    // name that is not in the map gives nullopt.
    const auto lookup = [&values](std::string_view name) -> std::optional<std::string> {
        const auto found = values.find(std::string(name));
        return found == values.end() ? std::nullopt : std::optional(found->second);
    };
    const auto settings = SecureStoreSettings::FromValues(lookup);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->salt, (TestSecureSettings().salt));
    EXPECT_EQ(settings->keyNamePassword, TestSecureSettings().keyNamePassword);
    EXPECT_EQ(settings->cipherPassword, TestSecureSettings().cipherPassword);

    eng::LogCapture log;
    // The same digits in capitals are refused, not converted.
    values["secureStorePassword"] = "FEDCBA9876543210FEDCBA9876543210";
    EXPECT_FALSE(SecureStoreSettings::FromValues(lookup));
    // The password is made valid again, so the next refusals can come only from the salt.
    values["secureStorePassword"] = "fedcba9876543210fedcba9876543210";
    values.erase("secureStoreSalt");
    EXPECT_FALSE(SecureStoreSettings::FromValues(lookup));
    // Fourteen valid digits, so the length alone is wrong.
    values["secureStoreSalt"] = "01020304050607";
    EXPECT_FALSE(SecureStoreSettings::FromValues(lookup));
    // Comparing the whole list shows that each of the three refusals logs one line, with the name
    // of the setting and without its value.
    EXPECT_EQ(log.Messages(eng::LogLevel::Error),
              (std::vector<std::string>{
                  "Secure store setting secureStorePassword is missing or is not 32 lowercase "
                  "hexadecimal digits",
                  "Secure store setting secureStoreSalt is missing or is not 16 lowercase "
                  "hexadecimal digits",
                  "Secure store setting secureStoreSalt is missing or is not 16 lowercase "
                  "hexadecimal digits"}));
}

// Changes one character in the middle of a sealed entry, staying inside the Base64 alphabet so
// that the text still decodes and fails later. The key must have an entry, since the position
// comes from its length. The change stays in memory until the store is saved.
void DamageEntry(DataServices& services, const std::string& key) {
    const std::string name = services.Secure().EntryName(key);
    std::string stored = services.Store().GetString(name);
    stored[stored.size() / 2] = stored[stored.size() / 2] == 'Q' ? 'R' : 'Q';
    services.Store().SetString(name, stored);
}

// The check entry tells a store written with another key from a store with damaged entries,
// for stores written with it and for stores written before it existed.
TEST(SecurityPrefsKeyCheckTest, TheCheckEntryTellsAWrongKeyFromDamagedEntries) {
    using KeyCheck = SecurityPrefs::KeyCheck;
    // One store to prepare and the outcome expected at its next launch. otherNames has an effect
    // only together with otherKey.
    struct Case {
        const char* name;
        bool removeCheckEntry;
        std::vector<std::string> damaged;
        bool otherKey;
        KeyCheck expected;
        // Opened with another key name password rather than another cipher password.
        bool otherNames = false;
    };
    // A readable check entry settles it: Confirmed, even with "a" damaged. Without one, a single
    // readable entry is enough for Unmarked, so damaging "a" leaves "b" to prove the key. With "a"
    // and "b" both damaged nothing proves it, and the right key gets the same Mismatch as a wrong
    // one.
    const std::vector<Case> cases = {
        {"written with the check entry", false, {}, false, KeyCheck::Confirmed},
        {"one entry damaged", false, {"a"}, false, KeyCheck::Confirmed},
        {"written before the check entry", true, {}, false, KeyCheck::Unmarked},
        {"before the check entry, one entry damaged", true, {"a"}, false, KeyCheck::Unmarked},
        {"before the check entry, nothing reads back", true, {"a", "b"}, false, KeyCheck::Mismatch},
        {"check entry damaged", false, {SecurityPrefs::kKeyCheckKey}, false, KeyCheck::Unmarked},
        {"check entry and every entry damaged",
         false,
         {SecurityPrefs::kKeyCheckKey, "a", "b"},
         false,
         KeyCheck::Mismatch},
        {"another key", false, {}, true, KeyCheck::Mismatch},
        {"another key, before the check entry", true, {}, true, KeyCheck::Mismatch},
        {"another key name password", false, {}, true, KeyCheck::Mismatch, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        eng::test::TempFolder folder;
        const std::filesystem::path file = folder / "preferences.sqlite";
        {
            DataServices services(file, TestSecureSettings());
            EXPECT_EQ(services.Secure().GetKeyCheck(), KeyCheck::Fresh);
            services.Secure().SetString("a", "first");
            services.Secure().SetString("b", "second");
            // An unsealed entry in the same table. It must not make the check fail, and it must
            // survive a mismatch like the others.
            services.Store().SetInt("plain", 3);
            ASSERT_TRUE(services.Secure().Save());
            if (test.removeCheckEntry) {
                // The entry is removed through the plain store because the encrypting layer
                // refuses its reserved key, and after Secure().Save(), which writes it.
                services.Store().DeleteKey(
                    services.Secure().EntryName(SecurityPrefs::kKeyCheckKey));
            }
            for (const std::string& key : test.damaged) {
                DamageEntry(services, key);
            }
            // Saved through the plain store on purpose: Secure().Save() would put the removed
            // check entry back.
            ASSERT_TRUE(services.Store().Save());
        }
        const std::vector<std::string> rowsBefore = FileRows(file);
        eng::LogCapture log;
        {
            DataServices services(file, !test.otherKey    ? TestSecureSettings()
                                        : test.otherNames ? OtherKeyNamePassword()
                                                          : OtherCipherPassword());
            SecurityPrefs& prefs = services.Secure();
            EXPECT_EQ(prefs.GetKeyCheck(), test.expected);
            if (test.expected == KeyCheck::Mismatch) {
                // Nothing reads, nothing is damaged, nothing is written.
                EXPECT_EQ(prefs.GetEntryState("a"), StoredEntryState::Absent);
                EXPECT_EQ(prefs.GetString("b", "none"), "none");
                prefs.SetString("b", "overwritten");
                prefs.DeleteKey("a");
                EXPECT_FALSE(prefs.CopyEntry("a", "a.copy"));
                prefs.DeleteAll();
                EXPECT_FALSE(prefs.Save());
                EXPECT_TRUE(prefs.IsReadOnly());
                // One message for the whole run, however many changes were refused. It names the
                // setting when the entries' names do not fit.
                EXPECT_EQ(log.Messages(eng::LogLevel::Error),
                          std::vector<std::string>{
                              test.otherNames
                                  ? "Secure store key check failed: the stored entries were "
                                    "named with another key name password "
                                    "(secureStoreKeyNamePassword). Nothing is read or written "
                                    "for this run; every entry is kept as it is"
                                  : "Secure store key check failed: the stored entries were "
                                    "written with another key. Nothing is read or written for "
                                    "this run; every entry is kept as it is"});
            } else {
                EXPECT_TRUE(log.Messages(eng::LogLevel::Error).empty());
                EXPECT_FALSE(prefs.IsReadOnly());
                const bool aDamaged =
                    std::find(test.damaged.begin(), test.damaged.end(), "a") != test.damaged.end();
                EXPECT_EQ(prefs.GetEntryState("a"),
                          aDamaged ? StoredEntryState::Unreadable : StoredEntryState::Readable);
                // Cases that damage "b" expect a mismatch, so in this branch it must read back
                // whole.
                EXPECT_EQ(prefs.GetString("b", "none"), "second");
                prefs.SetString("b", "changed");
                ASSERT_TRUE(prefs.Save());
            }
        }
        if (test.expected == KeyCheck::Mismatch) {
            // Compared after the services are gone, so a write made while closing would show as
            // well.
            EXPECT_EQ(FileRows(file), rowsBefore);
        } else {
            // The next launch finds the check entry, whatever the store had before.
            DataServices services(file, TestSecureSettings());
            EXPECT_EQ(services.Secure().GetKeyCheck(), KeyCheck::Confirmed);
            EXPECT_EQ(services.Secure().GetString("b", "none"), "changed");
        }
    }
}

TEST_F(SecurityPrefsTest, TheCheckEntryIsOutOfTheCallersReach) {
    ASSERT_TRUE(prefs().Save());
    const std::string key = SecurityPrefs::kKeyCheckKey;
    const std::string stored = RawEntry(key);
    ASSERT_FALSE(stored.empty());
    // The check entry is sealed like any other: a known text followed by its digest.
    EXPECT_EQ(prefs().Decrypt(stored).value(),
              std::string(SecurityPrefs::kKeyCheckText) +
                  SecurityPrefs::MakeHash(SecurityPrefs::kKeyCheckText));
    eng::LogCapture log;
    EXPECT_FALSE(prefs().HasKey(key));
    EXPECT_EQ(prefs().GetString(key, "none"), "none");
    prefs().SetString(key, "taken over");
    prefs().DeleteKey(key);
    EXPECT_FALSE(prefs().CopyEntry(key, "copy"));
    EXPECT_EQ(RawEntry(key), stored);
    // One message for each of the five refused calls: HasKey, GetString, SetString, DeleteKey and
    // CopyEntry.
    EXPECT_EQ(log.Count("Secure store key SecureStore.KeyCheck is reserved"), 5);
    // Emptying the store takes the check entry too; the next save puts it back.
    prefs().DeleteAll();
    EXPECT_TRUE(RawEntry(key).empty());
    ASSERT_TRUE(prefs().Save());
    EXPECT_EQ(RawEntry(key), stored);
}

}  // namespace
}  // namespace KYV::test
