#pragma once

#include <cstdint>

#include "combat/enemies/zombie_data.h"
#include "engine/animation/playback_state.h"
#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Grimhollow::Gameplay {
class LoadoutService;
}

namespace Grimhollow::Gameplay::AI {
class ZombieStateController;
}

namespace Grimhollow::Gameplay::Animation {
class AnimationGroup;
class AnimationMap;
class AnimationSystem;
}  // namespace Grimhollow::Gameplay::Animation

namespace Grimhollow::Gameplay::Enemies {

class ZombieAudio;
class ZombieLogic;
class ZombieTimeScale;
class ZombieVisual;

// One zombie placed in a mission scene, the root of its parts. It owns the data they share, gives
// them each other, and carries the zombie through its life: parked hidden after its first frame,
// brought on by an encounter (SetActive, then Activate), parked again by Cleanup and hiding.
class ZombieRig : public Smeltry::Cogwork, public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(ZombieRig, Smeltry::Cogwork)

  public:
    static constexpr float SMALL_GUY_SIZE_MODIFIER = 0.75f;

    static void Describe(Smeltry::TypeBuilder<ZombieRig>& t);

    AI::ZombieStateController* StateController() const { return stateController.Get(); }
    Smeltry::Rigidbody* Rigidbody() const { return rigidbody.Get(); }
    ZombieTimeScale* TimeScale() const { return timeScale.Get(); }
    ZombieAudio* Audio() const { return zombieAudio.Get(); }
    Animation::AnimationSystem* AnimationSystem() const { return animationSystem.Get(); }
    ZombieData& Data() { return data; }
    const ZombieData& Data() const { return data; }
    // The first logic among the rig's children, taken when the rig is created.
    ZombieLogic* Logic() const { return logic.Get(); }
    void SetLogic(ZombieLogic* value);
    Animation::AnimationMap* AnimationMap() const { return animationMap.Get(); }
    // Replaces the map in use when it is another one.
    void SetAnimationMap(Animation::AnimationMap* map);
    ZombieVisual* Visual() const;
    float CssFadeInDuration() const { return cssFadeInDuration; }

    // Brings a parked zombie into play: its body turns dynamic, it shows, its clock runs and its AI
    // starts over at the first state of its initial map.
    void SetActive();
    // Starts the ease-in of slow motion and lets the zombie start acting.
    void Activate();
    // Stops the zombie's voice loop; the caller then hides it.
    void Cleanup();

    // The group of the current map for an animation id (building the map's look-up on first use),
    // or null.
    Animation::AnimationGroup* GetAnimationGroup(std::uint32_t type);
    // Null when nothing played: no group for the id, a refusal, or no animation system.
    Smeltry::PlaybackState* PlayAnimation(std::uint32_t layer, std::uint32_t animationType);
    Smeltry::PlaybackState* PlayAnimation(std::uint32_t layer, Animation::AnimationGroup* group);

    void HandleDependencyInjectionComplete() override;

    Smeltry::Event<> OnZombieSetActive;
    Smeltry::Event<> OnZombieActivated;

    Smeltry::Ref<AI::ZombieStateController> stateController;
    Smeltry::Ref<Smeltry::Rigidbody> rigidbody;
    Smeltry::Ref<ZombieTimeScale> timeScale;
    Smeltry::Ref<ZombieAudio> zombieAudio;
    Smeltry::Ref<Animation::AnimationSystem> animationSystem;
    // Seconds of the slow-motion fade-in after activation.
    float cssFadeInDuration = 2.0f;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    Smeltry::Task<> PrepareAndPark();

    Smeltry::Ref<LoadoutService> loadoutService;
    ZombieData data;
    Smeltry::Ref<ZombieLogic> logic;
    Smeltry::Ref<Animation::AnimationMap> animationMap;
    bool smallGuyApplied = false;
};

}  // namespace Grimhollow::Gameplay::Enemies
