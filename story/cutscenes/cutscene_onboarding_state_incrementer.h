#pragma once

#include "core/save/onboarding_data.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Cutscene {

class CutsceneControl;

// Moves the player's onboarding on when its cutscene ends, from the one state it expects.
class CutsceneOnboardingStateIncrementer : public Smeltry::Cogwork {
    SMELTRY_TYPE(CutsceneOnboardingStateIncrementer, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<CutsceneOnboardingStateIncrementer>& t);

    Smeltry::Ref<CutsceneControl> cutscene;
    Save::OnboardingState expectedOnboardingState = Save::OnboardingState::State1_LevelSelect;

  protected:
    void Awake() override;

  private:
    void HandleStopped();

    Smeltry::Subscriptions subscriptions;
};

}  // namespace Grimhollow::Cutscene
