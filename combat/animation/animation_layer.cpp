/*
 * Plays the variants of one group on a playback layer, counts their cycles from the whole part of
 * the normalized time and raises their timed events. Play chooses the first variant and
 * PlayAnimation starts it. Step then raises what is due, and the end marker leads through
 * HandleCycleFinished to the next variant or to the end of the group. A callback may start or end
 * a group in the middle of this, so code that runs after an event must check the generation before
 * it touches the event lists again.
 */
#include "combat/animation/animation_layer.h"

#include <cmath>
#include <limits>

#include "engine/animation/mixer_state.h"
#include "engine/math/random.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Gameplay::Animation {

void LayerParameter::Describe(Smeltry::TypeBuilder<LayerParameter>& t) {
    t.Field("layerParameters", &LayerParameter::layerParameters);
    t.Field("avatarMask", &LayerParameter::avatarMask);
    t.Field("startingData", &LayerParameter::startingData);
}

void AnimationLayer::Describe(Smeltry::TypeBuilder<AnimationLayer>& t) {
    t.Field("layerIdentifer", &AnimationLayer::layerIdentifer);
    t.Field("torvelLayerIndex", &AnimationLayer::torvelLayerIndex);
    t.Field("layerParameters", &AnimationLayer::layerParameters);
}

const AnimationData* AnimationLayer::CurrentAnimationData() const {
    const AnimationGroup* group = currentGroup.Get();
    // Covers the -1 left by an ended group as well as a list that has become shorter since the
    // variant started.
    if (group == nullptr || currentDataIndex < 0 ||
        currentDataIndex >= static_cast<int>(group->animationData.size())) {
        return nullptr;
    }
    return &group->animationData[static_cast<std::size_t>(currentDataIndex)];
}

Smeltry::PlaybackState* AnimationLayer::Play(AnimationGroup* group) {
    if (group == nullptr) return nullptr;
    if (const AnimationGroup* current = currentGroup.Get()) {
        // Equal priority refuses too: a current group with priority 5 turns away 5 and 3 and gives
        // way to 6. Playing the same group again is refused for the same reason.
        if (current->usePriority && current->priority >= group->priority) return nullptr;
        EndCurrentAnimationGroup();
    }
    const int count = static_cast<int>(group->animationData.size());
    if (count == 0) throw Smeltry::ArgumentException("The group " + group->Name() + " has no animation data");
    switch (group->actionType) {
        case PlayMode::Sequential:
            sequenceIndex = 0;
            break;
        case PlayMode::Random:
            sequenceIndex = Smeltry::Random::Range(0, count);
            break;
        default:
            throw Smeltry::ArgumentOutOfRangeException("actionType");
    }
    currentGroup = group;
    return PlayAnimation(sequenceIndex);
}

Smeltry::PlaybackState* AnimationLayer::PlayAnimation(int index) {
    Smeltry::PlaybackLayer* layer = torvelLayer.Get();
    AnimationGroup* group = currentGroup.Get();
    if (layer == nullptr || group == nullptr) return nullptr;
    if (index < 0 || index >= static_cast<int>(group->animationData.size())) {
        throw Smeltry::ArgumentOutOfRangeException(
            "index", "The group " + group->Name() + " has no animation data " + std::to_string(index));
    }
    const AnimationData& data = group->animationData[static_cast<std::size_t>(index)];
    // HandleCycleFinished never moves a persistent layer on, so a clip that stopped by itself
    // would have no successor.
    if (layerParameters.RequirePersistentAnimation() && !data.IsLoopable()) {
        throw Smeltry::InvalidOperationException(data.Description() +
                                                 " is required to Loop due to persistent data!");
    }
    cycleCount = 0;
    if (!data.IsLoopable()) {
        targetCycleCount = 1;
    } else {
        targetCycleCount = data.infiniteLoop ? std::numeric_limits<int>::max() : data.playCycles;
    }

    Smeltry::PlaybackState* state = nullptr;
    switch (data.transitionType) {
        case AnimationType::DirectionalMixer: {
            state = layer->Play(data.directionalMixerTransition);
            if (auto* mixer = dynamic_cast<Smeltry::DirectionalMixerState*>(state)) {
                mixer->SetParameter({0.0f, data.startingParameterValue.GetValue()});
                // The mixer's own time moves with its children's: the cycles are counted on it.
                mixer->SetNormalizedTime(data.startingNormalizedTime.GetValue());
            }
            break;
        }
        case AnimationType::LinearMixer: {
            state = layer->Play(data.linearMixerTransition);
            if (auto* mixer = dynamic_cast<Smeltry::LinearMixerState*>(state)) {
                const float v = data.startingParameterValue.GetValue();
                mixer->SetParameter(v);
                mixer->SetNormalizedTime(v);
            }
            break;
        }
        case AnimationType::Clip:
            state = layer->Play(data.transition);
            state->SetNormalizedTime(data.startingNormalizedTime.GetValue());
            break;
        default:
            throw Smeltry::ArgumentOutOfRangeException("transitionType");
    }
    state->SetApplyFootIK(true);
    // Set before SetEvents, which takes the end time from this state.
    torvelState = state;
    currentDataIndex = index;
    // PlayAnimation can run inside a RaiseEvents walk, and SetEvents is about to replace the lists
    // that walk reads. The new number makes it stop.
    ++generation;
    SetEvents(data);
    return state;
}

void AnimationLayer::SetEvents(const AnimationData& data) {
    Smeltry::PlaybackState* state = torvelState.Get();
    if (state != nullptr) state->ClearEvents();
    currentEvents.assign(data.animationEvents.begin(), data.animationEvents.end());
    const float endTime = state != nullptr ? state->NormalizedEndTime() : 1.0f;
    // The marker goes last, so an event placed exactly at the end time is still raised before the
    // cycle is closed.
    currentEvents.emplace_back(DynamicFloat(endTime), AnimationEvent::END_OF_CYCLE);
    completeEvents.assign(currentEvents.size(), 0);
}

void AnimationLayer::Step() {
    Smeltry::PlaybackState* state = torvelState.Get();
    // A variant that has used up its cycles raises nothing more. On a persistent layer with
    // playCycles 1, the clip goes on looping but its events come in the first cycle only.
    if (state == nullptr || currentGroup.Get() == nullptr || cycleCount >= targetCycleCount) return;
    const float time = state->NormalizedTime();
    const int n = static_cast<int>(std::floor(time));
    // With cycleCount 0, a frame at 0.9 raises events up to 0.9. The next frame at 1.1 raises the
    // rest with `at` 1.1, arms the list again and sets cycleCount to 1. A frame at 1.2 then has
    // progress 0.2, and an event at 0.05 comes there. One call closes one cycle at most, so a jump
    // over several is caught up over the following frames.
    if (n > cycleCount) {
        // The cycle closed between two frames: what it still owed (its end marker at the latest)
        // comes first, unless that already moved the layer on.
        if (!RaiseEvents(time - static_cast<float>(cycleCount))) return;
        const AnimationData* data = CurrentAnimationData();
        if (data == nullptr) return;
        SetEvents(*data);
        ++cycleCount;
        return;
    }
    progress = time - static_cast<float>(cycleCount);
    RaiseEvents(progress);
}

bool AnimationLayer::RaiseEvents(float at) {
    const std::uint32_t started = generation;
    // Walks in list order, not in order of time: two events due in the same frame come out as they
    // are listed.
    for (std::size_t i = 0; i < currentEvents.size(); ++i) {
        if (completeEvents[i] != 0) continue;
        // A copy, because the callback may start another variant, which refills currentEvents and
        // would leave a reference dangling.
        const AnimationEvent event = currentEvents[i];
        if (static_cast<float>(event.normalizedTime) > at) continue;
        // Marked before the event is handled; afterwards the flags may already belong to a new
        // variant.
        completeEvents[i] = 1;
        // The marker counts on hidden layers too, so their sequences keep moving. Other events are
        // used up there without a callback and do not come later.
        if (event.eventID == AnimationEvent::END_OF_CYCLE) {
            HandleCycleFinished();
        } else if (isActive && onCallback) {
            onCallback(event);
        }
        if (generation != started) return false;
    }
    return true;
}

void AnimationLayer::HandleCycleFinished() {
    AnimationGroup* group = currentGroup.Get();
    if (group == nullptr) return;
    // cycleCount still leaves out the cycle that is ending: with a target of 3, the markers at
    // counts 0 and 1 return here and the one at 2 goes on.
    if (targetCycleCount == -1 || cycleCount < targetCycleCount - 1 ||
        layerParameters.RequirePersistentAnimation()) {
        return;
    }
    const int count = static_cast<int>(group->animationData.size());
    // A lone variant with one cycle ends the group here, before loopGroup is looked at.
    if (count == 1 && targetCycleCount == 1) {
        EndCurrentAnimationGroup();
        return;
    }
    ++sequenceIndex;
    switch (group->actionType) {
        case PlayMode::Random:
            if (group->playSingleAnimationData) {
                EndCurrentAnimationGroup();
                return;
            }
            // Replaces the increment above; the draw may pick the same variant again.
            sequenceIndex = Smeltry::Random::Range(0, count);
            break;
        case PlayMode::Sequential:
            // With three variants, the step after index 2 gives 3, which ends the group or wraps
            // to 0.
            if (sequenceIndex >= count) {
                if (!group->loopGroup) {
                    EndCurrentAnimationGroup();
                    return;
                }
                sequenceIndex = 0;
            }
            break;
        default:
            throw Smeltry::ArgumentOutOfRangeException("actionType");
    }
    PlayAnimation(sequenceIndex);
}

void AnimationLayer::EndCurrentAnimationGroup() {
    float fade = 0.0f;
    if (const Smeltry::PlaybackState* state = torvelState.Get()) {
        // Measured from the end time, not from the current position: an end time of 0.75 and a
        // duration of 2 give a fade of 0.5. An end time of 1 or more gives no fade.
        const float remaining = 1.0f - state->NormalizedEndTime();
        // A state standing still (speed 0) has no time left to fade over.
        if (remaining > 0.0f) fade = remaining * state->Duration();
        if (!std::isfinite(fade)) fade = 0.0f;
    }
    EndCurrentAnimationGroup(fade);
}

void AnimationLayer::EndCurrentAnimationGroup(float fadeDuration) {
    if (Smeltry::PlaybackLayer* layer = torvelLayer.Get()) layer->StartFade(0.0f, fadeDuration);
    // torvelState is kept, so the empty group is what stops Step from raising further events.
    currentGroup = nullptr;
    currentDataIndex = -1;
    ++generation;
}

void AnimationLayer::ContinueAnimation(AnimationGroup* group) {
    AnimationGroup* current = currentGroup.Get();
    // A late call for a group that has since been replaced does nothing.
    if (group == nullptr || group != current) return;
    // Goes through the list in order even for a Random group, whatever cycles are left.
    ++sequenceIndex;
    if (sequenceIndex >= static_cast<int>(current->animationData.size())) {
        if (!current->loopGroup) {
            EndCurrentAnimationGroup();
            return;
        }
        sequenceIndex = 0;
    }
    PlayAnimation(sequenceIndex);
}

}  // namespace Grimhollow::Gameplay::Animation
