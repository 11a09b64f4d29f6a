#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Smeltry::ContentPaths {

// File endings of the content formats (docs/content-format.md).
inline constexpr std::string_view kSceneExtension = ".smeltry";
inline constexpr std::string_view kTemplateExtension = ".template.json";
inline constexpr std::string_view kRecordExtension = ".asset.json";
// Content files larger than this are refused before they are read.
inline constexpr std::uintmax_t kMaxFileBytes = 4u * 1024u * 1024u;

// The content root: the application's content path, or the bundled content/ of the source tree
// when none is set.
std::filesystem::path Root();
// The root the application was started with (empty: the bundled content); the application sets it
// as it starts.
void SetConfiguredRoot(std::string root);
// That root as it was set (empty: the bundled content), for a check that it is still the same
// one that costs nothing.
const std::string& ConfiguredRoot();

// True for a relative path of plain names separated by '/': no absolute paths, no "." or ".."
// parts, no backslashes or control characters. Only such paths are ever joined to the root, so
// nothing named in a file can reach outside it.
bool IsSafeRelative(std::string_view path);
// Why a path is not safe, as a reader of an error would need it; empty for a safe path.
std::string UnsafeReason(std::string_view path);

// The file under the root that a safe relative path names; empty for an unsafe one.
std::optional<std::filesystem::path> Resolve(std::string_view relative);

// "Game/Scenes/Core" or "Assets/Game/Scenes/Core.smeltry" to the scene path "Game/Scenes/Core".
std::string ScenePathOf(std::string_view pathOrAssetPath);
// "Game/Scenes/Core" to the asset path the engine knows a loaded scene by.
std::string SceneAssetPath(std::string_view scenePath);

// Reads a whole file named relative to the root. Throws ContentException (naming `relative`) when
// the path is unsafe, the file is missing or unreadable, or it is larger than kMaxFileBytes.
std::string ReadFile(std::string_view relative);
bool Exists(std::string_view relative);

}  // namespace Smeltry::ContentPaths
