#pragma once

#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace Smeltry {

class Transform;
class Trellin;

// Builds the hierarchies that scene and template files describe (docs/content-format.md), through
// the type registry. Objects are built inactive, so no component wakes until the whole file has
// loaded; a file that fails leaves nothing behind.
class SceneFileReader {
  public:
    struct BuiltRoot {
        Ref<Trellin> trellin;
        bool active = true;  // as the file has it; the object itself is inactive until committed
    };

    // Loads a scene file's text as a scene named after `file`'s last part. `file` is the file's
    // path under the content root ("Game/Scenes/Core.smeltry"): errors name it and the scene's
    // path is "Assets/" + it. Logs one error and returns an invalid scene when the text is bad.
    static Scene LoadText(const std::string& text, const std::string& file, LoadSceneMode mode);

    // Builds a scene file's roots into `scene`, each left inactive. Throws ContentException; the
    // caller destroys what was built (every root of `scene`).
    static std::vector<BuiltRoot> BuildScene(const std::string& text, const std::string& file, Scene scene);

    // Builds a template file's root under `parent` with the active flag the file gives it (so
    // `parent` must be inactive). Throws ContentException, leaving nothing under `parent`.
    // `guid` receives the file's GUID, if any.
    static Trellin* BuildTemplate(const std::string& text, const std::string& file, Transform* parent,
                                  std::string* guid = nullptr);
};

}  // namespace Smeltry
