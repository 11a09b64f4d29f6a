/*
 * Declares the three components behind the feat marks on a mission tile. MissionAchievementIcons
 * holds four ticks and feeds them from the save, each tick keeps its own completed state and
 * texts, and ticks pass these to an AchievementsTooltip when the pointer enters. The tooltip keeps
 * no record of which tick it is showing, so it has to be given everything on each Show.
 */
#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"

namespace Smeltry {
class Image;
class Sprite;
class Text;
}  // namespace Smeltry

namespace Grimhollow::Config {
class MissionConfig;
}

namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}

namespace Grimhollow::Hub {

// The shared tooltip of a story tile's feat ticks.
class AchievementsTooltip : public Smeltry::Cogwork {
    SMELTRY_TYPE(AchievementsTooltip, Smeltry::Cogwork)

  public:
    // A full localization term, prefix included, unlike the names and descriptions passed to Show.
    static constexpr const char* COMPLETED_TEXT_LOCALIZATION_ID = "Menus/Complete";

    static void Describe(Smeltry::TypeBuilder<AchievementsTooltip>& t);
    void Show(const std::string& name, const std::string& description, bool isCompleted);
    void Hide();

    Smeltry::Ref<UI::CanvasAnimator> canvasAnimator;
    Smeltry::Ref<Smeltry::Text> nameText;
    Smeltry::Ref<Smeltry::Text> descriptionText;
    Smeltry::Ref<Smeltry::Image> background;
    Smeltry::Ref<Smeltry::Sprite> uncompletedBackgroundSprite;
    Smeltry::Ref<Smeltry::Sprite> completedBackgroundSprite;
    // Both colours start out white, so completed and uncompleted names look alike until the two
    // are given different values.
    Smeltry::Color uncompletedNameColor = Smeltry::Color::white();
    Smeltry::Color completedNameColor = Smeltry::Color::white();
};

// One of a story mission's four feats on its tile, marked once the save records it.
class MissionAchievementTick : public Smeltry::Cogwork {
    SMELTRY_TYPE(MissionAchievementTick, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<MissionAchievementTick>& t);
    void MarkComplete();
    bool IsCompleted() const { return isCompleted; }
    void HandlePointerEnter();
    void HandlePointerExit();

    Smeltry::Ref<AchievementsTooltip> tooltip;
    Smeltry::Ref<Smeltry::Trellin> relatedTooltipArrow;
    Smeltry::Ref<Smeltry::Image> outline;
    // An object rather than an Image: MarkComplete activates it, so it has to start inactive for
    // the mark to be noticeable.
    Smeltry::Ref<Smeltry::Trellin> background;
    Smeltry::Ref<Smeltry::Sprite> completedIconBackgroundSprite;
    // This and the description are terms without "Menus/"; the tooltip adds the prefix.
    std::string displayedName;
    std::string displayedDescription;

  private:
    // Private so that MarkComplete alone can change it, together with the visuals.
    bool isCompleted = false;
};

// A mission tile's feat ticks: shown only on story missions, marked from the mission's save entry.
class MissionAchievementIcons : public Smeltry::Cogwork {
    SMELTRY_TYPE(MissionAchievementIcons, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<MissionAchievementIcons>& t);
    // A null config is ignored and leaves the ticks as they were.
    void Init(Config::MissionConfig* missionConfig);

    Smeltry::Ref<MissionAchievementTick> noHandGunTick;
    Smeltry::Ref<MissionAchievementTick> noMissTick;
    Smeltry::Ref<MissionAchievementTick> achievedATick;
    Smeltry::Ref<MissionAchievementTick> onlyW1911GunTick;
};

}  // namespace Grimhollow::Hub
