/*
 * Builds zip archives in memory with libzip for tests, including entries with unusual names or
 * symbolic links. The archive is written to a growable buffer source, and the finished bytes are
 * read back from that source after the archive is closed.
 */
#pragma once

#include <sys/stat.h>
#include <zip.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace eng::test {

// One entry of a zip made by a test; `link` marks it as a symbolic link (its data the target).
struct ZipEntrySpec {
    std::string name;
    std::string data;
    bool link = false;
};

// Builds a zip archive in memory, entry names taken exactly as given.
inline std::string MakeZip(const std::vector<ZipEntrySpec>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        throw std::runtime_error("zip open");
    }
    // zip_close gives up the archive's reference to the source; this extra one keeps the buffer
    // alive for reading, until zip_source_free below.
    zip_source_keep(buffer);
    for (const ZipEntrySpec& entry : entries) {
        // The final 0 leaves ownership with the entry: libzip reads the data at zip_close, so
        // `entries` must stay unchanged until then.
        zip_source_t* data = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
        zip_int64_t index = zip_file_add(archive, entry.name.c_str(), data, ZIP_FL_ENC_RAW);
        if (index < 0) {
            throw std::runtime_error("zip add " + entry.name);
        }
        if (entry.link) {
            // The Unix mode sits in the upper 16 bits of the external attributes: link type and
            // 0777 give 0xA1FF, stored as 0xA1FF0000.
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0,
                                             ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
        }
    }
    if (zip_close(archive) != 0) {
        throw std::runtime_error("zip close");
    }
    zip_source_open(buffer);
    zip_source_seek(buffer, 0, SEEK_END);
    zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    zip_source_read(buffer, bytes.data(), static_cast<zip_uint64_t>(size));
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

}  // namespace eng::test
