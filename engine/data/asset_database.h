#pragma once

#include <cstddef>
#include <string>

#include "engine/object/object.h"

namespace Smeltry {

class Trellin;

// The loaded assets, cached by their file path under the content root. The kind of an asset
// follows its file's ending: ".template.json" is a template (a saved hierarchy, kept inactive and
// instantiated by copy), ".asset.json" a configuration record (a registered type derived from
// Asset), anything else a TextAsset. Scenes are not assets.
class AssetDatabase {
  public:
    // The asset at `relativePath` (with its ending), loading it on first use; null when there is
    // no such file. Throws ContentException when the file is malformed or the path unsafe.
    static Object* LoadAtPath(const std::string& relativePath);
    // The asset whose file carries this GUID; null when no file under the root does.
    static Object* LoadByGuid(const std::string& guid);
    // The loaded asset at `relativePath`, without loading; null when not loaded.
    static Object* Find(const std::string& relativePath);

    // Destroys one asset; Refs to it read null from here on. False when it was not loaded.
    static bool Unload(const std::string& relativePath);
    // Destroys every asset and forgets the GUID index (engine shutdown, content root changes).
    static void UnloadAll();
    static std::size_t LoadedCount();
};

}  // namespace Smeltry
