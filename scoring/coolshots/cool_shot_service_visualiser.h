#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "combat/damage/body_part_type.h"
#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "foundation/tween/custom_animation.h"
#include "foundation/utils/ranged_value.h"

namespace Smeltry {
class Renderer;
}

namespace Grimhollow::Gameplay::Enemies {
class ZombieRig;
}

namespace Grimhollow::Gameplay::CoolShots {

// Draws slow motion by writing the global shader values the game's materials read: a sphere that
// closes on the point of the cool shot, the effect's strength, a contrast flash and a danger colour.
// The values are process-wide, so the setters are static for scene components and editor previews;
// the cool-shot service owns the one instance that animates them.
class CoolShotServiceVisualiser {
  public:
    static constexpr float DRAW_DISTANCE = 200.0f;

    CoolShotServiceVisualiser();
    ~CoolShotServiceVisualiser();
    CoolShotServiceVisualiser(const CoolShotServiceVisualiser&) = delete;
    CoolShotServiceVisualiser& operator=(const CoolShotServiceVisualiser&) = delete;

    // Bounds the contrast the flash reaches; a scene set may narrow it when it loads.
    static inline Tarsk::Utils::RangedValue contrastRange{0.0f, 1.0f};

    static void SetInverseMask(bool inverse);
    static void SetSphereCenter(const glm::vec3& position);
    static void UpdateSphereRadius(float radius);
    static void UpdateSlowMoHardness(float hardness);
    // Takes 0..1 and writes the contrast range at that point.
    static void UpdateSlowMoContrast(float value);
    static void UpdateSlowMoAlpha(float alpha);
    static void SetEnemyColor(const Smeltry::Color& color);
    static void SetEnvironmentColor(const Smeltry::Color& color);
    static void UpdateEnvironmentColorStrength(float strength);
    // Everything back to rest, the colours and hardness from the content library's cool-shot record.
    static void ResetShader();

    static float CurrentSphereRadius() { return currentSphereRadius; }
    static float CurrentAlpha() { return currentAlpha; }
    // The double-tap highlight's rim colour.
    static constexpr Smeltry::Color cssHeadshotColor{1.0f, 0.921568632f, 0.0156862754f, 1.0f};

    void TransitionIn(const glm::vec3& position, float duration);
    void TransitionOut(float duration);
    void Flash();
    // A request while one plays stretches it to the new length from where it stands.
    void PlayDangerColorAnimation(float duration);
    void StartBodyPartHighlight(Damage::BodyPartType bodyPart, Enemies::ZombieRig* zombie, float duration);
    void StopPreviousBodyPartHighlight();
    bool IsHighlightPlaying() const { return highlightAnimation->IsPlaying(); }

  private:
    void UpdateHighlight(float value);

    static inline bool isInverse = false;
    static inline float currentSphereRadius = DRAW_DISTANCE;
    static inline float currentAlpha = 0.0f;

    // Declared first: the highlight's validity check reads it for as long as the animation lives.
    std::vector<Smeltry::Ref<Smeltry::Renderer>> highlightRenderers;
    std::unique_ptr<VORN::Tween::CustomAnimation<>> sphereRadiusAnimation;
    std::unique_ptr<VORN::Tween::CustomAnimation<>> alphaAnimation;
    std::unique_ptr<VORN::Tween::CustomAnimation<>> flashAnimation;
    std::unique_ptr<VORN::Tween::CustomAnimation<>> dangerColorAnimation;
    std::unique_ptr<VORN::Tween::CustomAnimation<>> highlightAnimation;

    float highlightRimPower = 0.0f;
    Smeltry::Color highlightRimColor;
};

}  // namespace Grimhollow::Gameplay::CoolShots
