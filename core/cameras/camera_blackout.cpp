/*
 * Drives the opacity and tint of a quad through tweens built once in Awake and reused by the Play
 * and Fade calls, so none of those may run before Awake. Fades and stun blinks both write
 * otherOpacity, which UpdateOpacity adds to the guard's term, and for that reason a running fade
 * keeps blinks out and a new fade stops them. The colour tweens write only the tint, so they show
 * only while the opacity is above 0.
 */
#include "core/cameras/camera_blackout.h"

#include "foundation/game_utils/async_utils.h"

#include "engine/async/shared_task.h"
#include "engine/async/task_completion_source.h"
#include "engine/async/waits.h"
#include "engine/math/mathf.h"
#include "engine/render/shader.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/paralleled_animation.h"
#include "foundation/tween/wait_animation.h"

namespace Grimhollow::Core::Cameras {
namespace {

using VORN::Tween::AbstractAnimation;
using VORN::Tween::Easings::Ease;

// Ends without suspending, for the paths of FadeOpacity that have nothing to wait for.
Smeltry::Task<> Completed() {
    co_return;
}

}  // namespace

int CameraBlackout::OpacityProperty() {
    static const int id = Smeltry::Shader::PropertyToID("_Opacity");
    return id;
}

int CameraBlackout::ColorProperty() {
    static const int id = Smeltry::Shader::PropertyToID("_Color");
    return id;
}

void CameraBlackout::Awake() {
    if (Smeltry::Renderer* renderer = meshRenderer.Get()) {
        // The call to material() gives the renderer its own instance, which sharedMaterial() then
        // hands out for keeping. Without it the fades would write into a material that other
        // renderers may share.
        renderer->material();
        material = renderer->sharedMaterial();
        renderer->SetEnabled(false);
    } else {
        // A quad without a renderer still keeps its opacity, for the fades that wait on it.
        material = std::make_shared<Smeltry::Material>();
    }
    // The term starts at the material's own opacity, yet the quad stays hidden until the next
    // opacity write.
    otherOpacity = material->GetFloat(OpacityProperty());

    const auto driver = VORN::Tween::UnscaledAnimationDriver::Instance();
    const auto setOther = [this](float value) { SetOtherOpacity(value); };
    const auto blackToRed = [this](float t) { SetBlackToRed(t); };

    fadeAnimation = std::make_shared<FloatTween>(setOther, 0.0f, 1.0f, 1.0f, &Ease::Sine::InOut);
    fadeAnimation->SetAnimationDriver(driver);

    blinkAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    blinkAnimation->SetAnimationDriver(driver);
    blinkStartAnimation = std::make_shared<FloatTween>(setOther, 0.0f, 1.0f, 0.08f, &Ease::Expo::Out);
    auto clearing = std::make_shared<VORN::Tween::ParalleledAnimation>();
    // The ping-pong ease runs out to 0.15 of the way to red and back, so red peaks at 0.4 * 0.15 =
    // 0.06 and the tint ends black while the opacity is still clearing.
    clearing->Add({std::make_shared<FloatTween>(blackToRed, 0.0f, 0.15f, 1.0f, &Ease::PingPong::Sine),
                   std::make_shared<FloatTween>(setOther, 1.0f, 0.0f, 1.4f, &Ease::Cubic::In)});
    // The steps take 0.08, 0.3, 0.4, 0.06 and 1.4 seconds, 2.24 in all. The third dips from 1 to
    // 0.7 and returns, so the clear can start from 1 without a jump.
    blinkAnimation->Add({blinkStartAnimation, std::make_shared<VORN::Tween::WaitAnimation>(0.3f),
                         std::make_shared<FloatTween>(setOther, 1.0f, 0.7f, 0.4f, &Ease::PingPong::Parabola),
                         std::make_shared<VORN::Tween::WaitAnimation>(0.06f), clearing});

    redInOutAnimation = std::make_shared<FloatTween>(blackToRed, 0.0f, 1.0f, 1.0f, &Ease::PingPong::Parabola);
    redInOutAnimation->SetAnimationDriver(driver);
    redToBlackAnimation = std::make_shared<FloatTween>([this](float t) { SetRedToBlack(t); }, 0.0f, 1.0f,
                                                       1.0f, &Ease::Sine::In);
    redToBlackAnimation->SetAnimationDriver(driver);
}

Smeltry::Task<> CameraBlackout::FadeOpacity(float opacity, float duration) {
    if (fadeAnimation->IsPlaying()) return Completed();
    blinkAnimation->Abort();
    fadeAnimation->Abort();
    if (duration > 0.0f) {
        // Starts from the term and not from the shown sum, which would count the guard's share
        // twice.
        fadeAnimation->SetFrom(otherOpacity);
        fadeAnimation->SetTo(opacity);
        fadeAnimation->SetDuration(duration);
        return Utils::AsyncUtils::PlayNow(*fadeAnimation);
    }
    SetOtherOpacity(opacity);
    return Completed();
}

void CameraBlackout::PlayStunBlinks() {
    // A blink would write the same term as the fade and break its course.
    if (fadeAnimation->IsPlaying()) return;
    blinkAnimation->Abort();
    // Only the first step has a variable start; it is set on each call so that the blink closes
    // from what is on screen.
    blinkStartAnimation->SetFrom(material->GetFloat(OpacityProperty()));
    blinkAnimation->Play();
}

void CameraBlackout::PlayRedInOut(float duration) {
    redInOutAnimation->SetDuration(duration);
    redInOutAnimation->Play();
}

Smeltry::Task<> CameraBlackout::PlayRedToBlack(float duration) {
    redToBlackAnimation->SetDuration(duration);
    return Utils::AsyncUtils::PlayNow(*redToBlackAnimation);
}

void CameraBlackout::SetColorRed() {
    SetColor(redColor);
}

void CameraBlackout::SetColorBlack() {
    SetColor(Smeltry::Color::black());
}

void CameraBlackout::SetGuardBlackoutOpacity(float opacity) {
    guardOpacity = opacity;
    UpdateOpacity();
}

void CameraBlackout::SetOtherOpacity(float opacity) {
    otherOpacity = opacity;
    UpdateOpacity();
}

void CameraBlackout::UpdateOpacity() {
    // The clamp applies to the sum and the terms keep their raw values: 0.6 and 0.7 show as 1, and
    // once the guard's 0.6 goes back to 0 the quad shows 0.7.
    const float opacity = Smeltry::Mathf::Clamp01(guardOpacity + otherOpacity);
    material->SetFloat(OpacityProperty(), opacity);
    if (Smeltry::Renderer* renderer = meshRenderer.Get()) renderer->SetEnabled(opacity > 0.0f);
}

void CameraBlackout::SetBlackToRed(float t) {
    SetColor(Smeltry::Color::Lerp(Smeltry::Color::black(), redColor, t));
}

void CameraBlackout::SetRedToBlack(float t) {
    SetColor(Smeltry::Color::Lerp(redColor, Smeltry::Color::black(), t));
}

void CameraBlackout::SetColor(const Smeltry::Color& color) {
    material->SetColor(ColorProperty(), color);
}

}  // namespace Grimhollow::Core::Cameras
