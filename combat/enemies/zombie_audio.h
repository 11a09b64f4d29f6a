#pragma once

#include <cstdint>

#include "core/config/vellum_dropdowns.h"
#include "engine/async/task.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay::Animation {
struct AnimationEvent;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieRig;

// A zombie's voice, on its sound object: an emote loop chosen by its AI, one-shot vocals from its
// animations (a one-shot in the loop's own switch interrupts the loop and brings it back after),
// and the occlusion of both by the level.
class ZombieAudio final : public Smeltry::Cogwork {
    SMELTRY_TYPE(ZombieAudio, Smeltry::Cogwork)

  public:
    using WiseEvent = Utils::VellumDropdowns::WiseEvent;
    using WiseSwitch = Utils::VellumDropdowns::WiseSwitch;

    static constexpr const char* STOP_ZOMBIE_EMOTE_LOOP = "STOP_ZOMBIE_EMOTE_LOOP";

    static void Describe(Smeltry::TypeBuilder<ZombieAudio>& t);

    // Hears the rig's animation sound events, waits for the sound engine, then sets the model's
    // voice switch and adds the occlusion emitter.
    Smeltry::Task<> InitializeAsync(ZombieRig* rig);

    void PlayPersistent(const WiseSwitch& audioSwitch, const WiseEvent& audioEvent);
    void StopPersistent();
    void PlayOneShotZombieVocal(const WiseSwitch& audioSwitch, const WiseEvent& audioEvent);

    std::int32_t emitterLayerMask = 0;
    float emitterFadeTime = 0.5f;
    float emitterMaxDistance = -1.0f;
    float emitterRefreshInterval = 1.0f;

  private:
    void PlayAudio(const Animation::AnimationEvent& event);

    WiseSwitch persistentSwitch;
    WiseEvent persistentEvent;
};

}  // namespace Grimhollow::Gameplay::Enemies
