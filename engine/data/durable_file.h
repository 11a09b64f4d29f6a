#pragma once

#include <cstddef>
#include <string>

namespace Smeltry {

// Files the game writes for itself (the save, the online state) and must not lose to a crash or a
// power cut. Failures are IOExceptions naming the file.
struct DurableFile {
    // Writes a temporary file beside `path`, flushes it to disk, renames it over `path` and flushes
    // the directory, so the file is either the old text or the new one, never half of either, and
    // the new name survives a power cut.
    static void WriteAtomically(const std::string& path, const std::string& text);
    // How many WriteAtomically calls the process has begun: a frame that writes a file is I/O-bound
    // and no measure of what a frame of play costs, so a runner's frame figures can leave it out.
    static std::size_t WritesBegun() noexcept;
    // Where WriteAtomically writes before the rename: "<path>.tmp.<process id>". The name is the
    // process's own, so two processes writing one file (two runs on one data directory) never write
    // into each other's temporary file; writes within a process are one at a time on the main thread.
    static std::string TemporaryPathOf(const std::string& path);
    // Moves the file to the first free name of "<path><suffix>", "<path><suffix>.1",
    // "<path><suffix>.2"... and answers that name; an older one is never overwritten.
    static std::string MoveToBackup(const std::string& path, const std::string& suffix);
    // Flushes the directory holding `path`, so a rename or a new file in it reaches the disk (a file
    // system that cannot flush directories is left as it is).
    static void SyncDirectoryOf(const std::string& path);
};

}  // namespace Smeltry
