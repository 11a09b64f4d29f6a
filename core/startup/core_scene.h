#pragma once

#include "core/loading/warning_page.h"
#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/render_pipeline_asset.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Config {
class ContentLibrary;
}

namespace Grimhollow::Core {

// Heard once the core scene has brought up the platform, sound and the save.
class ICoreSceneInitializedHandler {
  public:
    virtual ~ICoreSceneInitializedHandler() = default;
    virtual void HandleCoreSceneInitialized() = 0;
};

// The root of the core scene: brings up the platform layer, the sound engine and the save, and is
// the whole run's way to the content library. The core scene itself goes away with the first
// change of scene; the library stays.
class CoreScene : public Smeltry::Cogwork {
    SMELTRY_TYPE(CoreScene, Smeltry::Cogwork)

  public:
    static constexpr const char* SCENE_PATH = "Game/Scenes/System/Core";

    static void Describe(Smeltry::TypeBuilder<CoreScene>& t);

    // The core scene's component once it exists (null once the core scene has gone).
    static CoreScene* Instance();
    static Config::ContentLibrary* ContentLibrary();

    // Loads the core scene additively and initialises it.
    static Smeltry::Task<> LoadAsync(bool bypassControllerDetection);
    Smeltry::Task<> Init(bool bypassControllerDetection);

    // Forgets the run's library and instance (a new application run).
    static void Reset();

  protected:
    void Awake() override;

  private:
    static Smeltry::Task<> InitFlow(Smeltry::Ref<CoreScene> self, bool bypassControllerDetection);

    Smeltry::Ref<Config::ContentLibrary> contentLibrary;
    Smeltry::Ref<Smeltry::Trellin> akInitializer;
    Smeltry::Ref<Loading::WarningPagesCollection> warningPagesCollection;
    // The render pipeline the whole run draws with; the graphics options change it in place.
    Smeltry::Ref<Smeltry::RenderPipelineAsset> renderPipeline;
};

}  // namespace Grimhollow::Core
