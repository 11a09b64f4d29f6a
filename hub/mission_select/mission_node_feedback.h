#pragma once

#include <memory>

#include "core/sensors/aim_target.h"
#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Renderer;
class SpriteRenderer;
}  // namespace Smeltry
namespace VORN::Tween {
template <class T>
class CustomAnimation;
}

namespace Grimhollow::Hub::MissionSelect {

// The aim feedback of a mission-select node: the prompt and the hover frame while aimed at, and
// its ring growing and turning from white to cyan, shrinking back once the aim leaves.
class MissionNodeFeedback : public Smeltry::Cogwork,
                            public Gameplay::Sensors::AimTarget::IAimFeedbackReceiver {
    SMELTRY_TYPE(MissionNodeFeedback, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<MissionNodeFeedback>& t);

    MissionNodeFeedback();
    ~MissionNodeFeedback() override;

    void HandleBeginFocus() override;
    void HandleEndFocus() override;

    Smeltry::Ref<Smeltry::SpriteRenderer> buttonPrompt;
    Smeltry::Ref<Smeltry::SpriteRenderer> frameHover;
    Smeltry::Ref<Smeltry::Renderer> ring;
    float ringAnimationDuration = 0.35f;
    float defaultRingRadius = 0.15f;
    float expandedRingRadius = 0.25f;
    Smeltry::Color defaultRingColor{1.0f, 1.0f, 1.0f, 1.0f};
    Smeltry::Color expandedRingColor{0.0f, 1.0f, 1.0f, 1.0f};

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void SetRing(float t);
    void SetPromptsEnabled(bool enabled);

    std::shared_ptr<VORN::Tween::CustomAnimation<void>> ringAnimation;
    bool isReversed = false;
};

}  // namespace Grimhollow::Hub::MissionSelect
