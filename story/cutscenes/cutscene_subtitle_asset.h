#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/config/npc.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/timeline/exposed_reference.h"
#include "engine/timeline/playable_asset.h"
#include "engine/timeline/playable_behaviour.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Cutscene {

class CutsceneControl;

// A subtitle clip's behaviour: shows its line for the clip's length when the clip starts.
class CutsceneSubtitleBehaviour final : public Smeltry::PlayableBehaviour {
  public:
    void OnBehaviourPlay(double duration) override;

    Smeltry::Ref<CutsceneControl> cutsceneControl;
    Config::Npc npc = Config::Npc::None;
    std::string localisationId;
};

// A timeline clip that shows one dialogue line's subtitle for as long as the clip lasts.
class CutsceneSubtitleAsset final : public Smeltry::PlayableAsset {
    SMELTRY_TYPE(CutsceneSubtitleAsset, Smeltry::PlayableAsset)

  public:
    static void Describe(Smeltry::TypeBuilder<CutsceneSubtitleAsset>& t);
    std::unique_ptr<Smeltry::PlayableBehaviour> CreateBehaviour(Smeltry::PlayableDirector& director) override;

    Smeltry::ExposedReference cutsceneControl;
    std::uint32_t dialogueLine = 0;
};

}  // namespace Grimhollow::Cutscene
