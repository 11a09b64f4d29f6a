#pragma once

#include <string>

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Button;
class CanvasGroup;
class Text;
}  // namespace Smeltry
namespace Grimhollow::LevelSummary {
class MissionSummaryInfo;
}
namespace Grimhollow::Save {
class ArcadeModeSessionData;
}

namespace Grimhollow::Arcade {

// The between-levels screen of one completed arcade level: the level's name, time and rank, the
// countdown left, the bonus and the points the level adds. It logs one line a level ("Arcade level
// summary: level 1, time 01:05.250, rank S, points 61500") and waits for continue.
class ArcadeLevelSummarySequence : public Smeltry::Cogwork {
    SMELTRY_TYPE(ArcadeLevelSummarySequence, Smeltry::Cogwork)

  public:
    static constexpr const char* BONUS_SUFFIX = "%";

    static void Describe(Smeltry::TypeBuilder<ArcadeLevelSummarySequence>& t);

    // Shows the level that `summary` records as the run's `levelNumber`th, with the points it adds,
    // then waits for continue and hides the screen.
    Smeltry::Task<> ExecuteAsync(const LevelSummary::MissionSummaryInfo& summary,
                                 const Save::ArcadeModeSessionData& run, int levelNumber, int points);
    void HandleContinuePressed();
    bool IsContinuePressed() const { return isContinuePressed; }
    // The line the screen logs for a level.
    static std::string InfoLine(int levelNumber, float time, const std::string& rank, int points);

    Smeltry::Ref<Smeltry::CanvasGroup> canvasGroup;
    Smeltry::Ref<Smeltry::Text> missionNameText;
    Smeltry::Ref<Smeltry::Text> missionTimeText;
    Smeltry::Ref<Smeltry::Text> rankText;
    Smeltry::Ref<Smeltry::Text> remainingTimeText;
    Smeltry::Ref<Smeltry::Text> scoreBonusText;
    Smeltry::Ref<Smeltry::Text> currentScoreText;
    Smeltry::Ref<Smeltry::Button> continueButton;

  protected:
    void Awake() override;

  private:
    void SetShown(bool shown);
    bool isContinuePressed = false;
};

}  // namespace Grimhollow::Arcade
