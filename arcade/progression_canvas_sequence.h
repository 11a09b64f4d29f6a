#pragma once

#include <memory>
#include <vector>

#include "core/config/sprite_reference.h"
#include "core/config/vellum_dropdowns.h"
#include "core/save/mission_summary_info.h"
#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class CanvasGroup;
class Image;
class Text;
class Transform;
class Trellin;
}  // namespace Smeltry
namespace Grimhollow::Config {
class GunInfo;
class PerkConfig;
}  // namespace Grimhollow::Config
namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}
namespace Grimhollow::Save {
class ArcadeModeSessionData;
}
namespace VORN::Tween {
class SequencedAnimation;
}

namespace Grimhollow::Arcade {

class ArcadeContinueButton;
class ArcadeMissionSummaryInfo;

// One gun or perk of a progression card's loadout.
class ProgressionIcon : public Smeltry::Cogwork {
    SMELTRY_TYPE(ProgressionIcon, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ProgressionIcon>& t);

    void Init(const Config::GunInfo& gunInfo);
    void Init(Config::PerkConfig* perkConfig);

    // The gun shown, or null; lives as long as the content library.
    const Config::GunInfo* GunInfo() const { return gunInfo; }
    Config::PerkConfig* PerkConfig() const { return perkConfig.Get(); }
    // The sprite last found for what the icon shows (a missing one leaves the one before).
    const Config::SpriteReference& IconSprite() const { return iconSprite; }

    Smeltry::Ref<Smeltry::Image> iconImage;

  private:
    const Config::GunInfo* gunInfo = nullptr;
    Smeltry::Ref<Config::PerkConfig> perkConfig;
    Config::SpriteReference iconSprite;
};

// One level of the run on the progression screen: its number, name, time, rank and loadout, and
// for the level that ended the run the reason.
class ProgressionSequenceElement : public Smeltry::Cogwork {
    SMELTRY_TYPE(ProgressionSequenceElement, Smeltry::Cogwork)

  public:
    static constexpr const char* LEVEL_INDEX_PREFIX = "LEVEL ";
    static constexpr const char* TIME_FAIL_TEXT = "TIME OUT";
    static constexpr const char* DEATH_FAIL_TEXT = "YOU DIED";
    static constexpr const char* NO_TIME_TEXT = "--:--.---";
    static constexpr const char* FAILED_RANK_TEXT = "F";
    static constexpr float DEATH_GRADIENT_ANIMATION_TIME = 0.35f;
    static constexpr float DEATH_TEXT_SCALE_TIME = 1.15f;
    static constexpr float FAIL_ANIMATION_END_DELAY = 0.85f;
    static constexpr float CONNECTOR_FADE_DURATION = 0.15f;
    static constexpr float FILL_OUTLINE_DURATION = 0.5f;
    static constexpr float FILL_CONNECTOR_DURATION = 0.4f;
    static constexpr const char* kPanelAppearEvent = "PLAY_SFX_UI_SCORE_TIME_APPEAR";

    ProgressionSequenceElement();
    ~ProgressionSequenceElement() override;
    static void Describe(Smeltry::TypeBuilder<ProgressionSequenceElement>& t);

    // Fills the card for the run's `levelIndex`th level (from 0) of `levelCount`.
    void Init(int levelIndex, int levelCount, const ArcadeMissionSummaryInfo& summary);
    Smeltry::Task<> Show();

    bool IsCompleted() const;
    int LevelIndex() const { return levelIndex; }

    Smeltry::Ref<Hub::UI::CanvasAnimator> canvasAnimator;
    Smeltry::Ref<Hub::UI::CanvasAnimator> informationFader;
    Smeltry::Ref<Smeltry::Image> missionImage;
    Smeltry::Ref<Smeltry::Image> elementOutline;
    Smeltry::Ref<Smeltry::Image> connector;
    Smeltry::Ref<Smeltry::CanvasGroup> connectorGroup;
    Smeltry::Ref<Smeltry::Text> levelNumber;
    Smeltry::Ref<Smeltry::Text> levelTitle;
    Smeltry::Ref<Smeltry::Text> levelTime;
    Smeltry::Ref<Smeltry::Text> levelRank;
    std::vector<Smeltry::Ref<ProgressionIcon>> loadoutIcons;
    Smeltry::Ref<Smeltry::Transform> deathGradient;
    Smeltry::Ref<Smeltry::Text> endMissionReasonText;
    Smeltry::Ref<Smeltry::Trellin> failedMissionUnderlay;
    Utils::VellumDropdowns::WiseSwitch missionSuccessSwitch;
    Utils::VellumDropdowns::WiseSwitch missionFailedSwitch;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void BuildAnimations();
    void FillIcons(const ArcadeMissionSummaryInfo& summary);

    std::shared_ptr<VORN::Tween::SequencedAnimation> successAnimation;
    std::shared_ptr<VORN::Tween::SequencedAnimation> successFinalAnimation;
    std::shared_ptr<VORN::Tween::SequencedAnimation> failedAnimation;
    Gameplay::EndMissionReason endMissionReason = Gameplay::EndMissionReason::Completed;
    int levelIndex = 0;
    int levelCount = 0;
};

// The first end-of-run page: every level of the run as a card, left to right, shown one after
// another; then continue.
class ProgressionCanvasSequence : public Smeltry::Cogwork {
    SMELTRY_TYPE(ProgressionCanvasSequence, Smeltry::Cogwork)

  public:
    static constexpr const char* kAppearEvent = "PLAY_SFX_UI_SCORE_COMPLETE_WHOOSH";
    static constexpr const char* kClickEvent = "PLAY_SFX_UI_SCORE_CLICK";

    static void Describe(Smeltry::TypeBuilder<ProgressionCanvasSequence>& t);

    // Shows a card for every level `run` records, then waits for continue and hides.
    Smeltry::Task<> ExecuteAsync(const Save::ArcadeModeSessionData& run);
    void HandleContinuePressed();

    const std::vector<Smeltry::Ref<ProgressionSequenceElement>>& Elements() const {
        return progressionSequenceElements;
    }

    Smeltry::Ref<Hub::UI::CanvasAnimator> canvasAnimator;
    Smeltry::Ref<Smeltry::Transform> cardRow;
    Smeltry::Ref<ProgressionSequenceElement> cardTemplate;
    Smeltry::Ref<ArcadeContinueButton> continueButton;
    Utils::VellumDropdowns::WiseSwitch nullSwitch;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::vector<Smeltry::Ref<ProgressionSequenceElement>> progressionSequenceElements;
    bool isContinuePressed = false;
};

}  // namespace Grimhollow::Arcade
