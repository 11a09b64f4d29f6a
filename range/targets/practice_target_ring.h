#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "core/config/vellum_dropdowns.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/utils/ranged_value.h"

namespace Smeltry {
class Collider;
class Renderer;
class Rigidbody;
class Text;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Smeltry
namespace VORN::Tween {
class SequencedAnimation;
}

namespace Grimhollow::ShootingRange {

// One ring of a target board: it covers a radius and scores a hit inside it, fixed or by the
// distance from the centre; a hit ring spins, shows its score and drops away.
class PracticeTargetRing : public Smeltry::Cogwork {
    SMELTRY_TYPE(PracticeTargetRing, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<PracticeTargetRing>& t);

    PracticeTargetRing();
    ~PracticeTargetRing() override;

    void Init(Smeltry::Transform* parent);
    // Shows the score with one decimal when the ring has a score text.
    float GetScore(float distance);
    void PlayHit();
    void Detach();
    void SetVisibility(bool visible);

    bool IsCenterRing() const { return isCenterRing; }
    float Radius() const { return radius; }

    bool isCenterRing = false;
    float radius = 0.1f;
    float criticalLevel = 1.0f;
    Smeltry::Ref<Smeltry::Rigidbody> rigidbody;
    Smeltry::Ref<Smeltry::Collider> collider;
    Smeltry::Ref<Smeltry::Renderer> meshRenderer;
    Smeltry::Ref<Smeltry::Text> scoreText;
    bool isRangedScore = false;
    Tarsk::Utils::RangedValue scoreRange;
    Utils::VellumDropdowns::WiseEvent onHitSFXEvent;
    Utils::VellumDropdowns::WiseEvent onHitCentreRingSFXEvent;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void BuildAnimations();
    void UpdateText(float value);
    void AbortAnimations();

    std::shared_ptr<VORN::Tween::SequencedAnimation> hitAnimation;
    std::shared_ptr<VORN::Tween::SequencedAnimation> disappearAnimation;
    glm::vec3 textInitLocalPos{0.0f};
};

}  // namespace Grimhollow::ShootingRange
