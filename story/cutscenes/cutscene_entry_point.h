#pragma once

#include <memory>
#include <vector>

#include "core/config/audio_bank_reference.h"
#include "core/loading/scene_lifecycle.h"
#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay {
class GameSession;
class HubPlayerRig;
}  // namespace Grimhollow::Gameplay

namespace Grimhollow::Gameplay::NavNodes {
class NavNode;
}

namespace Grimhollow::Cutscene {

// A cutscene scene's entry point: loads the scene's sound banks, builds a hub-kind session around
// the scene's own player rig and, once the scene is up, places the player on the entry node, whose
// arrival actions run the cutscene.
class CutsceneEntryPoint : public Smeltry::Cogwork,
                           public Core::Loading::ISceneInitializer,
                           public Core::Loading::ISceneInitializedHandler {
    SMELTRY_TYPE(CutsceneEntryPoint, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<CutsceneEntryPoint>& t);

    CutsceneEntryPoint();
    ~CutsceneEntryPoint() override;

    void InitializeScene() override;
    void HandleSceneInitialized() override;

    Gameplay::GameSession* Session() const { return gameSession.get(); }

    Smeltry::Ref<Gameplay::NavNodes::NavNode> entryNode;
    Smeltry::Ref<Gameplay::HubPlayerRig> hubPlayerRig;
    std::vector<Config::AudioBankReference> audioBanks;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    Smeltry::Task<> LoadBanksAsync();

    std::unique_ptr<Gameplay::GameSession> gameSession;
};

}  // namespace Grimhollow::Cutscene
