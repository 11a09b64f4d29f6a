/*
 * Advances the layers of an animated object and turns their weighted root velocities into one
 * movement per advance. Evaluate works out the root motion first, then steps the states, which may
 * call back into game code, then steps the fades, and last moves the object and tells the
 * listeners. Because those callbacks can add layers, start states or destroy the player, the loops
 * go by index and check a handle to the player before touching its members again.
 */
#include "engine/animation/animation_player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/exceptions.h"
#include "engine/object/time.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

namespace Smeltry {

AnimationPlayer::AnimationPlayer() {
    layers_.push_back(std::make_unique<PlaybackLayer>(*this, 0));
}

AnimationPlayer::~AnimationPlayer() = default;

void AnimationPlayer::Describe(TypeBuilder<AnimationPlayer>& t) {
    t.Field("skeleton", &AnimationPlayer::skeleton);
    t.Field("manualAdvance", &AnimationPlayer::manualAdvance);
    t.Field("applyRootMotion", &AnimationPlayer::applyRootMotion);
}

// Growing is allowed during an advance because the layers are held by pointer and keep their
// addresses when the vector reallocates. Shrinking is not, since Evaluate may be inside one of the
// layers removed.
void AnimationPlayer::SetLayerCount(int count) {
    if (count < 0 || count > kMaxLayers) throw ArgumentOutOfRangeException("count");
    if (count < LayerCount() && evaluating_) {
        throw InvalidOperationException("Layers cannot be removed while the animation player is advancing");
    }
    if (count < LayerCount()) {
        layers_.resize(static_cast<std::size_t>(count));
        return;
    }
    while (LayerCount() < count) layers_.push_back(std::make_unique<PlaybackLayer>(*this, LayerCount()));
}

PlaybackLayer* AnimationPlayer::Layer(int index) {
    if (index < 0 || index >= kMaxLayers) throw ArgumentOutOfRangeException("index");
    // Asking for layer 3 of a player with one layer makes layers 1, 2 and 3. This also brings
    // layer 0 back after the count was set to 0.
    if (index >= LayerCount()) SetLayerCount(index + 1);
    return layers_[static_cast<std::size_t>(index)].get();
}

PlaybackState* AnimationPlayer::Play(const AnimationTransition& transition) {
    return Layer(0)->Play(transition);
}

PlaybackState* AnimationPlayer::Play(const AnimationTransition& transition, float fadeDuration,
                                     FadeMode mode) {
    return Layer(0)->Play(transition, fadeDuration, mode);
}

PlaybackState* AnimationPlayer::Play(AnimationClip* clip, float fadeDuration, FadeMode mode) {
    return Layer(0)->Play(clip, fadeDuration, mode);
}

void AnimationPlayer::Stop() {
    for (auto& layer : layers_) layer->Stop();
}

void AnimationPlayer::Update() {
    if (!manualAdvance) Evaluate(Time::deltaTime());
}

void AnimationPlayer::Evaluate(float deltaTime) {
    if (!std::isfinite(deltaTime)) throw ArgumentOutOfRangeException("deltaTime");
    // Checked before Finish exists, so a refused nested call cannot clear the flag of the advance
    // that is still running.
    if (evaluating_)
        throw InvalidOperationException("An animation player cannot be advanced from inside its own advance");
    const Ref<AnimationPlayer> self(this);
    // Ends the advance however it ends: a listener may throw, or destroy the player outright.
    struct Finish {
        const Ref<AnimationPlayer>& player;
        ~Finish() {
            if (AnimationPlayer* p = player.Get()) {
                p->evaluating_ = false;
                for (auto& layer : p->layers_) layer->RemoveDisposed();
            }
        }
    } finish{self};
    evaluating_ = true;

    // Uses the weights as they stand before this advance's steps and fades. A state halfway
    // through a fade counts at half weight for the whole of deltaTime, even if the fade ends
    // within it.
    ComputeRootMotion(deltaTime);
    // By index, and only the states there were at the start: a listener may play or add states,
    // which then begin to move on the next advance.
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        PlaybackLayer* layer = layers_[l].get();
        const std::size_t count = layer->states_.size();
        // The second bound covers a list that has become shorter than it was at the start.
        for (std::size_t i = 0; i < count && i < layer->states_.size(); ++i) {
            layer->states_[i]->Step(deltaTime, *this);
            // Once the player is gone, layers_ and the rest of its members are too, so nothing
            // more may be read.
            if (!self) return;
        }
    }
    for (auto& layer : layers_) layer->StepFade(deltaTime);

    if (applyRootMotion && (deltaPosition_ != glm::vec3(0.0f) || deltaRotation_ != Quaternion::identity())) {
        Transform* t = GetTransform();
        // The displacement is already in world space and is simply added. The turn is multiplied
        // on the right, which makes it a turn about the object's own up axis.
        t->SetPositionAndRotation(t->Position() + deltaPosition_, t->Rotation() * deltaRotation_);
    }
    // The advance still counts as running here, so a listener that calls Evaluate or removes
    // layers gets an exception.
    OnRootMotion.Invoke();
}

void AnimationPlayer::ComputeRootMotion(float deltaTime) {
    // Layers blend in order: an overriding layer replaces what is below it by as much as its
    // weight and its states' weights cover; an additive one adds to it.
    glm::vec3 velocity(0.0f);
    float angularVelocity = 0.0f;
    for (const auto& layer : layers_) {
        const float w = layer->Weight();
        if (w <= 0.0f) continue;
        glm::vec3 layerVelocity(0.0f);
        float layerAngular = 0.0f;
        float cover = 0.0f;
        for (const auto& s : layer->states_) {
            if (!s->IsPlaying() || s->Weight() <= 0.0f) continue;
            layerVelocity += s->RootVelocity() * s->Weight();
            layerAngular += s->RootAngularVelocity() * s->Weight();
            cover += s->Weight();
        }
        if (layer->IsAdditive()) {
            velocity += layerVelocity * w;
            angularVelocity += layerAngular * w;
        } else {
            // With a layer weight of 0.5 and states covering 1, half of the motion below is kept.
            // A layer with no playing states covers 0 and keeps all of it. The clamps stop weights
            // that sum above 1 from making the kept share negative.
            const float keep = 1.0f - std::min(1.0f, w * std::min(1.0f, cover));
            velocity = velocity * keep + layerVelocity * w;
            angularVelocity = angularVelocity * keep + layerAngular * w;
        }
    }
    const Transform* t = GetTransform();
    // Turned by the rotation the object has before this advance's own turn is applied.
    deltaPosition_ = t->Rotation() * (velocity * deltaTime);
    const float turn = angularVelocity * deltaTime;
    deltaRotation_ = turn != 0.0f ? Quaternion::AngleAxis(turn, Vector3::up()) : Quaternion::identity();
}

void AnimationPlayer::DispatchClipEvent(const ClipEvent& clipEvent, const PlaybackState& state) {
    // Gathered as handles first: a receiver may destroy another before its turn.
    std::vector<IClipEventReceiver*> found;
    // A receiver may set off another dispatch. The nested one works in local lists, because
    // clearing the shared ones would break the loop of the outer dispatch.
    std::vector<IClipEventReceiver*>& list = dispatching_ ? found : receivers_;
    std::vector<Ref<IClipEventReceiver>> nestedHandles;
    std::vector<Ref<IClipEventReceiver>>& handles = dispatching_ ? nestedHandles : receiverHandles_;
    list.clear();
    handles.clear();
    GetTrellin()->GetComponents(list);
    for (IClipEventReceiver* r : list) handles.emplace_back(r);
    const bool outer = !dispatching_;
    dispatching_ = true;
    const Ref<AnimationPlayer> self(this);
    struct Done {
        const Ref<AnimationPlayer>& player;
        bool outer;
        ~Done() {
            // Only the outermost dispatch releases the shared lists, and only if the player still
            // exists.
            if (outer && player) player->dispatching_ = false;
        }
    } done{self, outer};
    for (std::size_t i = 0; i < handles.size(); ++i) {
        if (IClipEventReceiver* r = handles[i].Get()) r->OnClipEvent(clipEvent, state);
        // The handles may be a member of the destroyed player, so the loop must not test their
        // size again.
        if (!self) return;
    }
}

}  // namespace Smeltry
