#pragma once

#include <memory>

#include "engine/async/task.h"
#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/cogwork.h"
#include "foundation/tween/custom_animation.h"
#include "foundation/tween/sequenced_animation.h"

namespace Grimhollow::Core::Cameras {

// The full-view quad in front of the eyes: fades to black, the stun blinks and the red damage
// tint. Its opacity is the sum of two terms, clamped to 0..1: the player guard's, written every
// frame during missions, and everyone else's (fades, blinks, the health service). The quad's
// renderer is off whenever the sum is 0, so it costs nothing while invisible. Every animation runs
// on real time, so fades work while the game is paused.
class CameraBlackout final : public Smeltry::Cogwork {
    SMELTRY_TYPE(CameraBlackout, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<CameraBlackout>& t) {
        t.Field("meshRenderer", &CameraBlackout::meshRenderer);
    }

    // The quad's shader reads these two properties.
    static int OpacityProperty();
    static int ColorProperty();
    static constexpr Smeltry::Color redColor{0.4f, 0.0f, 0.0f, 1.0f};

    // Fades the non-guard term to `opacity` over `duration` seconds (at once when not above 0) and
    // completes when the fade has. A fade asked for while another one runs is dropped: the task
    // completes at once and nothing changes.
    Smeltry::Task<> FadeOpacity(float opacity, float duration);
    // A stun: a quick blink to black, a flutter, then a slow clear through a faint red. Ignored
    // while a fade runs.
    void PlayStunBlinks();
    // A red flash over `duration` seconds, there and back.
    void PlayRedInOut(float duration);
    // From red to black over `duration` seconds; completes when there.
    Smeltry::Task<> PlayRedToBlack(float duration);
    void SetColorRed();
    void SetColorBlack();
    void SetGuardBlackoutOpacity(float opacity);
    void SetOtherOpacity(float opacity);

    float GuardOpacity() const { return guardOpacity; }
    float OtherOpacity() const { return otherOpacity; }
    bool IsFading() const { return fadeAnimation && fadeAnimation->IsPlaying(); }
    bool IsBlinking() const { return blinkAnimation && blinkAnimation->IsPlaying(); }
    void SetMeshRenderer(Smeltry::Renderer* renderer) { meshRenderer = renderer; }

  protected:
    void Awake() override;

  private:
    void UpdateOpacity();
    void SetBlackToRed(float t);
    void SetRedToBlack(float t);
    void SetColor(const Smeltry::Color& color);

    using FloatTween = VORN::Tween::CustomAnimation<>;

    Smeltry::Ref<Smeltry::Renderer> meshRenderer;
    // The renderer's own material instance, shared with it so it stays valid whatever happens to
    // the renderer.
    std::shared_ptr<Smeltry::Material> material;
    std::shared_ptr<FloatTween> fadeAnimation;
    std::shared_ptr<FloatTween> blinkStartAnimation;
    std::shared_ptr<FloatTween> redInOutAnimation;
    std::shared_ptr<FloatTween> redToBlackAnimation;
    std::shared_ptr<VORN::Tween::SequencedAnimation> blinkAnimation;
    float otherOpacity = 0.0f;
    float guardOpacity = 0.0f;
};

}  // namespace Grimhollow::Core::Cameras
