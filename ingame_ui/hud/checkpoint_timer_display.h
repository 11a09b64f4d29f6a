/*
 * Declares a checkpoint display that runs on injected mission services. Injection subscribes to
 * their events, which lead to Show and to the follower's snap, and a timer hides the texts again.
 * Services arrive by injection, while texts, follower and colours are plain fields registered in
 * Describe. The service and text classes are only forward declared, so including this header does
 * not pull in theirs.
 */
#pragma once

#include "engine/event/subscriptions.h"
#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"
#include "foundation/update/timer.h"

namespace Smeltry {
class Text;
}

namespace Grimhollow::Core::VR::Rig {
class VrGuiFollower;
}

namespace Grimhollow::Hub {
class TournamentService;
}

namespace Grimhollow::Gameplay {
class CheckpointInfo;
class ILoadoutService;
class MissionConfigAccessService;
class MissionTimerService;
class PlayerMovementService;
}  // namespace Grimhollow::Gameplay

namespace Grimhollow::Gameplay::UI {

// The split shown at each checkpoint: ahead of or behind the best run, the elapsed time in a
// tournament mission, or the arcade run's remaining time, placed before the player at every node.
class CheckpointTimerDisplay : public Smeltry::Cogwork,
                               public Sockwell::IDependencyInjectionCompleteHandler,
                               public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(CheckpointTimerDisplay, Smeltry::Cogwork)

  public:
    static constexpr const char* TIME_ELAPSED_TEXT_LOCALIZATION_ID = "Menus/Time Elapsed";
    static constexpr const char* PERSONAL_BEST_TEXT_LOCALIZATION_ID = "Menus/Personal Best";
    // Shown as it stands, unlike the two ids above, which are looked up for a translation.
    static constexpr const char* TIME_REMAINING_TEXT = "Time Remaining";
    // The comparisons with these bounds are strict, so each bound itself falls into the lower
    // band. This one is tested first and has to stay the larger.
    static constexpr float ARCADE_NEUTRAL_REMAINING_TIME_BOUNDARY = 60.0f;
    static constexpr float ARCADE_LOW_REMAINING_TIME_BOUNDARY = 30.0f;

    CheckpointTimerDisplay();
    static void Describe(Smeltry::TypeBuilder<CheckpointTimerDisplay>& t);

    void HandleDependencyInjectionComplete() override;
    void HandleDependenciesDestroyed() override;

    void Show(const CheckpointInfo& info);
    void SetVisible(bool visible);
    // This and the tournament form only write text and colour; showing the texts and starting the
    // timer is left to Show.
    void UpdateCheckpointVisual(const CheckpointInfo& info);
    void UpdateTournamentCheckpointVisual(const CheckpointInfo& info);
    void RefreshTranslation();

    bool IsVisible() const;
    // Read-only, so callers can watch the countdown but not start or stop it.
    const VORN::Utils::Timer& HideTimer() const { return timer; }

    // Any of these three references may stay unset: each use checks first and does without the
    // missing part.
    Smeltry::Ref<Smeltry::Text> differenceTimeText;
    Smeltry::Ref<Smeltry::Text> descriptionText;
    Smeltry::Ref<Core::VR::Rig::VrGuiFollower> follower;
    Smeltry::Color aheadTimeColor = Smeltry::Color::green();
    Smeltry::Color behindTimeColor = Smeltry::Color::red();
    Smeltry::Color neutralColor = Smeltry::Color::white();

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    void SnapFollower();
    bool IsTournamentMission() const;

    // Empty until injection, which is why the methods test these services before using them.
    Smeltry::Ref<ILoadoutService> loadoutService;
    Smeltry::Ref<PlayerMovementService> playerMovementService;
    Smeltry::Ref<MissionTimerService> missionTimerService;
    Smeltry::Ref<MissionConfigAccessService> missionConfigAccessService;
    Smeltry::Ref<Hub::TournamentService> tournamentService;
    VORN::Utils::Timer timer{0.0f};
    // While set, Show returns at once and the texts stay as injection left them, hidden.
    bool isHardMode = false;
    // Covers one session: emptied before each new subscribing and when the dependencies are
    // destroyed.
    Smeltry::Subscriptions sessionSubscriptions;
};

}  // namespace Grimhollow::Gameplay::UI
