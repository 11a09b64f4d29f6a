#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/config/vellum_dropdowns.h"
#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class CanvasGroup;
class Text;
class Transform;
}  // namespace Smeltry
namespace Grimhollow::Hub::Leaderboards {
class LeaderboardLoadoutIcon;
}
namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}
namespace Grimhollow::Save {
class ArcadeModeSessionData;
class ArcadeScoreEntry;
}  // namespace Grimhollow::Save
namespace VORN::Tween {
class SequencedAnimation;
}

namespace Grimhollow::Arcade {

class ArcadeContinueButton;

// One arcade run on the new-best page: who played it, its points and its loadout.
class NewBestSequenceRow : public Smeltry::Cogwork {
    SMELTRY_TYPE(NewBestSequenceRow, Smeltry::Cogwork)

  public:
    static constexpr const char* ARCADE_MODE_SCORE_SUFFIX = " PTS";

    static void Describe(Smeltry::TypeBuilder<NewBestSequenceRow>& t);

    // The score as the row writes it ("0005000 PTS").
    static std::string ScoreText(int score);
    // Fills the icons from the last slot backwards, as many as the row has; the slots before the
    // last one filled are hidden.
    void Populate(const Save::ArcadeScoreEntry& entry);

    Smeltry::Ref<Smeltry::Text> usernameText;
    Smeltry::Ref<Smeltry::Text> scoreText;
    std::vector<Smeltry::Ref<Hub::Leaderboards::LeaderboardLoadoutIcon>> loadoutIcons;
    Smeltry::Ref<Smeltry::CanvasGroup> canvasGroup;
};

// The third end-of-run page: the run beside the stored best; the run becomes the best, and is
// saved, when there was none or it scores strictly higher. After continue the winning row moves
// into the personal-best place.
class ArcadeNewBestSequence : public Smeltry::Cogwork {
    SMELTRY_TYPE(ArcadeNewBestSequence, Smeltry::Cogwork)

  public:
    static constexpr float ROW_FADE_OUT_DURATION = 0.4f;
    static constexpr float TEXT_FADE_OUT_DURATION = 0.6f;
    static constexpr float PERSONAL_BEST_FADE_OUT_DURATION = 0.6f;
    static constexpr float TEXT_DROP_DURATION = 1.0f;
    static constexpr float ROW_MOVE_DURATION = 1.0f;
    static constexpr float ROW_MOVE_DISTANCE = 250.0f;

    ArcadeNewBestSequence();
    ~ArcadeNewBestSequence() override;
    static void Describe(Smeltry::TypeBuilder<ArcadeNewBestSequence>& t);

    Smeltry::Task<> ExecuteAsync(Save::ArcadeModeSessionData& run);
    void HandleContinuePressed();
    bool HasPreviousScore() const { return hasPreviousScore; }
    bool HasNewBest() const { return hasNewBest; }

    Smeltry::Ref<Hub::UI::CanvasAnimator> canvasAnimator;
    Smeltry::Ref<NewBestSequenceRow> previousBestRow;
    Smeltry::Ref<NewBestSequenceRow> currentRunRow;
    Smeltry::Ref<ArcadeContinueButton> continueButton;
    Smeltry::Ref<Smeltry::Text> previousBestText;
    Smeltry::Ref<Smeltry::Text> currentRunText;
    Smeltry::Ref<Smeltry::Text> personalBestText;
    Smeltry::Ref<Smeltry::Transform> personalBestRowTransform;
    Smeltry::Ref<Smeltry::Transform> personalBestTextEndTransform;
    Utils::VellumDropdowns::WiseSwitch nullSwitch;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<VORN::Tween::SequencedAnimation> BuildAnimation(NewBestSequenceRow* winner,
                                                                    NewBestSequenceRow* loser,
                                                                    float loserDirection) const;

    std::shared_ptr<VORN::Tween::SequencedAnimation> newBestAnimation;
    std::shared_ptr<VORN::Tween::SequencedAnimation> previousBestAnimation;
    bool isContinuePressed = false;
    bool hasPreviousScore = false;
    bool hasNewBest = false;
};

}  // namespace Grimhollow::Arcade
