/*
 * Checks the board against a hub session with a real save and achievements service, from the texts
 * and sprites it shows to the timing of its page slide. The fixture wires a board with two icons
 * while it is inactive, activates it and then injects the services. The tests call the scene and
 * pointer handlers directly instead of waiting for the engine, and step session frames only for
 * the slide. Configurations are owned by the fixture and read live, so a test can change one after
 * set-up and see the change on the board.
 */
#include "hub/achievements/achievements_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/save/achievements_data.h"
#include "core/save/save_game_data.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "mission/actions/scene_exit_test_support.h"
#include "mission/session/game_mode.h"
#include "mission/session/game_session.h"
#include "scoring/achievements/achievements_service.h"

namespace Grimhollow::Hub {
namespace {

using Config::AchievementType;

// Writes a registered field by its name, reaching data that has no setter here. The cast is
// unchecked, so V must be exactly the field's type: that is why callers pass
// std::string("Completed") rather than a literal, and 1.0f rather than 1.
template <class T, class V>
void SetAchievementField(T& record, const char* field, V value) {
    *static_cast<V*>(Smeltry::TypeRegistry::Instance().Find<T>()->FindField(field)->address(&record)) =
        std::move(value);
}

// Repeated here because the board's own constants sit in an unnamed namespace and cannot be
// reached from another source file.
constexpr const char* kOpen = "<color=#D9551B>";
constexpr const char* kClose = "</color>";

// The board over a hub session's achievements service and a save holding every achievement kind,
// with configurations of the test's own.
class AchievementsUiTest : public Gameplay::Testing::SceneExitFixture {
  protected:
    void SetUp() override {
        SceneExitFixture::SetUp();
        MakeSession(Gameplay::GameMode::Hub);
        // Runs through AllAchievements inclusive, so a configuration's index in configs equals its
        // type's number. The tests depend on that when they pick one by type.
        for (int type = 0; type <= static_cast<int>(AchievementType::AllAchievements); ++type) {
            auto& config = *configs.emplace_back(std::make_unique<Config::Achievement>());
            SetAchievementField(config, "achievementType", static_cast<AchievementType>(type));
            SetAchievementField(config, "name", std::string("Completed"));
            SetAchievementField(config, "descriptionLocalizationId", std::string("Complete"));
            // A plain target of 1 for every kind; the details test overrides it where the target
            // itself matters.
            SetAchievementField(config, "value", 1.0f);
            SetAchievementField(config, "completedSprite",
                                Smeltry::Ref<Smeltry::Sprite>(completedSprite.get()));
            SetAchievementField(config, "uncompletedSprite",
                                Smeltry::Ref<Smeltry::Sprite>(uncompletedSprite.get()));
        }
        // Init gets bare pointers, while configs keeps the ownership. Each configuration is
        // allocated on its own, so growth of the vector does not move it.
        std::vector<const Config::Achievement*> pointers;
        for (const auto& config : configs) pointers.push_back(config.get());
        Achievements().Init(pointers);

        Smeltry::Trellin* object = Smeltry::Trellin::Create("Achievements");
        // Kept inactive while the parts are attached. Awake reads the buttons, the row's position
        // and the icon list, and would find them empty if it ran now.
        object->SetActive(false);
        board = object->AddComponent<AchievementsUi>();
        board->progressText = Part<Smeltry::Text>(object, "Progress");
        board->subText = Part<Smeltry::Text>(object, "Count");
        board->nameText = Part<Smeltry::Text>(object, "Name");
        board->descriptionText = Part<Smeltry::Text>(object, "Description");
        board->progressBarFill = Part<Smeltry::Image>(object, "Bar");
        board->achievementIcon = Part<Smeltry::Image>(object, "Icon");
        board->leftButton = Part<Smeltry::Button>(object, "Left");
        board->rightButton = Part<Smeltry::Button>(object, "Right");
        board->content = Part<Smeltry::RectTransform>(object, "Content");
        // Set before activation so that Awake records it as the first page. A start away from zero
        // shows that slides are measured from the recorded place: the second page is at x -850,
        // not -950.
        board->content->GetTrellin()->GetTransform()->SetLocalPosition({100.0f, 5.0f, 0.0f});
        // The order fixes the indices used by the tests: 0 is Cutscene and 1 is NoMiss.
        for (const AchievementType type : {AchievementType::Cutscene, AchievementType::NoMiss}) {
            auto icon = Part<AchievementUiObject>(board->content->GetTrellin(), "Icon");
            icon->achievementType = type;
            icon->image = Smeltry::Ref<Smeltry::Image>(icon->GetTrellin()->AddComponent<Smeltry::Image>());
            icon->outline = Smeltry::Ref<Smeltry::Trellin>(
                Smeltry::Trellin::Create("Outline", icon->GetTrellin()->GetTransform()));
            icon->outline->SetActive(false);
            board->achievementObjects.push_back(icon);
        }
        // Activation comes after the last icon is listed, because Awake subscribes only to icons
        // already in achievementObjects.
        object->SetActive(true);
        // Gives the board its achievements service, without which an open achievement would show
        // no progress.
        session->DependencyContainer().InjectToSceneObjects(true);
    }

    // Makes a named child under the parent and returns a reference to the one component added to
    // it.
    template <class T>
    static Smeltry::Ref<T> Part(Smeltry::Trellin* parent, const char* name) {
        return Smeltry::Ref<T>(Smeltry::Trellin::Create(name, parent->GetTransform())->AddComponent<T>());
    }
    static Save::AchievementsData& Achievements() {
        return Save::SaveGameData::Instance()->AchievementsData();
    }
    // The lookup is used without a null test, so the type must be one the save holds.
    static void Complete(AchievementType type) {
        Achievements().TryGetAchievementDataEntry(type)->Complete();
    }
    // Takes an index into achievementObjects, not a type. The event can be nearly empty because
    // the icon's handler does not read it.
    void Hover(int icon) {
        Smeltry::PointerEventData pointer(nullptr);
        board->achievementObjects[static_cast<std::size_t>(icon)]->OnPointerEnter(pointer);
    }

    void TearDown() override {
        // The sprites are engine objects: gone before the engine checks what was left behind.
        completedSprite.reset();
        uncompletedSprite.reset();
        SceneExitFixture::TearDown();
    }

    std::unique_ptr<Smeltry::Sprite> completedSprite = std::make_unique<Smeltry::Sprite>();
    std::unique_ptr<Smeltry::Sprite> uncompletedSprite = std::make_unique<Smeltry::Sprite>();
    std::vector<std::unique_ptr<Config::Achievement>> configs;
    Smeltry::Ref<AchievementsUi> board;
};

TEST_F(AchievementsUiTest, TheCountTakenAtInitialisationReadsTheCompletedOfAllHighlightedThenTheWord) {
    struct Case {
        int completed;
        std::string count;
    };
    const Case cases[] = {
        {0, std::string(kOpen) + "0" + kClose + "/32 Completed"},
        {31, std::string(kOpen) + "31" + kClose + "/32 Completed"},
    };
    // The cases share one save, so completions add up and the counts have to rise from case to
    // case. The second completes types 0 to 30 and leaves just AllAchievements open.
    for (const Case& c : cases) {
        for (int type = 0; type < c.completed; ++type) Complete(static_cast<AchievementType>(type));
        board->HandleSceneInitialized();
        EXPECT_EQ(board->subText->text(), c.count) << c.completed;
    }
    // Shown later, the board keeps the count of the scene's start.
    Complete(AchievementType::AllAchievements);
    // The save now has all 32 completed, yet the text still says 31: Show refreshes the icons'
    // pictures and leaves the count alone.
    board->Show();
    EXPECT_EQ(board->subText->text(), cases[1].count);
}

TEST_F(AchievementsUiTest, TheDetailsShowTheProgressOfTheLastAchievementPointedAt) {
    // A zero target sends the board to the service for the number, and the 2.5 below shows that a
    // fraction is kept in the text.
    SetAchievementField(*configs[static_cast<int>(AchievementType::NoMiss)], "value", 0.0f);
    SetAchievementField(*configs[static_cast<int>(AchievementType::Loot)], "value", 2.5f);
    // Read from the save rather than written as a number, so the expectation follows the missions
    // that exist.
    const std::string storyMissions =
        std::to_string(Save::SaveGameData::Instance()->MissionData().GetNumberOfStoryMissions());
    struct Case {
        AchievementType type;
        bool completed;
        std::string progress;
        float fill;
        Smeltry::Sprite* sprite;
    };
    const Case cases[] = {
        // No progress from the service.
        {AchievementType::Cutscene, false, std::string("[") + kOpen + "0" + kClose + "/1]", 0.0f,
         uncompletedSprite.get()},
        // No target in the configuration: the service's.
        {AchievementType::NoMiss, false, std::string("[") + kOpen + "0" + kClose + "/" + storyMissions + "]",
         0.0f, uncompletedSprite.get()},
        {AchievementType::Loot, false, std::string("[") + kOpen + "0" + kClose + "/2.5]", 0.0f,
         uncompletedSprite.get()},
        {AchievementType::BlowUp1, true, std::string(kOpen) + "Complete" + kClose, 1.0f,
         completedSprite.get()},
    };
    for (const Case& c : cases) {
        // Completed just before the hover, so the board takes the branch that shows the word and a
        // full bar instead of numbers.
        if (c.completed) Complete(c.type);
        auto& icon = board->achievementObjects[0];
        // One icon can stand for every case because it looks up its entry by type at each hover.
        icon->achievementType = c.type;
        // Half full matches no case, so an expected 0 or 1 proves that the hover wrote the bar.
        board->progressBarFill->SetFillAmount(0.5f);
        Hover(0);
        EXPECT_EQ(board->CurrentSelectedAchievement(), c.type);
        EXPECT_EQ(board->progressText->text(), c.progress) << static_cast<int>(c.type);
        EXPECT_FLOAT_EQ(board->progressBarFill->fillAmount(), c.fill) << static_cast<int>(c.type);
        EXPECT_EQ(board->achievementIcon->sprite(), c.sprite) << static_cast<int>(c.type);
        EXPECT_EQ(board->nameText->text(), "Completed");
        EXPECT_EQ(board->descriptionText->text(), "Complete");
        EXPECT_TRUE(icon->outline->ActiveSelf());
    }
}

TEST_F(AchievementsUiTest, EveryIconReportsItselfAtInitialisationAndTheLastReportIsShown) {
    // Completing just one of the two gives the icons different pictures to tell apart.
    Complete(AchievementType::NoMiss);
    // Called in list order, so NoMiss reports after Cutscene and its details are the ones left
    // standing.
    for (auto& icon : board->achievementObjects) icon->HandleSceneInitialized();
    EXPECT_EQ(board->CurrentSelectedAchievement(), AchievementType::NoMiss);
    EXPECT_EQ(board->achievementObjects[0]->image->sprite(), uncompletedSprite.get());
    EXPECT_EQ(board->achievementObjects[1]->image->sprite(), completedSprite.get());

    // An achievement the save does not hold is not reported.
    board->achievementObjects[1]->achievementType = static_cast<AchievementType>(99);
    // The first call left hasDataEntry true. The lookup of 99 finds nothing and turns it false, so
    // no report is raised and the earlier selection stays.
    board->achievementObjects[1]->HandleSceneInitialized();
    EXPECT_EQ(board->CurrentSelectedAchievement(), AchievementType::NoMiss);
}

TEST_F(AchievementsUiTest, ARightPressSlidesToTheSecondPageOnceAndSwapsTheButtons) {
    const glm::vec3 start{100.0f, 5.0f, 0.0f};
    // Awake hides the left button on the first page; the later swap would prove nothing from
    // another starting state.
    ASSERT_FALSE(board->leftButton->GetTrellin()->ActiveSelf());
    board->HandleRightClicked();
    // Busy straight after the press, before a frame has run, which is what makes the second press
    // below fall away.
    EXPECT_TRUE(board->IsBusy());
    RunSessionFrames(1);
    // Half way is x 100 - 475 = -375. To be past it after one frame, that frame must carry more
    // than 0.1 of the slide's 0.2 seconds; the next one then finishes it.
    EXPECT_LT(board->content->GetTrellin()->GetTransform()->LocalPosition().x,
              start.x - 0.5f * AchievementsUi::SIDE_OFFSET);
    // A second press while the row moves is ignored: the slide ends on time rather than starting over.
    board->HandleRightClicked();
    RunSessionFrames(1);
    EXPECT_FALSE(board->IsBusy());
    // An exact comparison works because the easing comes out as 1 at the end, which puts the row
    // on -850 itself.
    EXPECT_EQ(board->content->GetTrellin()->GetTransform()->LocalPosition(),
              start - glm::vec3(AchievementsUi::SIDE_OFFSET, 0.0f, 0.0f));
    EXPECT_TRUE(board->leftButton->GetTrellin()->ActiveSelf());
    EXPECT_FALSE(board->rightButton->GetTrellin()->ActiveSelf());

    // The way back starts at -850 and must end on the recorded start, with the buttons as they
    // were at first. Three frames are one more than the slide to the right was given.
    board->HandleLeftClicked();
    RunSessionFrames(3);
    EXPECT_EQ(board->content->GetTrellin()->GetTransform()->LocalPosition(), start);
    EXPECT_FALSE(board->leftButton->GetTrellin()->ActiveSelf());
    EXPECT_TRUE(board->rightButton->GetTrellin()->ActiveSelf());
}

}  // namespace
}  // namespace Grimhollow::Hub
