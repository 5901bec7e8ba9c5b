#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace eng {

// Appends text lines to a file on one worker thread, so the caller's thread never touches
// the disk. When a line would take the file past `maxBytes`, the file is rotated: "<path>.1"
// becomes "<path>.2" and so on, the current file becomes "<path>.1", and the oldest beyond
// `keptFiles` is removed. Lines are written in the order they are handed over. A disk that
// cannot keep up loses the oldest waiting lines once `maxQueued` wait (counted in
// DroppedLines). A file that cannot be opened is reported once in the log and its lines are
// dropped; the next line tries again.
class RotatingLineWriter {
  public:
    struct Options {
        std::uintmax_t maxBytes = 1024 * 1024;
        int keptFiles = 3;
        std::size_t maxQueued = 10000;
    };
    // Makes one line (without its end of line); runs on the worker thread.
    using LineMaker = std::function<std::string()>;

    RotatingLineWriter(std::filesystem::path path, Options options);
    // Writes every line handed over, then stops.
    ~RotatingLineWriter();
    RotatingLineWriter(const RotatingLineWriter&) = delete;
    RotatingLineWriter& operator=(const RotatingLineWriter&) = delete;

    // Hands a line over and returns at once. Thread-safe.
    void Append(LineMaker makeLine);
    // Blocks until every line handed over so far is in the file.
    void Flush();
    std::size_t DroppedLines() const;
    const std::filesystem::path& Path() const { return path_; }
    // The n-th rotated file ("<path>.n").
    std::filesystem::path RotatedPath(int n) const;

  private:
    void Run();
    void Write(const std::string& line);
    void Rotate();

    const std::filesystem::path path_;
    const Options options_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<LineMaker> queue_;
    bool writing_ = false;
    bool stopping_ = false;
    std::size_t dropped_ = 0;
    // Worker-only state.
    std::ofstream file_;
    std::uintmax_t size_ = 0;
    bool reportedFailure_ = false;
    std::thread worker_;
};

}  // namespace eng
