#pragma once

#include <string>

#include "engine/animation/animation_player.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::Animation {

// Posts the sound events named by "PostEvent" events of the clips played on its object.
class AnimationAudioCallbackReceiver final : public Smeltry::Cogwork, public Smeltry::IClipEventReceiver {
    SMELTRY_TYPE(AnimationAudioCallbackReceiver, Smeltry::Cogwork)

  public:
    void PostEvent(const std::string& audioEvent);
    void OnClipEvent(const Smeltry::ClipEvent& clipEvent, const Smeltry::PlaybackState& state) override;
};

}  // namespace Grimhollow::Gameplay::Animation
