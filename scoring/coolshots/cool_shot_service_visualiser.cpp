/*
 * Turns requests for a slow-motion look into tweens that write global shader values as they run.
 * The static setters keep the last radius, strength and mask side in shared statics, and the
 * animations go through those same setters, so a strength set by hand also decides how the next
 * transition in runs. A transition in leads to a contrast flash, while a transition out fades the
 * strength alone. The danger colour runs beside them on its own animation. The body-part highlight
 * is separate: it writes to the materials of one zombie part instead of the globals.
 */
#include "scoring/coolshots/cool_shot_service_visualiser.h"

#include <cmath>

#include <glm/vec4.hpp>

#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/enemies/zombie_visual.h"
#include "core/config/content_library.h"
#include "core/config/cool_shot_config.h"
#include "core/startup/core_scene.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "mission/session/time_service.h"

namespace Grimhollow::Gameplay::CoolShots {

namespace {

namespace Ease = VORN::Tween::Easings;

// The strength is full well before the sphere has closed: in a transition of 1 s it reaches 1 at
// 0.35 s, the radius 0 at 1 s.
constexpr float kAlphaShareOfTransition = 0.35f;
constexpr float kFlashDuration = 0.28f;

// Looked up once for the process; the ids never change after that.
struct ShaderIds {
    int inverseMask = Smeltry::Shader::PropertyToID("SlowMo_InverseMask");
    int centerPosition = Smeltry::Shader::PropertyToID("SlowMo_CenterPosition");
    int radius = Smeltry::Shader::PropertyToID("SlowMo_Radius");
    int hardness = Smeltry::Shader::PropertyToID("SlowMo_Hardness");
    int contrast = Smeltry::Shader::PropertyToID("SlowMo_Contrast");
    int alpha = Smeltry::Shader::PropertyToID("SlowMo_Alpha");
    int enemyColor = Smeltry::Shader::PropertyToID("SlowMo_EnemyColor");
    int envColor = Smeltry::Shader::PropertyToID("SlowMo_EnvColor");
    int envColorStrength = Smeltry::Shader::PropertyToID("SlowMo_EnvColorStrength");
    int rimPower = Smeltry::Shader::PropertyToID("_RimPower");
    int rimColor = Smeltry::Shader::PropertyToID("_RimColor");
};

// The static is built on the first call, not at program load, so no id is asked for before some
// setter needs one.
const ShaderIds& Ids() {
    static const ShaderIds ids;
    return ids;
}

// The 0 to 1 range is a starting point; the sphere and strength animations get their own ends
// through SetFrom and SetTo before each play.
std::unique_ptr<VORN::Tween::CustomAnimation<>> MakeAnimation(
    std::function<void(float)> update, float duration, Ease::EasingFunction easing,
    std::shared_ptr<VORN::Tween::IAnimationDriver> driver) {
    auto animation = std::make_unique<VORN::Tween::CustomAnimation<>>(std::move(update), 0.0f, 1.0f, duration,
                                                                      std::move(easing));
    animation->SetAnimationDriver(std::move(driver));
    return animation;
}

// The rim pulse of a zombie's part: a renderer gone mid-window (the part shot off) ends it before it
// writes again, so the rest of the part never keeps a half-lit rim.
class HighlightAnimation final : public VORN::Tween::CustomAnimation<> {
  public:
    // Keeps a reference to the caller's list, not a copy, so the list must outlive the animation,
    // and refilling it changes what IsValid checks.
    HighlightAnimation(std::function<void(float)> update,
                       const std::vector<Smeltry::Ref<Smeltry::Renderer>>& renderers)
        : CustomAnimation(std::move(update), 0.0f, 1.0f, 1.0f, Ease::Ease::PingPong::Parabola),
          renderers(renderers) {}

    // One missing renderer ends the pulse for the whole part. An empty list counts as valid.
    bool IsValid() const override {
        for (const Smeltry::Ref<Smeltry::Renderer>& renderer : renderers) {
            if (renderer.Get() == nullptr) return false;
        }
        return true;
    }

  private:
    const std::vector<Smeltry::Ref<Smeltry::Renderer>>& renderers;
};

}  // namespace

CoolShotServiceVisualiser::CoolShotServiceVisualiser() {
    // The screen effects run on unscaled time, so the slow motion they accompany does not stretch
    // them. The highlight below follows the player's time scale instead.
    const auto unscaled = VORN::Tween::UnscaledAnimationDriver::Instance();
    sphereRadiusAnimation = MakeAnimation(&UpdateSphereRadius, 1.0f, Ease::Ease::Cubic::Out, unscaled);
    alphaAnimation = MakeAnimation(&UpdateSlowMoAlpha, 1.0f, Ease::Ease::Cubic::In, unscaled);
    flashAnimation =
        MakeAnimation(&UpdateSlowMoContrast, kFlashDuration, Ease::Ease::PingPong::Parabola, unscaled);
    dangerColorAnimation =
        MakeAnimation(&UpdateEnvironmentColorStrength, 1.0f, Ease::Ease::PingPong::Parabola, unscaled);
    highlightAnimation = std::make_unique<HighlightAnimation>([this](float value) { UpdateHighlight(value); },
                                                              highlightRenderers);
    highlightAnimation->SetAnimationDriver(TimeService::PlayerTimeScaleAnimationDriver::Instance());
    ResetShader();
}

CoolShotServiceVisualiser::~CoolShotServiceVisualiser() = default;

// The mask value is written on each call, but the radius flips only when the side changes, so
// repeated calls are harmless. A radius of 50 becomes |200 - 50| = 150, and turning the mask back
// gives 50 again.
void CoolShotServiceVisualiser::SetInverseMask(bool inverse) {
    Smeltry::Shader::SetGlobalInt(Ids().inverseMask, inverse ? 1 : 0);
    if (inverse == isInverse) return;
    isInverse = inverse;
    // The sphere swaps inside for outside, so the same screen stays covered.
    UpdateSphereRadius(std::abs(DRAW_DISTANCE - currentSphereRadius));
}

void CoolShotServiceVisualiser::SetSphereCenter(const glm::vec3& position) {
    Smeltry::Shader::SetGlobalVector(Ids().centerPosition, glm::vec4(position, 0.0f));
}

void CoolShotServiceVisualiser::UpdateSphereRadius(float radius) {
    currentSphereRadius = radius;
    Smeltry::Shader::SetGlobalFloat(Ids().radius, radius);
}

void CoolShotServiceVisualiser::UpdateSlowMoHardness(float hardness) {
    Smeltry::Shader::SetGlobalFloat(Ids().hardness, hardness);
}

// With the range at 0 to 1 the value passes unchanged; with 0.2 to 0.6, a value of 0.5 writes 0.4.
// At rest the shader therefore holds the range's lower bound, not necessarily 0.
void CoolShotServiceVisualiser::UpdateSlowMoContrast(float value) {
    Smeltry::Shader::SetGlobalFloat(Ids().contrast, contrastRange.Lerp(value));
}

void CoolShotServiceVisualiser::UpdateSlowMoAlpha(float alpha) {
    // TransitionIn branches on this copy and TransitionOut starts from it, so strength changes
    // have to come through here.
    currentAlpha = alpha;
    Smeltry::Shader::SetGlobalFloat(Ids().alpha, alpha);
}

void CoolShotServiceVisualiser::SetEnemyColor(const Smeltry::Color& color) {
    Smeltry::Shader::SetGlobalColor(Ids().enemyColor, color);
}

void CoolShotServiceVisualiser::SetEnvironmentColor(const Smeltry::Color& color) {
    Smeltry::Shader::SetGlobalColor(Ids().envColor, color);
}

void CoolShotServiceVisualiser::UpdateEnvironmentColorStrength(float strength) {
    Smeltry::Shader::SetGlobalFloat(Ids().envColorStrength, strength);
}

void CoolShotServiceVisualiser::ResetShader() {
    // The mask goes first because leaving the inverse side flips the radius; the full radius
    // written further down then overrides that. In the other order, a reset from the inverse side
    // would end at |200 - 200| = 0.
    SetInverseMask(false);
    SetSphereCenter(glm::vec3(0.0f));
    UpdateEnvironmentColorStrength(0.0f);
    UpdateSphereRadius(DRAW_DISTANCE);
    UpdateSlowMoContrast(0.0f);
    UpdateSlowMoAlpha(0.0f);
    const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    const Config::CoolShotConfig* config = library != nullptr ? library->CoolShotConfig() : nullptr;
    // With no library or no record, the colours and hardness keep their last values; the rest of
    // the reset is already done.
    if (config == nullptr) return;
    SetEnemyColor(config->EnemyColor());
    SetEnvironmentColor(config->EnvironmentColor());
    UpdateSlowMoHardness(config->SphereEdgeHardness());
}

// Chooses between three courses by the current strength. At full strength it only flashes;
// part-way it raises the strength and then flashes, leaving the radius alone; from 0 it also
// closes the sphere and flashes once that has closed. The centre moves in all three.
void CoolShotServiceVisualiser::TransitionIn(const glm::vec3& position, float duration) {
    SetSphereCenter(position);
    if (currentAlpha >= 1.0f) {
        Flash();
        return;
    }
    alphaAnimation->SetFrom(currentAlpha);
    alphaAnimation->SetTo(1.0f);
    // The rise takes the same time from any starting strength: from 0.4 in a transition of 1 s it
    // still lasts 0.35 s.
    alphaAnimation->SetDuration(kAlphaShareOfTransition * duration);
    if (currentAlpha > 0.0f) {
        alphaAnimation->Play([this] { Flash(); });
        return;
    }
    sphereRadiusAnimation->SetFrom(DRAW_DISTANCE);
    sphereRadiusAnimation->SetTo(0.0f);
    sphereRadiusAnimation->SetDuration(duration);
    // The flash hangs on the sphere, the longer of the two animations, so the strength plays
    // without a callback here.
    sphereRadiusAnimation->Play([this] { Flash(); });
    alphaAnimation->Play();
}

// Uses the same animation as the rise, so a fade asked for mid-rise starts from the strength
// reached, without a jump. The radius stays as it is; the next transition from 0 sets it back to
// the draw distance.
void CoolShotServiceVisualiser::TransitionOut(float duration) {
    alphaAnimation->SetFrom(currentAlpha);
    alphaAnimation->SetTo(0.0f);
    alphaAnimation->SetDuration(duration);
    alphaAnimation->Play();
}

void CoolShotServiceVisualiser::Flash() {
    flashAnimation->Play();
}

void CoolShotServiceVisualiser::PlayDangerColorAnimation(float duration) {
    if (dangerColorAnimation->IsPlaying()) {
        // Playing from the start would drop the strength to 0 at once. Rescaling keeps the share
        // already played: 1 s into 2 s becomes 2 s into 4 s.
        dangerColorAnimation->ScaleTime(duration);
        return;
    }
    dangerColorAnimation->SetDuration(duration);
    dangerColorAnimation->Play();
}

// A missing zombie or visual, or a part without renderers, leaves a running highlight untouched,
// since those checks come before the stop.
void CoolShotServiceVisualiser::StartBodyPartHighlight(Damage::BodyPartType bodyPart,
                                                       Enemies::ZombieRig* zombie, float duration) {
    const Enemies::ZombieVisual* visual = zombie != nullptr ? zombie->Visual() : nullptr;
    if (visual == nullptr) return;
    const auto found = visual->RendererLookUp().find(bodyPart);
    if (found == visual->RendererLookUp().end() || found->second.empty()) return;
    // The old pulse must finish while the list and rest values still belong to its part; replaced
    // earlier, its last write would go to the new part.
    StopPreviousBodyPartHighlight();
    // Refills the same vector because the animation holds a reference to it.
    highlightRenderers.assign(found->second.begin(), found->second.end());
    const Enemies::ZombieLogic* logic = zombie->Logic();
    highlightRimPower = logic != nullptr ? logic->DefaultRimPower() : 0.0f;
    highlightRimColor = logic != nullptr ? logic->DefaultRimColor() : Smeltry::Color();
    highlightAnimation->SetDuration(duration);
    highlightAnimation->Play();
}

void CoolShotServiceVisualiser::StopPreviousBodyPartHighlight() {
    if (highlightAnimation->IsPlaying()) highlightAnimation->FastForward();
}

void CoolShotServiceVisualiser::UpdateHighlight(float value) {
    // Runs from the zombie's own rim power up to 1 and back as the value goes 0, 1, 0. From a rest
    // power of 0.2, a value of 0.5 gives 0.2 + 0.8 * 0.5 = 0.6.
    const float power = highlightRimPower + (1.0f - highlightRimPower) * value;
    const Smeltry::Color color = Smeltry::Color::Lerp(highlightRimColor, cssHeadshotColor, value);
    for (const Smeltry::Ref<Smeltry::Renderer>& renderer : highlightRenderers) {
        if (renderer.Get() == nullptr) continue;
        Smeltry::Material& material = renderer->material();
        material.SetFloat(Ids().rimPower, power);
        material.SetColor(Ids().rimColor, color);
    }
}

}  // namespace Grimhollow::Gameplay::CoolShots
