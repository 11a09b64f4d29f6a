#pragma once

#include <vector>

#include "core/config/npc.h"
#include "core/save/onboarding_data.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"
#include "foundation/actions/i_action.h"

namespace Grimhollow::Config {
class MissionConfig;
}

namespace Grimhollow::Gameplay::NavNodes {
class NavNode;
}

namespace Grimhollow::Hub::Actions {

// Moves a new player's onboarding on by one step when it stands at the step this node expects;
// once it has, it has done its part for this hub visit.
class IncreaseOnboardingStateAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(IncreaseOnboardingStateAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<IncreaseOnboardingStateAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    Save::OnboardingState stateRequiredToAdvance = Save::OnboardingState::State1_LevelSelect;
};

// Opens or closes a stretch of the hub while the onboarding stands at one step, and leaves it be
// at every other.
class OnboardingConditionalEnablerAction : public Smeltry::Cogwork,
                                           public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(OnboardingConditionalEnablerAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<OnboardingConditionalEnablerAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    std::vector<Smeltry::Ref<Gameplay::NavNodes::NavNode>> navNodesTargets;
    std::vector<Smeltry::Ref<Smeltry::Trellin>> gameobjectsTargets;
    Save::OnboardingState disableState = Save::OnboardingState::State1_LevelSelect;
    bool enable = false;
};

// A character's own introduction, offered once the hub's onboarding is over and only until the
// character has given it.
class NpcOnboardingEnablerAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(NpcOnboardingEnablerAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<NpcOnboardingEnablerAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    bool IsBrackenford() const { return npc == Config::Npc::Brackenford; }
    bool IsQuillmere() const { return npc == Config::Npc::Quillmere; }

    Config::Npc npc = Config::Npc::Brackenford;
    std::vector<Smeltry::Ref<Smeltry::Trellin>> targets;
    std::vector<Smeltry::Ref<Smeltry::Trellin>> brackenfordSecondTargets;
    Smeltry::Ref<Config::MissionConfig> invitationalConfig;
};

// Marks a character's introduction as given; the hub saves when the player leaves it.
class CompleteNpcOnboardingAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(CompleteNpcOnboardingAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<CompleteNpcOnboardingAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    Config::Npc npc = Config::Npc::Brackenford;
};

// The gun range's reminder after its own onboarding step: shown once per run of the game, since
// the flag it sets is never written to the save.
class GunRangeOnboardingEnabler : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(GunRangeOnboardingEnabler, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<GunRangeOnboardingEnabler>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    std::vector<Smeltry::Ref<Smeltry::Trellin>> targets;
};

// Shared by the hub's actions: each set object active or not; empty entries are passed over.
void SetTargetsActive(const std::vector<Smeltry::Ref<Smeltry::Trellin>>& targets, bool active);

}  // namespace Grimhollow::Hub::Actions
