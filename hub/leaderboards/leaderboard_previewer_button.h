/*
 * Shows one leaderboard entry at a time on a hub card, after reading the board in the background.
 * A public Init starts the work and returns at once; IsRequesting turns false when the reads are
 * over, and previewEntries then holds what they gave, or nothing if they failed. From there the
 * card goes round the list, with currentEntryIndex marking the entry on show. The private
 * coroutines take the request number they were started for, which lets one Init replace another
 * through the shared requestNumber.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/config/sprite_reference.h"
#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/ui/event_interfaces.h"

namespace Smeltry {
class Image;
class Text;
class Transform;
}  // namespace Smeltry
namespace Grimhollow::Config {
class MissionConfig;
}
namespace Grimhollow::Platform {
class LeaderboardEntry;
}
namespace Grimhollow::ShootingRange {
class AbstractShootingRangeCourse;
}
namespace Grimhollow::Hub {
class LoadoutPips;
class TournamentService;
}  // namespace Grimhollow::Hub
namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}

namespace Grimhollow::Hub::Leaderboards {

// The launch panel's small board card: the world's number one, the best friend and the player's
// own entry of the board, one after the other every 2.7 s.
class LeaderboardPreviewerButton : public Smeltry::Cogwork,
                                   public Smeltry::IPointerEnterHandler,
                                   public Smeltry::IPointerExitHandler {
    SMELTRY_TYPE(LeaderboardPreviewerButton, Smeltry::Cogwork)

  public:
    static constexpr float MOVEMENT_OFFSET = 60.0f;
    static constexpr float MOVEMENT_DURATION = 0.35f;
    // Two slides of MOVEMENT_DURATION go with each rest: 2.0 + 2 * 0.35 = 2.7 s for one entry's
    // turn.
    static constexpr float INTERVAL = 2.0f;
    static constexpr const char* UNAVAILABLE_TEXT_LOCALIZATION_ID = "Menus/Leaderboards unavailable";

    // Keeps no reference to the LeaderboardEntry it is built from, only strings and a sprite of
    // its own. The score comes in as finished text, because its format is chosen outside this
    // class.
    class PreviewEntry {
      public:
        PreviewEntry(const Platform::LeaderboardEntry& entry, Config::SpriteReference iconSprite,
                     std::string score);
        const std::string& Rank() const { return rank; }
        const std::string& Name() const { return name; }
        const std::string& Score() const { return score; }
        const Config::SpriteReference& IconSprite() const { return iconSprite; }

      private:
        std::string rank;
        std::string name;
        std::string score;
        Config::SpriteReference iconSprite;
    };

    static void Describe(Smeltry::TypeBuilder<LeaderboardPreviewerButton>& t);

    // Fire and forget; a new Init drops the one still running.
    void Init(const Config::MissionConfig& missionConfig);
    void Init(const ShootingRange::AbstractShootingRangeCourse& shootingRangeCourse);
    void RefreshTranslation();
    void OnPointerEnter(Smeltry::PointerEventData& eventData) override;
    void OnPointerExit(Smeltry::PointerEventData& eventData) override;

    // False before the first Init as well, so a wait on it has to come after that call.
    bool IsRequesting() const { return isRequesting; }
    int CurrentEntryIndex() const { return currentEntryIndex; }
    // This is the live list, which a later Init changes, so references into it must not be kept
    // across one.
    const std::vector<PreviewEntry>& PreviewEntries() const { return previewEntries; }
    // The board the last Init asked for.
    const std::string& LeaderboardApiName() const { return leaderboardApiName; }
    // The kind's icon the shown entry carries, by name.
    const Config::SpriteReference& IconSprite() const { return iconSprite; }

    Smeltry::Ref<UI::CanvasAnimator> canvasAnimator;
    Smeltry::Ref<Smeltry::Transform> spinner;
    Smeltry::Ref<Smeltry::Text> titleText;
    Smeltry::Ref<LoadoutPips> loadoutPips;
    Smeltry::Ref<Smeltry::Image> iconImage;
    Smeltry::Ref<Smeltry::Text> rankText;
    Smeltry::Ref<Smeltry::Text> nameText;
    Smeltry::Ref<Smeltry::Text> scoreText;
    // When all three reads succeed, entry 0 carries this icon, entry 1 the friends' and entry 2
    // the player's.
    Config::SpriteReference worldNumber1Sprite;
    Config::SpriteReference friendsSprite;
    Config::SpriteReference myScoreSprite;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // The score format is passed in, so boards with different scores can share this flow: the
    // Quarry's raw 80551 becomes "01:20.551". The function is taken by value so that it lives in
    // the coroutine's frame; a reference could dangle once the caller has returned.
    Smeltry::Task<> Init(int request, std::function<std::string(std::int64_t)> getScoreText);
    Smeltry::Task<> Cycle(int request);
    Smeltry::Task<> Slide(int request, float from, float to, bool easeIn);
    void ChangeLeaderboardScoreText();
    void SetCardOffset(float x);

    Smeltry::Ref<TournamentService> tournamentService;
    bool isRequesting = false;
    // -1 lies outside previewEntries, so check it before using it as an index.
    int currentEntryIndex = -1;
    std::vector<PreviewEntry> previewEntries;
    std::string originalTitleText;
    std::string leaderboardApiName;
    Config::SpriteReference iconSprite;
    float restingX = 0.0f;
    // Each Init takes the next number; a flow of an older one stops where it is.
    int requestNumber = 0;
};

}  // namespace Grimhollow::Hub::Leaderboards
