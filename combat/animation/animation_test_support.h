#pragma once

// Groups, clips and a zombie-style animation system for the tests of the combat room (included by
// *_test.cpp only).

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "combat/animation/animation_group.h"
#include "combat/animation/animation_system.h"
#include "combat/register_types.h"
#include "core/register_types.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/scene/trellin.h"
#include "foundation/register_types.h"

namespace Grimhollow::Gameplay::Animation::Testing {

// Owns the clips and groups a test makes.
class AnimationContent {
  public:
    Smeltry::AnimationClip* Clip(const std::string& name, float length, bool loop) {
        auto clip = std::make_unique<Smeltry::AnimationClip>();
        clip->SetName(name);
        clip->SetLength(length);
        clip->SetLooping(loop);
        clips.push_back(std::move(clip));
        return clips.back().get();
    }

    // One clip variant: `loop` makes its clip loop; `endTime` is its state's end time.
    static AnimationData ClipData(Smeltry::AnimationClip* clip, float endTime = 1.0f, float fade = 0.0f) {
        AnimationData data;
        data.dataName = clip->Name();
        data.transition.SetClip(clip);
        data.transition.SetFadeDuration(fade);
        data.transition.SetNormalizedEndTime(endTime);
        return data;
    }

    AnimationGroup* Group(const std::string& name, std::vector<AnimationData> variants,
                          PlayMode mode = PlayMode::Sequential) {
        auto group = std::make_unique<AnimationGroup>();
        group->SetName(name);
        group->actionType = mode;
        group->animationData = std::move(variants);
        groups.push_back(std::move(group));
        return groups.back().get();
    }

    // Lets the clips and groups go while the engine that made them still runs.
    void Release() {
        groups.clear();
        clips.clear();
    }

  private:
    std::vector<std::unique_ptr<Smeltry::AnimationClip>> clips;
    std::vector<std::unique_ptr<AnimationGroup>> groups;
};

struct LayerSetup {
    std::uint32_t identifier;
    std::int32_t flags = 0;
    AnimationGroup* startingData = nullptr;
};

inline void RegisterGameTypes() {
    RegisterFoundationTypes();
    RegisterCoreTypes();
    RegisterCombatTypes();
}

// An animation system over a manually advanced player, one layer per setup in order (layer i on
// playback layer i). On an object of its own it is created active, so it builds its layers at once;
// on a given (inactive) object it builds them when that object is activated.
inline AnimationSystem* MakeAnimationSystem(std::initializer_list<LayerSetup> layers,
                                            Smeltry::Trellin* object = nullptr) {
    const bool ownObject = object == nullptr;
    if (ownObject) {
        object = Smeltry::Trellin::Create("Zombie");
        object->SetActive(false);
    }
    auto* player = object->AddComponent<Smeltry::AnimationPlayer>();
    player->SetManualAdvance(true);
    auto* system = object->AddComponent<AnimationSystem>();
    system->torvelComponent = player;
    int index = 0;
    for (const LayerSetup& setup : layers) {
        AnimationLayer layer;
        layer.layerIdentifer = setup.identifier;
        layer.torvelLayerIndex = index++;
        layer.layerParameters.layerParameters = setup.flags;
        layer.layerParameters.startingData = setup.startingData;
        system->animationLayers.push_back(layer);
    }
    if (ownObject) object->SetActive(true);
    return system;
}

}  // namespace Grimhollow::Gameplay::Animation::Testing
