/*
 * Lists and unpacks zip archives held in memory, using libzip, and checks the archive's directory
 * as a whole before the first byte reaches the disk. The three public functions share one path:
 * OpenArchive wraps the caller's bytes, then CheckEntries turns the directory into a list of plain
 * entries or refuses the archive. The two extractors then pass each file entry to WriteEntry,
 * which counts the bytes again as they are unpacked. ExtractZipPack also runs PictureCheck on them
 * and builds a staging folder that is renamed at the end, while ExtractZipArchive writes straight
 * into its target, which may already hold files.
 */
#include "engine/content/ZipPackExtractor.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/content/IContentSource.h"
#include "engine/render/PictureLimits.h"

namespace eng {

namespace {

// Discards rather than closes: the archives are opened read-only, so there is nothing to write
// back.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// An entry that passed CheckEntries. The index is what libzip opens it by, since the name has lost
// a folder's trailing "/"; the size is the one the archive states, not yet proven by unpacking.
struct Entry {
    zip_uint64_t index = 0;
    std::string name;
    bool folder = false;
    zip_uint64_t size = 0;
};

bool IsLink(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) {
        return false;
    }
    // The attributes hold a Unix mode only when the entry was made on Unix; for other systems the
    // same bits mean something else.
    if (system != ZIP_OPSYS_UNIX) {
        return false;
    }
    // The mode sits in the upper 16 bits. A link with mode 0120777 gives 0120000 after the mask,
    // which is S_IFLNK; a plain file with mode 0100644 gives 0100000 and passes.
    return ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Works from the directory alone, without unpacking anything. It stops at the first refusal, when
// `entries` may already hold the earlier ones, so callers use the list only after true.
bool CheckEntries(zip_t* archive, const ZipPackLimits& limits, std::vector<Entry>& entries,
                  std::string& error) {
    zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.maxEntries) {
        error = "pack has too many entries";
        return false;
    }
    std::uint64_t total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // libzip marks in `valid` which fields it could fill in; the name and size must not be
        // read without their bits.
        if (zip_stat_index(archive, i, 0, &stat) != 0 || (stat.valid & ZIP_STAT_NAME) == 0 ||
            (stat.valid & ZIP_STAT_SIZE) == 0) {
            error = "unreadable pack entry";
            return false;
        }
        Entry entry{i, stat.name, false, stat.size};
        // A zip marks a folder by a trailing "/": "themes/sea/" becomes the name "themes/sea" with
        // the folder flag set. It is cut off before the name check, so files and folders meet the
        // same rule.
        if (!entry.name.empty() && entry.name.back() == '/') {
            entry.folder = true;
            entry.name.pop_back();
        }
        if (!IsSafeContentAddress(entry.name)) {
            error = "pack entry with an unsafe name";
            return false;
        }
        if (IsLink(archive, i)) {
            error = "pack entry is a link: " + entry.name;
            return false;
        }
        if (entry.size > limits.maxEntryBytes) {
            error = "pack entry too large: " + entry.name;
            return false;
        }
        // The sum cannot wrap with the default limits: it was within maxTotalBytes before, and one
        // entry adds at most maxEntryBytes, so it peaks at 256 + 32 MiB before the test below
        // refuses it.
        total += entry.size;
        if (total > limits.maxTotalBytes) {
            error = "pack too large";
            return false;
        }
        entries.push_back(std::move(entry));
    }
    return true;
}

// Looks at the first bytes of an entry as they come out: a PNG must have a readable header
// whose size is within the picture bound, so that no picture the game would refuse to decode
// (or a picture bomb: a few kilobytes that claim gigabytes of pixels) enters the cache.
class PictureCheck {
  public:
    // Takes the next bytes (none at the end of the entry); false, with `error`, on refusal.
    bool Take(const char* data, std::size_t size, const std::string& name, std::string& error) {
        if (done_) {
            return true;
        }
        // Collects the header across reads of whatever size. With reads of 10 bytes it takes 10,
        // 10 and then 4, and ignores the rest of the third.
        const std::size_t wanted = std::min(size, kHeader - header_.size());
        header_.insert(header_.end(), data, data + wanted);
        // Too few bytes to judge yet, so wait for more. A size of 0 means the entry has ended, and
        // a short entry is then judged by what there is.
        if (header_.size() < kHeader && size > 0) {
            return true;
        }
        done_ = true;
        const bool png = header_.size() >= kSignature.size() &&
                         std::equal(kSignature.begin(), kSignature.end(), header_.begin());
        // Decided by the signature, not by the file name, so JSON and other kinds of file pass
        // through unchecked.
        if (!png) {
            return true;
        }
        const std::optional<PictureSize> stated = ReadPngSize(header_.data(), header_.size());
        if (!stated) {
            error = "damaged picture " + name;
            return false;
        }
        if (std::string problem = PictureSizeProblem(*stated); !problem.empty()) {
            error = problem + ": " + name;
            return false;
        }
        return true;
    }

  private:
    // Enough of a PNG to reach its dimensions: 8 bytes of signature, 8 for the length and type of
    // the first chunk, then 4 each for width and height.
    static constexpr std::size_t kHeader = 24;
    static constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                               '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header_;
    bool done_ = false;
};

// Unpacks one file entry in chunks. The parent folder must exist already. On failure a partly
// written file can remain, and clearing it up is left to the caller.
bool WriteEntry(zip_t* archive, const Entry& entry, const std::filesystem::path& file,
                const ZipPackLimits& limits, std::size_t bufferSize, bool checkPictures,
                std::string& error) {
    std::unique_ptr<zip_file_t, FileCloser> source(zip_fopen_index(archive, entry.index, 0));
    if (!source) {
        error = "cannot open pack entry " + entry.name;
        return false;
    }
    // A link already at that place is replaced, never followed.
    std::error_code fsError;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, fsError))) {
        std::filesystem::remove(file, fsError);
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + entry.name;
        return false;
    }
    // At least one byte, because a read into an empty buffer returns 0 and would look like the end
    // of the entry.
    std::vector<char> buffer(std::max<std::size_t>(bufferSize, 1));
    std::uint64_t written = 0;
    PictureCheck picture;
    for (;;) {
        zip_int64_t read = zip_fread(source.get(), buffer.data(), buffer.size());
        if (read < 0) {
            error = "corrupt pack entry " + entry.name;
            return false;
        }
        // Comes before the end test on purpose: the final read of 0 bytes is what makes
        // PictureCheck judge an entry shorter than its header.
        if (checkPictures &&
            !picture.Take(buffer.data(), static_cast<std::size_t>(read), entry.name, error)) {
            return false;
        }
        if (read == 0) {
            break;
        }
        written += static_cast<std::uint64_t>(read);
        // The stated size is checked above; the bytes that come out are checked again.
        if (written > limits.maxEntryBytes || written > entry.size) {
            error = "pack entry larger than stated: " + entry.name;
            return false;
        }
        out.write(buffer.data(), read);
        out.flush();
    }
    // A failed write or flush leaves the stream in its failed state, so one test after the loop
    // covers all the chunks.
    if (!out) {
        error = "cannot write " + entry.name;
        return false;
    }
    return true;
}

std::unique_ptr<zip_t, ArchiveCloser> OpenArchive(const std::string& bytes, std::string& error) {
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The 0 tells libzip not to free the buffer. It reads from `bytes` in place, so the string
    // must outlive the returned archive and stay unchanged.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError);
    if (source == nullptr) {
        zip_error_fini(&zipError);
        error = "cannot read pack";
        return nullptr;
    }
    std::unique_ptr<zip_t, ArchiveCloser> archive(
        zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError));
    if (!archive) {
        // An opened archive owns its source and frees it when discarded; after a failed open the
        // source is still ours to free.
        zip_source_free(source);
        error = std::string("not a zip pack: ") + zip_error_strerror(&zipError);
    }
    zip_error_fini(&zipError);
    return archive;
}

// Whether `path` (not yet created) lies inside the canonical folder `root` once the links of
// the folders that exist on its way are followed.
bool StaysInside(const std::filesystem::path& root, const std::filesystem::path& path) {
    std::error_code fsError;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, fsError);
    if (fsError) {
        return false;
    }
    auto r = root.begin();
    auto p = resolved.begin();
    // Compares whole path components, not text. For the root "/a/b" the path "/a/bc/x" is refused
    // at "bc", although a comparison of leading characters would accept it.
    for (; r != root.end(); ++r, ++p) {
        if (p == resolved.end() || *r != *p) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool ReadZipEntries(const std::string& bytes, std::vector<ZipEntryInfo>& entries,
                    std::string& error, const ZipPackLimits& limits) {
    std::unique_ptr<zip_t, ArchiveCloser> archive = OpenArchive(bytes, error);
    if (!archive) {
        return false;
    }
    std::vector<Entry> checked;
    if (!CheckEntries(archive.get(), limits, checked, error)) {
        return false;
    }
    // Cleared only once all the checks have passed, so a refused archive leaves the caller's list
    // as it was.
    entries.clear();
    for (const Entry& entry : checked) {
        entries.push_back({entry.name, entry.folder, entry.size});
    }
    return true;
}

bool ExtractZipArchive(const std::string& bytes, const std::filesystem::path& folder,
                       std::size_t bufferSize, std::string& error, const ZipPackLimits& limits) {
    std::unique_ptr<zip_t, ArchiveCloser> archive = OpenArchive(bytes, error);
    if (!archive) {
        return false;
    }
    std::vector<Entry> entries;
    if (!CheckEntries(archive.get(), limits, entries, error)) {
        return false;
    }
    std::error_code fsError;
    std::filesystem::create_directories(folder, fsError);
    // StaysInside needs a root with its links resolved. This call also reports a folder that could
    // not be created, since a missing path has no canonical form.
    const std::filesystem::path root = std::filesystem::canonical(folder, fsError);
    if (fsError) {
        error = "cannot create the target folder";
        return false;
    }
    for (const Entry& entry : entries) {
        const std::filesystem::path target = root / entry.name;
        // Names are checked above; a link already in the folder must not lead out either.
        if (!StaysInside(root, target)) {
            error = "entry leaves the target folder: " + entry.name;
            return false;
        }
        if (entry.folder) {
            std::filesystem::create_directories(target, fsError);
            if (fsError) {
                error = "cannot create folder " + entry.name;
                return false;
            }
            continue;
        }
        // Archives need not list the folders of their files.
        std::filesystem::create_directories(target.parent_path(), fsError);
        // Picture checks are off here, so this route takes PNG files of any stated size within the
        // byte limits.
        if (!WriteEntry(archive.get(), entry, target, limits, bufferSize, false, error)) {
            return false;
        }
    }
    return true;
}

bool ExtractZipPack(const std::string& bytes, const std::filesystem::path& folder,
                    std::string& error, const ZipPackLimits& limits, std::vector<PackFile>* files) {
    std::error_code fsError;
    if (std::filesystem::exists(folder, fsError)) {
        error = "pack folder exists already";
        return false;
    }
    std::unique_ptr<zip_t, ArchiveCloser> archive = OpenArchive(bytes, error);
    if (!archive) {
        return false;
    }
    std::vector<Entry> entries;
    if (!CheckEntries(archive.get(), limits, entries, error)) {
        return false;
    }

    std::vector<PackFile> written;
    // Shared by all calls and atomic, so packs being unpacked at once on different threads get
    // different staging folders, such as "abc.partial-0" and "abc.partial-1".
    static std::atomic<unsigned> stagingCount{0};
    std::filesystem::path staging = folder;
    staging += ".partial-" + std::to_string(stagingCount++);
    std::filesystem::remove_all(staging, fsError);
    // create_directories returns false for a folder that exists already, so a leftover that could
    // not be removed also ends the unpacking instead of mixing with the new files.
    bool ok = static_cast<bool>(std::filesystem::create_directories(staging, fsError));
    if (!ok) {
        error = "cannot create the pack folder";
    }
    for (const Entry& entry : entries) {
        if (!ok) {
            break;
        }
        const std::filesystem::path target = staging / entry.name;
        if (entry.folder) {
            std::filesystem::create_directories(target, fsError);
            continue;
        }
        std::filesystem::create_directories(target.parent_path(), fsError);
        ok = WriteEntry(archive.get(), entry, target, limits, 64 * 1024, true, error);
        if (ok) {
            written.push_back({entry.name, std::filesystem::file_size(target, fsError)});
        }
    }
    if (ok) {
        // The staging folder has the same parent as the final one, so a rename is enough and other
        // code never sees a half-filled pack folder.
        std::filesystem::rename(staging, folder, fsError);
        if (fsError) {
            ok = false;
            error = "cannot place the pack folder";
        }
    }
    if (!ok) {
        // One clean-up for every failure after staging began, including a failed rename. `files`
        // is filled only on success.
        std::filesystem::remove_all(staging, fsError);
    } else if (files != nullptr) {
        *files = std::move(written);
    }
    return ok;
}

}  // namespace eng
