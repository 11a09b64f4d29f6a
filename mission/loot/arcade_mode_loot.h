/*
 * Pairs a shootable arcade pickup with a component that chooses which of a level's pickups stay
 * active. The pickup leaves hit detection and the collection sequence to AbstractLootNode and adds
 * its value, the run total and the feedback text. Both classes read perks from an injected
 * loadoutService, which must be set before HandleDependencyInjectionComplete is called.
 */
#pragma once

#include <vector>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"
#include "mission/loot/abstract_loot_node.h"
#include "mission/loot/loot_feedback_animators.h"

namespace Smeltry {
class Renderer;
}
namespace Grimhollow::Gameplay {
class ILoadoutService;
}

namespace Grimhollow::Gameplay::Loot {

// A toilet-paper pickup of an arcade level: only a shot collects it, into the run's stage TP.
class ArcadeModeCurrencyLoot : public AbstractLootNode, public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(ArcadeModeCurrencyLoot, AbstractLootNode)

  public:
    // The value replaces the braces through fmt, so a value of 2 gives "<#E72C08>+2".
    static constexpr const char* kFeedbackFormat = "<#E72C08>+{}";
    static constexpr const char* kNotShotMessage =
        "The arcade loot was collected without being shot. This is likely a bug.";
    static int CollectShaderId();

    static void Describe(Smeltry::TypeBuilder<ArcadeModeCurrencyLoot>& t);

    void HandleDependencyInjectionComplete() override;
    // The run total and the feedback text both take their number from here, which keeps them in
    // agreement.
    int GetCollectableValue() const;
    void PlayFeedback(Smeltry::Action onComplete) override;

    Smeltry::Ref<ILoadoutService> loadoutService;
    Smeltry::Ref<BasicLootFeedbackAnimator> feedbackAnimator;
    Smeltry::Ref<Smeltry::Renderer> meshRenderer;

  protected:
    void Awake() override;
    // Makes the base class ignore trigger contacts, leaving HandleBulletHit as the way into
    // Collect.
    bool CollectsOnLanding() const override { return false; }

  private:
    void HandleCollected(AbstractLootNode* node, bool isHit);
};

// Shows a random few of an arcade level's TP pickups, more with the TP hunter perk; none outside
// arcade mode.
class ArcadeModeLootRandomizer : public Smeltry::Cogwork,
                                 public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(ArcadeModeLootRandomizer, Smeltry::Cogwork)

  public:
    static constexpr const char* kTooManyMessage =
        "You have requested a number of random arcade loot more than the present loot in the level! "
        "Showing all available loot. ";

    static void Describe(Smeltry::TypeBuilder<ArcadeModeLootRandomizer>& t);

    void HandleDependencyInjectionComplete() override;
    void ShowRandomLoots();

    Smeltry::Ref<ILoadoutService> loadoutService;
    // An upper limit, not a promise: a shorter list is shown whole after an error is logged.
    int maxNumberOfVisibleLoot = 3;
    int maxNumberOfVisibleLootTpHunter = 5;
    std::vector<Smeltry::Ref<ArcadeModeCurrencyLoot>> arcadeModeCurrencyLoots;
};

}  // namespace Grimhollow::Gameplay::Loot
