/*
 * Checks MissionAchievementIcons::Init against a real save entry and a built tile. The fixture
 * makes a tile with four ticks, each with an inactive background, for the first mission in the
 * content library. The tests then set flags directly on the config and the save entry, call Init,
 * and look at completed state and active objects.
 */
#include "hub/achievements/mission_achievement_icons.h"

#include <gtest/gtest.h>

#include "core/config/content_library.h"
#include "core/config/mission_config.h"
#include "core/save/mission_data.h"
#include "core/save/save_game_data.h"
#include "engine/reflect/type_registry.h"
#include "mission/actions/scene_exit_test_support.h"

namespace Grimhollow::Hub {
namespace {

// Writes a bool member by its registered name through the type registry, which reaches fields
// without needing a setter. The cast is unchecked, so the named field must really be a bool.
template <class T>
void SetFlag(T& record, const char* field, bool value) {
    *static_cast<bool*>(Smeltry::TypeRegistry::Instance().Find<T>()->FindField(field)->address(&record)) =
        value;
}

// The Quarry's tile ticks over its save entry.
class MissionAchievementIconsTest : public Gameplay::Testing::SceneExitFixture {
  protected:
    void SetUp() override {
        SceneExitFixture::SetUp();
        quarry = Core::CoreScene::ContentLibrary()->MissionConfigs().front().Get();
        ASSERT_NE(quarry, nullptr);
        Smeltry::Trellin* tile = Smeltry::Trellin::Create("Tile");
        icons = tile->AddComponent<MissionAchievementIcons>();
        // Pointers to the four references let one loop fill them all in the same way.
        Smeltry::Ref<MissionAchievementTick>* slots[] = {&icons->noHandGunTick, &icons->noMissTick,
                                                         &icons->achievedATick, &icons->onlyW1911GunTick};
        for (auto* slot : slots) {
            Smeltry::Trellin* object = Smeltry::Trellin::Create("Tick", tile->GetTransform());
            auto* tick = object->AddComponent<MissionAchievementTick>();
            Smeltry::Trellin* background = Smeltry::Trellin::Create("Background", object->GetTransform());
            // Starts inactive so that an active background later can be put down to MarkComplete.
            background->SetActive(false);
            tick->background = Smeltry::Ref<Smeltry::Trellin>(background);
            *slot = Smeltry::Ref<MissionAchievementTick>(tick);
        }
    }
    Config::MissionConfig* quarry = nullptr;
    MissionAchievementIcons* icons = nullptr;
};

TEST_F(MissionAchievementIconsTest, MarksTheFeatsTheSaveRecordsOnStoryMissionsOnlyAndHidesTheRestOfTheTicks) {
    Save::MissionDataEntry* entry =
        Save::SaveGameData::Instance()->MissionData().TryGetMissionDataEntry(quarry->Guid());
    ASSERT_NE(entry, nullptr);
    SetFlag(*entry, "completedNoMiss", true);
    SetFlag(*entry, "completedWithW1911", true);

    // Two of the four feats are set, so the checks cover marked and unmarked ticks in the same
    // Init.
    SetFlag(*quarry, "isMainStory", true);
    icons->Init(quarry);
    EXPECT_FALSE(icons->noHandGunTick->IsCompleted());
    EXPECT_FALSE(icons->noHandGunTick->background->ActiveSelf());
    EXPECT_TRUE(icons->noMissTick->IsCompleted());
    EXPECT_TRUE(icons->noMissTick->background->ActiveSelf());
    EXPECT_FALSE(icons->achievedATick->IsCompleted());
    EXPECT_TRUE(icons->onlyW1911GunTick->IsCompleted());
    // An unearned tick on a story mission stays visible; what it lacks is the mark.
    EXPECT_TRUE(icons->noHandGunTick->GetTrellin()->ActiveSelf());

    // The same tile is initialised again as a non-story mission. The two marks remain, so the
    // checks look at whether the tick objects are active.
    SetFlag(*quarry, "isMainStory", false);
    icons->Init(quarry);
    EXPECT_FALSE(icons->noHandGunTick->GetTrellin()->ActiveSelf());
    EXPECT_FALSE(icons->onlyW1911GunTick->GetTrellin()->ActiveSelf());
}

TEST_F(MissionAchievementIconsTest, AStoryMissionWithoutASaveEntryKeepsItsTicksUnmarked) {
    // A config made on the spot has no entry in the save, which takes Init through its early
    // return after the story check.
    Config::MissionConfig unplayed;
    SetFlag(unplayed, "isMainStory", true);
    icons->Init(&unplayed);
    EXPECT_FALSE(icons->noMissTick->IsCompleted());
    EXPECT_TRUE(icons->noMissTick->GetTrellin()->ActiveSelf());
}

}  // namespace
}  // namespace Grimhollow::Hub
