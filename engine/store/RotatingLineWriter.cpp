/*
 * Lines come in as makers rather than text, and a single worker thread turns each into a line and
 * appends it to the file. Callers and worker meet only at the queue and its flags, under one
 * mutex; the stream, its byte count and the failure flag belong to the worker and need no lock.
 * Each line goes through Write, which opens the file when needed and rotates it before a line that
 * would not fit.
 */
#include "engine/store/RotatingLineWriter.h"

#include <system_error>
#include <utility>

#include "engine/log/Log.h"

namespace eng {

RotatingLineWriter::RotatingLineWriter(std::filesystem::path path, Options options)
    : path_(std::move(path)), options_(options) {
    // Started in the body, once every member that Run reads has been built.
    worker_ = std::thread([this] { Run(); });
}

RotatingLineWriter::~RotatingLineWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

std::filesystem::path RotatingLineWriter::RotatedPath(int n) const {
    return std::filesystem::path(path_.string() + "." + std::to_string(n));
}

void RotatingLineWriter::Append(LineMaker makeLine) {
    {
        std::lock_guard lock(mutex_);
        // A limit of 0 means no limit. With a limit of 10000, the line that finds 10000 waiting
        // pushes out the oldest and takes its place at the back.
        if (options_.maxQueued > 0 && queue_.size() >= options_.maxQueued) {
            queue_.pop_front();
            ++dropped_;
        }
        queue_.push_back(std::move(makeLine));
    }
    wake_.notify_one();
}

void RotatingLineWriter::Flush() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the worker takes a line out before writing it, and writing_
    // covers that gap.
    idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

std::size_t RotatingLineWriter::DroppedLines() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

void RotatingLineWriter::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Stopping alone does not end the loop. Lines still queued are written first, which is how
        // the destructor drains them.
        if (queue_.empty()) {
            break;  // stopping, with everything written
        }
        LineMaker make = std::move(queue_.front());
        queue_.pop_front();
        writing_ = true;
        lock.unlock();
        // Making and writing happen unlocked, so a slow maker or disk does not hold up Append.
        Write(make());
        if (file_.is_open()) {
            bool drained = false;
            {
                std::lock_guard check(mutex_);
                drained = queue_.empty();
            }
            // One flush per burst: the file is complete whenever nothing waits.
            if (drained) {
                file_.flush();
            }
        }
        lock.lock();
        writing_ = false;
        if (queue_.empty()) {
            idle_.notify_all();
        }
    }
    if (file_.is_open()) {
        file_.flush();
    }
    idle_.notify_all();
}

void RotatingLineWriter::Write(const std::string& line) {
    const std::uintmax_t length = line.size() + 1;
    // The extra byte is the newline. With maxBytes 100 and 95 bytes written, a line of 4
    // characters fits exactly and one of 5 rotates first. An empty file takes a line of whatever
    // length, since rotating could not make more room.
    if (file_.is_open() && size_ > 0 && size_ + length > options_.maxBytes) {
        Rotate();
    }
    if (!file_.is_open()) {
        std::error_code error;
        // Bytes left by an earlier run count towards the limit, so a file that is already full is
        // rotated before it is opened.
        const std::uintmax_t existing = std::filesystem::file_size(path_, error);
        size_ = error ? 0 : existing;
        if (size_ > 0 && size_ + length > options_.maxBytes) {
            Rotate();
        }
        file_.open(path_, std::ios::binary | std::ios::app);
        if (!file_.is_open()) {
            if (!reportedFailure_) {
                reportedFailure_ = true;
                Log::ErrorF("Cannot write {}: lines are dropped", path_.string());
            }
            return;
        }
        reportedFailure_ = false;
    }
    file_ << line << '\n';
    size_ += length;
}

void RotatingLineWriter::Rotate() {
    file_.close();
    std::error_code ignored;
    if (options_.keptFiles <= 0) {
        std::filesystem::remove(path_, ignored);
    } else {
        // Goes from the highest number down, so that no rename lands on a file still to be moved.
        // With keptFiles 3: ".3" is removed, ".2" becomes ".3", ".1" becomes ".2", then the
        // current file becomes ".1". Gaps in the series only give errors, which are ignored.
        std::filesystem::remove(RotatedPath(options_.keptFiles), ignored);
        for (int n = options_.keptFiles - 1; n >= 1; --n) {
            std::filesystem::rename(RotatedPath(n), RotatedPath(n + 1), ignored);
        }
        std::filesystem::rename(path_, RotatedPath(1), ignored);
    }
    size_ = 0;
}

}  // namespace eng
