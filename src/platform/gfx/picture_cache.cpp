// Surface::load and the picture cache behind it.
#include "platform/gfx/picture_cache.h"

#include "base/files.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/surface_access.h"

#include <QImage>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <mutex>
#include <unordered_map>

namespace platform::gfx {
namespace {

using Pixels = SurfaceAccess::Pixels;

// What tells two versions of one file apart.
struct FileStamp {
    std::int64_t modified = 0;
    // Moves on even when a program sets the modification time back after writing.
    std::int64_t changed = 0;
    std::int64_t size = 0;
    // Together with the device, this notices a file replaced by another of the same size and
    // times.
    std::uint64_t inode = 0;
    std::uint64_t device = 0;
    bool operator==(const FileStamp&) const = default;
};

// Fails for anything but a regular file, such as a folder, and then leaves the stamp untouched.
bool stampOf(const std::string& nativePath, FileStamp& stamp) {
    struct stat status {};
    if (::stat(nativePath.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    stamp.modified = status.st_mtim.tv_sec * 1000000000LL + status.st_mtim.tv_nsec;
    stamp.changed = status.st_ctim.tv_sec * 1000000000LL + status.st_ctim.tv_nsec;
    stamp.size = status.st_size;
    stamp.inode = status.st_ino;
    stamp.device = status.st_dev;
    return true;
}

// A file changed within the granularity of its time stamps after it was
// read could keep its stamp; a picture read that soon after the file's last
// change is therefore not trusted and is read again at the next load.
constexpr std::int64_t settledAfter = 50'000'000; // nanoseconds

bool settled(const FileStamp& stamp) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t nowNanoseconds = now.tv_sec * 1000000000LL + now.tv_nsec;
    // The later of the two times counts: a change 20 ms ago is not settled, one 80 ms ago is. A
    // time stamp ahead of the clock gives a negative difference and is not settled either.
    return nowNanoseconds - std::max(stamp.modified, stamp.changed) > settledAfter;
}

// Copying a Picture copies a pointer to shared, constant pixels and not the pixels themselves,
// which keeps the work done under the cache's lock small.
struct Picture {
    std::shared_ptr<const Pixels> pixels;
    int width = 0;
    int height = 0;
    bool opaque = false;
    std::size_t bytes() const { return pixels ? pixels->size() * sizeof(Argb) : 0; }
};

// Returns a Picture without pixels when the bytes are no readable image or the size is out of
// bounds; Surface::load does not cache such a result.
Picture decode(const std::string& bytes) {
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                            static_cast<int>(bytes.size())))
        return {};
    image = image.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width(), height = image.height();
    if (width <= 0 || height <= 0 || width > Surface::maximumSide ||
        height > Surface::maximumSide ||
        static_cast<std::int64_t>(width) * height > Surface::maximumPixels)
        return {};
    auto pixels = std::make_shared<Pixels>(static_cast<std::size_t>(width) * height);
    // Copied row by row because QImage has its own row stride, while Pixels holds the rows without
    // gaps.
    for (int row = 0; row < height; ++row)
        std::memcpy(pixels->data() + static_cast<std::size_t>(row) * width,
                    image.constScanLine(row), static_cast<std::size_t>(width) * sizeof(Argb));
    // One pixel with an alpha below 0xFF makes the whole picture count as not opaque.
    const bool opaque =
        std::all_of(pixels->begin(), pixels->end(), [](Argb pixel) { return pixel >> 24 == 0xFF; });
    return {std::move(pixels), width, height, opaque};
}

// Maps native paths to decoded pictures. total_ is the sum of the bytes of all entries, and each
// public method holds the mutex throughout; the private helpers do not lock and expect it to be
// held.
class PictureCache {
  public:
    bool find(const std::string& path, const FileStamp& stamp, Picture& picture) {
        std::lock_guard lock(mutex_);
        auto found = entries_.find(path);
        if (found == entries_.end())
            return false;
        // An outdated or unsettled entry is dropped here, so the caller decodes the file again and
        // stores it under a fresh stamp.
        if (!(found->second.stamp == stamp) || !found->second.settled) {
            forget(found);
            return false;
        }
        found->second.lastUse = ++useCounter_;
        picture = found->second.picture;
        return true;
    }

    void keep(const std::string& path, const FileStamp& stamp, bool isSettled,
              const Picture& picture) {
        std::lock_guard lock(mutex_);
        // A picture larger than the whole limit would push out every other entry and then itself.
        // One of exactly the limit is kept, alone.
        if (picture.bytes() > limit_)
            return;
        // Another thread may have stored the same path since find, because the lock is not held
        // while decoding. Its bytes must leave total_ before the new ones are added.
        if (auto found = entries_.find(path); found != entries_.end())
            forget(found);
        entries_[path] = Entry{stamp, isSettled, picture, ++useCounter_};
        total_ += picture.bytes();
        shrinkToLimit();
    }

    void setLimit(std::size_t bytes) {
        std::lock_guard lock(mutex_);
        limit_ = bytes;
        shrinkToLimit();
    }

    std::size_t limit() {
        std::lock_guard lock(mutex_);
        return limit_;
    }

    void clear() {
        std::lock_guard lock(mutex_);
        entries_.clear();
        total_ = 0;
    }

  private:
    struct Entry {
        FileStamp stamp;
        bool settled = false;
        Picture picture;
        std::uint64_t lastUse = 0;
    };
    using Map = std::unordered_map<std::string, Entry>;

    // The pictures used longest ago go first.
    void shrinkToLimit() {
        // The newest entry has the highest lastUse and goes last. The scan is linear in the number
        // of entries, but runs only while the total is over the limit.
        while (total_ > limit_ && !entries_.empty()) {
            auto oldest = entries_.begin();
            for (auto it = entries_.begin(); it != entries_.end(); ++it)
                if (it->second.lastUse < oldest->second.lastUse)
                    oldest = it;
            forget(oldest);
        }
    }

    void forget(Map::iterator entry) {
        // Subtracted before the erase, which destroys the picture whose size is needed. Only the
        // cache's reference goes; pixels still held elsewhere stay alive.
        total_ -= entry->second.picture.bytes();
        entries_.erase(entry);
    }

    std::mutex mutex_;
    Map entries_;
    std::size_t total_ = 0;
    std::size_t limit_ = 64u * 1024 * 1024;
    std::uint64_t useCounter_ = 0;
};

PictureCache& cache() {
    // Created on first use, which the language makes thread-safe for a local static.
    static PictureCache instance;
    return instance;
}

} // namespace

void setPictureCacheLimit(std::size_t bytes) {
    cache().setLimit(bytes);
}
std::size_t pictureCacheLimit() {
    return cache().limit();
}
void clearPictureCache() {
    cache().clear();
}

bool Surface::load(std::string_view systemPath) {
    const std::string native = base::nativePath(systemPath);
    FileStamp stamp;
    Picture picture;
    // On a hit, find fills picture and the file is not read. Without a stamp, picture stays empty
    // and the cache is not asked.
    if (stampOf(native, stamp) && !cache().find(native, stamp, picture)) {
        // The stamp is taken before the read: a file that changes meanwhile
        // gets a new stamp and is read again next time.
        const bool isSettled = settled(stamp);
        if (auto bytes = base::readWholeFile(systemPath)) {
            picture = decode(*bytes);
            if (picture.pixels)
                cache().keep(native, stamp, isSettled, picture);
        }
    }
    // Reached on failure too, with null pixels and a size of 0 by 0.
    adopt(std::move(picture.pixels), picture.width, picture.height, picture.opaque);
    return !isEmpty();
}

} // namespace platform::gfx
