#pragma once

#include <memory>

#include "core/loading/scene_lifecycle.h"
#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Core::VR::Rig {
class VrPlayerRig;
}
namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}
namespace Grimhollow::Gameplay {
class EndSessionService;
class GameSession;
}  // namespace Grimhollow::Gameplay
namespace Grimhollow::LevelSummary {
class MissionSummaryInfo;
}
namespace Grimhollow::Save {
class ArcadeModeSessionData;
}

namespace Grimhollow::Arcade {

class ArcadeLevelSummarySequence;
class ArcadeModeShop;
class ArcadeLeaderboardSequence;
class ArcadeNewBestSequence;
class ArcadePointsSummarySequence;
class ArcadeTutorialSummarySequence;
class LivesRemainingSequence;
class ProgressionCanvasSequence;

// The between-levels scene's screens, held weakly: the decisions outlive the scene.
struct ArcadeBetweenLevelsPages {
    Smeltry::Ref<ArcadeLevelSummarySequence> levelSummary;
    Smeltry::Ref<ArcadeModeShop> shop;
    Smeltry::Ref<LivesRemainingSequence> livesRemaining;
    Smeltry::Ref<ProgressionCanvasSequence> progression;
    Smeltry::Ref<ArcadePointsSummarySequence> pointsSummary;
    Smeltry::Ref<ArcadeNewBestSequence> newBest;
    Smeltry::Ref<ArcadeLeaderboardSequence> leaderboard;
    Smeltry::Ref<ArcadeTutorialSummarySequence> tutorialSummary;
    Smeltry::Ref<Hub::UI::CanvasAnimator> gameOver;
};

// The arcade between-levels scene's entry point. Every arcade level ends here; once the loading
// screen has gone it decides what follows from how the level ended: a lost life retries the level,
// a completion shows the level's summary and points and opens the shop, which sells the next level,
// and a time-out
// or the last life ends the run in game over, which starts a fresh run at the arcade landing page.
// The decisions outlive the scene (the next level's load destroys it), so they run under the run.
class ArcadeModeLevelSummaryEntryPoint : public Smeltry::Cogwork,
                                         public Core::Loading::ISceneInitializerAsync,
                                         public Core::Loading::ISceneInitializedHandler,
                                         public Core::Loading::ILoadingScreenHiddenHandler {
    SMELTRY_TYPE(ArcadeModeLevelSummaryEntryPoint, Smeltry::Cogwork)

  public:
    static constexpr float GAME_OVER_DELAY = 3.0f;
    static constexpr float POST_GAME_OVER_DELAY = 0.75f;
    static constexpr float UI_DISPLAY_DELAY = 1.25f;
    static constexpr const char* kGameOverMoodPositiveEvent = "SET_ARCADE_GAME_OVER_POSITIVE";
    static constexpr const char* kGameOverMoodNegativeEvent = "SET_ARCADE_GAME_OVER_NEGATIVE";
    static constexpr const char* kGameOverJingleEvent = "PLAY_SFX_UI_ARCADE_GAME_OVER";

    ArcadeModeLevelSummaryEntryPoint();
    ~ArcadeModeLevelSummaryEntryPoint() override;
    static void Describe(Smeltry::TypeBuilder<ArcadeModeLevelSummaryEntryPoint>& t);

    Smeltry::Task<> InitializeSceneAsync() override;
    void HandleSceneInitialized() override;
    void HandleLoadingScreenHidden() override;

    // The level's points added to the run's score.
    static void UpdateCurrentScore(Save::ArcadeModeSessionData& run);
    // Renews the run and goes back to the arcade landing page behind the game-over screen.
    static Smeltry::Task<> GameOver(Smeltry::Ref<Gameplay::EndSessionService> endSession,
                                    Smeltry::Ref<Hub::UI::CanvasAnimator> gameOverScreen);

    Gameplay::GameSession* Session() const { return gameSession.get(); }

    Smeltry::Ref<Core::VR::Rig::VrPlayerRig> vrPlayerRig;
    Smeltry::Ref<ArcadeLevelSummarySequence> arcadeLevelSummarySequence;
    Smeltry::Ref<ArcadeModeShop> arcadeModeShop;
    Smeltry::Ref<LivesRemainingSequence> livesRemainingSequence;
    Smeltry::Ref<ProgressionCanvasSequence> progressionCanvasSequence;
    Smeltry::Ref<ArcadePointsSummarySequence> arcadePointsSummarySequence;
    Smeltry::Ref<ArcadeNewBestSequence> newBestSequence;
    Smeltry::Ref<ArcadeLeaderboardSequence> arcadeLeaderboardSequence;
    Smeltry::Ref<ArcadeTutorialSummarySequence> arcadeTutorialSummarySequence;
    Smeltry::Ref<Hub::UI::CanvasAnimator> gameOverCanvasAnimator;

  protected:
    void Awake() override;
    void Update() override;

  private:
    // The decisions, given everything they need by value: the scene may be gone before they end.
    static Smeltry::Task<> RunDecisionFlow(std::shared_ptr<Save::ArcadeModeSessionData> run,
                                           std::shared_ptr<LevelSummary::MissionSummaryInfo> summary,
                                           Smeltry::Ref<Gameplay::EndSessionService> endSession,
                                           ArcadeBetweenLevelsPages pages);
    // The progression, points, new-best and leaderboard pages in turn; what a page missing from the
    // scene would have recorded is recorded all the same.
    static Smeltry::Task<> EndOfRunPagesAsync(std::shared_ptr<Save::ArcadeModeSessionData> run,
                                              ArcadeBetweenLevelsPages pages);
    static Smeltry::Task<> DecideAsync(std::shared_ptr<Save::ArcadeModeSessionData> run,
                                       std::shared_ptr<LevelSummary::MissionSummaryInfo> summary,
                                       Smeltry::Ref<Gameplay::EndSessionService> endSession,
                                       ArcadeBetweenLevelsPages pages);

    std::unique_ptr<Gameplay::GameSession> gameSession;
};

}  // namespace Grimhollow::Arcade
