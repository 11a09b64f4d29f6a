#include "core/save/save_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/runtime/exceptions.h"

namespace Grimhollow::Save {

namespace fs = std::filesystem;

std::string SaveFile::ReadAll(const std::string& path, std::uintmax_t maxBytes) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) throw Smeltry::IOException("Could not read " + path + ": " + error.message());
    if (size > maxBytes) {
        throw Smeltry::FormatException("The file " + path + " is too large for a save game (" +
                                       std::to_string(size) + " bytes)");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Smeltry::IOException("Could not open " + path);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw Smeltry::IOException("Could not read " + path);
    return std::move(text).str();
}

void SaveFile::WriteAtomically(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw Smeltry::IOException("Could not write " + temporary + ": " + std::strerror(errno));
    const auto fail = [&](const std::string& what) {
        const std::string reason = std::strerror(errno);
        ::close(fd);
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw Smeltry::IOException(what + " " + temporary + ": " + reason);
    };
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("Could not write");
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) fail("Could not flush");
    if (::close(fd) != 0) {
        const std::string reason = std::strerror(errno);
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw Smeltry::IOException("Could not close " + temporary + ": " + reason);
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw Smeltry::IOException("Could not replace " + path + ": " + error.message());
    }
}

std::string SaveFile::MoveToBackup(const std::string& path) {
    std::string backup = path + ".bak";
    for (int n = 1; fs::exists(backup); ++n) backup = path + ".bak." + std::to_string(n);
    std::error_code error;
    fs::rename(path, backup, error);
    if (error)
        throw Smeltry::IOException("Could not move " + path + " to " + backup + ": " + error.message());
    return backup;
}

}  // namespace Grimhollow::Save
