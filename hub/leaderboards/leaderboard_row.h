/*
 * Describes one row of a leaderboard and the tooltip its loadout icons share. Populate sets the
 * rank, the local flag and the look of the row; hover events from the icons then reach the private
 * handler, which places, fills and shows the panel. The public fields are references and colours
 * registered by name in Describe, while the private ones are state set at run time.
 */
#pragma once

#include <string>
#include <vector>

#include "core/config/sprite_reference.h"
#include "engine/event/event.h"
#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Image;
class Text;
class Transform;
}  // namespace Smeltry

namespace Grimhollow::Hub::Leaderboards {

class LeaderboardLoadoutIcon;
class LeaderboardRowData;

// The tooltip that names the loadout icon under the pointer; it follows its target.
class LeaderboardLoadoutHoveredPanel : public Smeltry::Cogwork {
    SMELTRY_TYPE(LeaderboardLoadoutHoveredPanel, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<LeaderboardLoadoutHoveredPanel>& t);

    void Init(const Config::SpriteReference& iconSprite, const std::string& itemName);
    // Also moves the panel at once; null stops it from following.
    void SetTargetTransform(Smeltry::Transform* newTargetTransform);
    void RefreshTranslation();

    const Config::SpriteReference& ItemSprite() const { return itemSprite; }
    const std::string& CurrentItemName() const { return currentItemName; }

    Smeltry::Ref<Smeltry::Image> itemIcon;
    Smeltry::Ref<Smeltry::Text> itemNameText;

  protected:
    void LateUpdate() override;

  private:
    Smeltry::Ref<Smeltry::Transform> targetTransform;
    Config::SpriteReference itemSprite;
    std::string currentItemName;
};

// One row of a board: rank, name, score and the loadout icons, in the local player's colours when
// it is theirs.
class LeaderboardRow : public Smeltry::Cogwork {
    SMELTRY_TYPE(LeaderboardRow, Smeltry::Cogwork)

  public:
    static constexpr const char* ARCADE_MODE_SCORE_SUFFIX = " PTS";

    static void Describe(Smeltry::TypeBuilder<LeaderboardRow>& t);

    // Can be called again on the same row: slots the new data does not fill are hidden.
    void Populate(const LeaderboardRowData& leaderboardRowData);
    int RowRank() const { return rowRank; }
    bool IsLocalPlayer() const { return isLocalPlayer; }

    Smeltry::Ref<Smeltry::Image> background;
    Smeltry::Ref<Smeltry::Text> rankText;
    Smeltry::Ref<Smeltry::Text> usernameText;
    Smeltry::Ref<Smeltry::Text> scoreText;
    // Filled from the last index down, so the order in this list decides where the guns appear.
    std::vector<Smeltry::Ref<LeaderboardLoadoutIcon>> loadoutIcons;
    // Matched to loadoutIcons by index; it may be shorter.
    std::vector<Smeltry::Ref<Smeltry::Image>> iconBackgroundImages;
    Smeltry::Ref<LeaderboardLoadoutHoveredPanel> hoveredPanel;
    Smeltry::Ref<Smeltry::Transform> hoveredPanelTransform;
    Smeltry::Color primaryColor = Smeltry::Color::white();
    Smeltry::Color secondaryColor = Smeltry::Color::black();
    Smeltry::Color disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    // When off, the local player's row simply swaps the primary and secondary colours; when on, it
    // uses the two override colours below.
    bool overrideLocalPlayerColors = false;
    Smeltry::Color primaryOverrideColor = Smeltry::Color::black();
    Smeltry::Color secondaryOverrideColor{0.5f, 0.5f, 0.5f, 1.0f};

  protected:
    void Awake() override;

  private:
    void HandleIconHovered(bool isHovered, LeaderboardLoadoutIcon* icon);
    Smeltry::Color FirstColor() const;
    Smeltry::Color SecondColor() const;

    int rowRank = 0;
    bool isLocalPlayer = false;
    // One subscription for each icon that was set when Awake ran; icons added later are not heard.
    std::vector<Smeltry::Subscription> iconHovers;
};

}  // namespace Grimhollow::Hub::Leaderboards
