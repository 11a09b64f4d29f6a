#pragma once

#include <string>

#include "engine/animation/animation_player.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::Enemies {

class ZombieRig;

// Hears the named sound events of a zombie's clips ("PostEvent" with an event name, "SetSwitch"
// with "Group/Switch") and plays them on its object while the zombie lives.
class ZombieAnimationAudioCallbackReceiver final : public Smeltry::Cogwork,
                                                   public Smeltry::IClipEventReceiver {
    SMELTRY_TYPE(ZombieAnimationAudioCallbackReceiver, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieAnimationAudioCallbackReceiver>& t);

    void PostEvent(const std::string& audioEvent);
    void SetSwitch(const std::string& audioSwitch);
    void OnClipEvent(const Smeltry::ClipEvent& clipEvent, const Smeltry::PlaybackState& state) override;

    Smeltry::Ref<ZombieRig> zombieRig;

  private:
    bool IsDead() const;
};

}  // namespace Grimhollow::Gameplay::Enemies
