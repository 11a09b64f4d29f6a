/*
 * Reads a save file whole under a size limit, and hands atomic writes and backups to the engine's
 * DurableFile. Copying is a read followed by an atomic write, so it obeys the same limit and
 * failure rules.
 */
#include "core/save/save_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/data/durable_file.h"
#include "engine/object/exceptions.h"

namespace Grimhollow::Save {

namespace fs = std::filesystem;

std::string SaveFile::ReadAll(const std::string& path, std::uintmax_t maxBytes) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) throw Smeltry::IOException("Could not read " + path + ": " + error.message());
    // Checked before any content is read, so an oversized file costs no memory; a size equal to
    // maxBytes is still accepted.
    if (size > maxBytes) {
        throw Smeltry::FormatException("The file " + path + " is too large for a save game (" +
                                       std::to_string(size) + " bytes)");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Smeltry::IOException("Could not open " + path);
    std::ostringstream text;
    // An empty file inserts no characters, which sets a fail state on text but not on in, so the
    // result is an empty string.
    text << in.rdbuf();
    if (in.bad()) throw Smeltry::IOException("Could not read " + path);
    return std::move(text).str();
}

void SaveFile::WriteAtomically(const std::string& path, const std::string& text) {
    Smeltry::DurableFile::WriteAtomically(path, text);
}

void SaveFile::CopyAtomically(const std::string& from, const std::string& to, std::uintmax_t maxBytes) {
    // The source is read completely before the target is touched.
    WriteAtomically(to, ReadAll(from, maxBytes));
}

std::string SaveFile::MoveToBackup(const std::string& path) {
    return Smeltry::DurableFile::MoveToBackup(path, ".bak");
}

}  // namespace Grimhollow::Save
