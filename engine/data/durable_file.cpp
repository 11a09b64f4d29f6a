/*
 * Replaces and moves files through POSIX calls so that the result outlasts a power cut. A write
 * runs in a fixed order: temporary file, flush, close, rename, directory flush. A failure up to
 * the rename throws with the target untouched, while a failure of the directory flush is thrown
 * when the new file is already in place. Backup moves end with the same directory flush.
 */
#include "engine/data/durable_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/object/exceptions.h"

namespace Smeltry {

namespace fs = std::filesystem;

std::string DurableFile::TemporaryPathOf(const std::string& path) {
    return path + ".tmp." + std::to_string(::getpid());
}

namespace {
std::size_t g_durableWritesBegun = 0;
}  // namespace

std::size_t DurableFile::WritesBegun() noexcept {
    return g_durableWritesBegun;
}

void DurableFile::WriteAtomically(const std::string& path, const std::string& text) {
    // Counted before anything can fail, so failed writes are included.
    ++g_durableWritesBegun;
    const std::string temporary = TemporaryPathOf(path);
    // Truncating clears a leftover from an earlier process that had the same id.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw IOException("Could not write " + temporary + ": " + std::strerror(errno));
    // Never returns. The reason is read first because close and remove may change errno; `open`
    // says whether the descriptor still has to be closed.
    const auto fail = [&](const std::string& what, bool open) {
        const std::string reason = std::strerror(errno);
        if (open) ::close(fd);
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw IOException(what + " " + temporary + ": " + reason);
    };
    std::size_t written = 0;
    while (written < text.size()) {
        // A write may take only part of the text: if 4 of 10 bytes go, the next round offers the 6
        // from offset 4. Empty text skips the loop and leaves an empty file.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("Could not write", true);
        }
        written += static_cast<std::size_t>(n);
    }
    // Must come before the rename, or the new name could reach the disk ahead of its contents.
    if (::fsync(fd) != 0) fail("Could not flush", true);
    // Passes false because a descriptor must not be closed twice, even when close reports an
    // error.
    if (::close(fd) != 0) fail("Could not close", false);
    std::error_code error;
    fs::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw IOException("Could not replace " + path + ": " + error.message());
    }
    SyncDirectoryOf(path);
}

std::string DurableFile::MoveToBackup(const std::string& path, const std::string& suffix) {
    std::string backup = path + suffix;
    std::error_code ignored;
    // Looks at the link itself, so a dangling symbolic link also counts as a taken name.
    for (int n = 1; fs::exists(fs::symlink_status(backup, ignored)); ++n) {
        backup = path + suffix + "." + std::to_string(n);
    }
    std::error_code error;
    fs::rename(path, backup, error);
    if (error) throw IOException("Could not move " + path + " to " + backup + ": " + error.message());
    SyncDirectoryOf(path);
    return backup;
}

void DurableFile::SyncDirectoryOf(const std::string& path) {
    fs::path directory = fs::path(path).parent_path();
    // A bare name such as "save.json" has no parent part and lives in the working directory.
    if (directory.empty()) directory = ".";
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw IOException("Could not open the directory " + directory.string() + ": " + std::strerror(errno));
    const int synced = ::fsync(fd);
    // Kept before close can overwrite it.
    const int reason = errno;
    ::close(fd);
    // Some file systems cannot flush a directory at all; that is no failure of the write.
    if (synced != 0 && reason != EINVAL && reason != ENOTSUP) {
        throw IOException("Could not flush the directory " + directory.string() + ": " +
                          std::strerror(reason));
    }
}

}  // namespace Smeltry
