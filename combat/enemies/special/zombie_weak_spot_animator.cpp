/*
 * Awake builds one parallel animation from the blend shape and the rim power of both renderers,
 * then starts it; Pulse replays it from its own completion callback, so the glow loops without
 * further calls. The hit event from the spot breaks the loop: the animation is aborted, and the
 * weight and both rims are set to zero. The renderers, ranges and duration are read while the
 * animation is built, so they must be in place before Awake.
 */
#include "combat/enemies/special/zombie_weak_spot_animator.h"

#include "combat/enemies/special/zombie_weak_spot.h"
#include "engine/render/shader.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/blend_shape_animation.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/float_shader_property_animation.h"
#include "foundation/tween/paralleled_animation.h"

namespace Grimhollow::Gameplay::Enemies {

namespace {
int RimPowerId() {
    // Static, so the name is looked up on the first call alone.
    static const int id = Smeltry::Shader::PropertyToID(ZombieWeakSpotAnimator::RIM_POWER_PROPERTY);
    return id;
}
}  // namespace

// Both are defined here because the header just declares ParalleledAnimation, and unique_ptr needs
// the full type to delete it.
ZombieWeakSpotAnimator::ZombieWeakSpotAnimator() = default;
ZombieWeakSpotAnimator::~ZombieWeakSpotAnimator() = default;

void ZombieWeakSpotAnimator::Describe(Smeltry::TypeBuilder<ZombieWeakSpotAnimator>& t) {
    t.Field("zombieWeakSpot", &ZombieWeakSpotAnimator::zombieWeakSpot);
    t.Field("skinnedMeshRenderer", &ZombieWeakSpotAnimator::skinnedMeshRenderer);
    t.Field("ribMeshRenderer", &ZombieWeakSpotAnimator::ribMeshRenderer);
    t.Field("blendShapeIndex", &ZombieWeakSpotAnimator::blendShapeIndex);
    t.Field("ribMaterialIndex", &ZombieWeakSpotAnimator::ribMaterialIndex);
    t.Field("pulseRange", &ZombieWeakSpotAnimator::pulseRange);
    t.Field("rimRange", &ZombieWeakSpotAnimator::rimRange);
    t.Field("pulseDuration", &ZombieWeakSpotAnimator::pulseDuration);
}

void ZombieWeakSpotAnimator::Awake() {
    if (ZombieWeakSpot* spot = zombieWeakSpot.Get())
        hitSubscriptions.Add(spot->OnWeakSpotHit.Subscribe(this, &ZombieWeakSpotAnimator::HandleWeakSpotHit));
    using namespace VORN::Tween;
    // One play goes out and back: with the default duration of 1 s and range of 20 to 100, the
    // weight is 100 at 0.5 s and 20 again at 1 s.
    const Easings::EasingFunction pingPong = &Easings::Ease::PingPong::Sine;
    pulseAnimation = std::make_unique<ParalleledAnimation>();
    pulseAnimation->Add(std::make_shared<BlendShapeAnimation>(skinnedMeshRenderer.Get(), blendShapeIndex,
                                                              pulseRange.From(), pulseRange.To(),
                                                              pulseDuration, pingPong));
    pulseAnimation->Add(std::make_shared<FloatShaderPropertyAnimation>(
        skinnedMeshRenderer.Get(), RimPowerId(), rimRange.From(), rimRange.To(), pulseDuration, pingPong));
    // The engine's renderers draw with one material each: the ribs' is theirs.
    pulseAnimation->Add(std::make_shared<FloatShaderPropertyAnimation>(
        ribMeshRenderer.Get(), RimPowerId(), rimRange.From(), rimRange.To(), pulseDuration, pingPong));
    pulseAnimation->SetAnimationDriver(ScaledAnimationDriver::Instance());
    Pulse();
}

void ZombieWeakSpotAnimator::Pulse() {
    // Each pulse restarts the last from its end, with nothing new to keep: a spot glowing on a zombie
    // in play costs its frames no allocation.
    pulseAnimation->Play([this] { Pulse(); });
}

bool ZombieWeakSpotAnimator::IsPulsing() const {
    return pulseAnimation != nullptr && pulseAnimation->IsPlaying();
}

void ZombieWeakSpotAnimator::HandleWeakSpotHit() {
    hitSubscriptions.Clear();
    // The abort comes before the zeros; a pulse still playing would write over them on its next
    // frame.
    AbortPulse();
    if (Smeltry::SkinnedMeshRenderer* body = skinnedMeshRenderer.Get()) {
        body->SetBlendShapeWeight(blendShapeIndex, 0.0f);
        body->material().SetFloat(RimPowerId(), 0.0f);
    }
    if (Smeltry::Renderer* ribs = ribMeshRenderer.Get()) ribs->material().SetFloat(RimPowerId(), 0.0f);
}

void ZombieWeakSpotAnimator::AbortPulse() {
    // After a hit nothing is playing, so the later call from OnDestroy does nothing.
    if (pulseAnimation != nullptr && pulseAnimation->IsPlaying()) pulseAnimation->Abort();
}

void ZombieWeakSpotAnimator::OnDestroy() {
    AbortPulse();
}

}  // namespace Grimhollow::Gameplay::Enemies
