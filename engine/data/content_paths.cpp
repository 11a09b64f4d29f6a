/*
 * Turns the names content uses into files under one process-wide root and reads them. A name
 * passes UnsafeReason before Resolve joins it to the root, and both Exists and ReadFile go through
 * Resolve. Failures are thrown as ContentException, whose constructor is also defined here and
 * builds its message from the parts it stores.
 */
#include "engine/data/content_paths.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/data/content_exception.h"

#ifndef SMELTRY_DEFAULT_CONTENT_DIR
// A relative default, so it is taken from the process's working directory.
#define SMELTRY_DEFAULT_CONTENT_DIR "content"
#endif

namespace Smeltry {

namespace {
// Empty parts are left out: a field without an object gives Cannot load "R.asset.json": field
// "squad": reason, and with an object the field follows it after a comma.
std::string Describe(const std::string& file, const std::string& object, const std::string& field,
                     const std::string& reason) {
    std::string text = "Cannot load \"" + file + "\"";
    if (!object.empty()) text += ": object \"" + object + "\"";
    if (!field.empty()) text += (object.empty() ? ": field \"" : ", field \"") + field + "\"";
    return text + ": " + reason;
}
}  // namespace

// The base is initialised before the members, so Describe reads the strings before they are moved
// from.
ContentException::ContentException(std::string file, std::string object, std::string field,
                                   std::string reason)
    : Exception(Describe(file, object, field, reason)),
      file_(std::move(file)),
      object_(std::move(object)),
      field_(std::move(field)),
      reason_(std::move(reason)) {}

namespace ContentPaths {

namespace {
std::string& Configured() {
    static std::string root;
    return root;
}
}  // namespace

void SetConfiguredRoot(std::string root) {
    Configured() = std::move(root);
}

const std::string& ConfiguredRoot() {
    return Configured();
}

std::filesystem::path Root() {
    const std::string& configured = Configured();
    return configured.empty() ? std::filesystem::path(SMELTRY_DEFAULT_CONTENT_DIR)
                              : std::filesystem::path(configured);
}

std::string UnsafeReason(std::string_view path) {
    if (path.empty()) return "the path is empty";
    if (path.size() > 1024) return "the path is longer than 1024 characters";
    // Joining an absolute path with std::filesystem discards the left side, so the root would be
    // lost.
    if (path.front() == '/') return "the path must be relative to the content root, not absolute";
    std::size_t start = 0;
    // The bound is <= so that a trailing slash is seen: "a/" leaves start at 2, equal to the size,
    // and the next pass finds an empty part. After a last part, start is size + 1 and the loop
    // ends.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty()) return "the path has an empty part (\"//\" or a '/' at the end)";
        if (part == "." || part == "..")
            return "the path must stay inside the content root, without \".\" or \"..\" parts";
        for (const char c : part) {
            if (c == '\\') return "the path uses '\\'; folders are separated by '/'";
            if (c == ':') return "the path has a ':'";
            // Without the cast, bytes of UTF-8 text could be negative where char is signed and
            // would count as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return "the path has a control character";
        }
        start = end + 1;
    }
    return {};
}

bool IsSafeRelative(std::string_view path) {
    return UnsafeReason(path).empty();
}

std::optional<std::filesystem::path> Resolve(std::string_view relative) {
    if (!IsSafeRelative(relative)) return std::nullopt;
    return Root() / std::filesystem::path(std::string(relative));
}

std::string ScenePathOf(std::string_view path) {
    constexpr std::string_view prefix = "Assets/";
    // Both ends must match before either is cut, so "Assets/Game" comes back unchanged.
    if (path.starts_with(prefix) && path.ends_with(kSceneExtension)) {
        path.remove_prefix(prefix.size());
        path.remove_suffix(kSceneExtension.size());
    }
    return std::string(path);
}

std::string SceneAssetPath(std::string_view scenePath) {
    return "Assets/" + std::string(scenePath) + std::string(kSceneExtension);
}

bool Exists(std::string_view relative) {
    auto file = Resolve(relative);
    std::error_code ec;
    // The error code overload keeps a failed lookup from throwing; it simply counts as absent, as
    // a folder does.
    return file && std::filesystem::is_regular_file(*file, ec);
}

std::string ReadFile(std::string_view relative) {
    const std::string name(relative);
    auto file = Resolve(relative);
    if (!file) throw ContentException(name, "", "", UnsafeReason(relative));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*file, ec))
        throw ContentException(name, "", "", "the file does not exist");
    // The size is checked before the stream is opened, so an oversized file never enters memory.
    const auto size = std::filesystem::file_size(*file, ec);
    if (ec) throw ContentException(name, "", "", "the file cannot be read");
    if (size > kMaxFileBytes) throw ContentException(name, "", "", "the file is larger than 4 MiB");
    std::ifstream in(*file, std::ios::binary);
    if (!in) throw ContentException(name, "", "", "the file cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace ContentPaths
}  // namespace Smeltry
