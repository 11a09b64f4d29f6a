#pragma once

#include <cstdint>
#include <string>

namespace Grimhollow::Save {

// The file operations of the save game.
struct SaveFile {
    // The whole text; fails with IOException when the file cannot be read and with
    // FormatException when it is larger than `maxBytes`.
    static std::string ReadAll(const std::string& path, std::uintmax_t maxBytes);
    // Writes a temporary file beside `path`, flushes it to disk and renames it over `path`, so the
    // file is either the old text or the new one, never half of either; the directory is flushed
    // too, so the new name survives a power cut. Fails with IOException.
    static void WriteAtomically(const std::string& path, const std::string& text);
    // Copies `from` to `to` the same way: a copy cut short never leaves a partial file at `to`.
    // Fails as ReadAll and WriteAtomically do.
    static void CopyAtomically(const std::string& from, const std::string& to, std::uintmax_t maxBytes);
    // Moves the file to the first free name of "<path>.bak", "<path>.bak.1", "<path>.bak.2"... and
    // answers that name; an older backup is never overwritten.
    static std::string MoveToBackup(const std::string& path);
};

}  // namespace Grimhollow::Save
