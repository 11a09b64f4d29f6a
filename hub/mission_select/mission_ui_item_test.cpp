/*
 * Checks a tile built on the first mission of the content library: which completed-task marks and
 * icons it shows, and that closing its panel also closes the large task view. The fixture wires
 * two marks, two indicators and one shared large view by hand, then wakes the tile. The tests call
 * the tile's own methods directly and wait with RunUntil where the change takes time.
 */
#include "hub/mission_select/mission_ui_item.h"

#include <gtest/gtest.h>

#include "core/config/content_library.h"
#include "core/config/i_mission_task.h"
#include "core/save/mission_task_data.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/scene/trellin.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "hub/mission_select/task_enlarged_panel.h"
#include "hub/mission_task_indicator.h"
#include "mission/actions/scene_exit_test_support.h"

namespace Grimhollow::Hub::MissionSelect {
namespace {

// The Quarry's tile over the game's own content library and a new save, with a completed-task
// mark and an indicator (with the large view) for each of the mission's two tasks.
class MissionUiItemTest : public Gameplay::Testing::SceneExitFixture {
  protected:
    void SetUp() override {
        SceneExitFixture::SetUp();
        quarry = Core::CoreScene::ContentLibrary()->MissionConfigs().front().Get();
        ASSERT_NE(quarry, nullptr);
        // Both tests index tasks 0 and 1, so a mission with fewer must stop the set-up here.
        ASSERT_GE(quarry->MissionTasks().size(), 2u);
        Smeltry::Trellin* panelObject = Smeltry::Trellin::Create("TaskPanel");
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<TaskEnlargedPanel>();

        Smeltry::Trellin* object = Smeltry::Trellin::Create("TileQuarry");
        // Inactive while the fields are filled, so that the tile wakes with its mission, marks and
        // indicators in place.
        object->SetActive(false);
        tile = object->AddComponent<MissionUiItem>();
        tile->missionConfig = Smeltry::Ref<Config::MissionConfig>(quarry);
        for (int i = 0; i < 2; ++i) {
            Smeltry::Trellin* mark = Smeltry::Trellin::Create("Mark", object->GetTransform());
            // Marks start hidden because HandleSceneInitialized only ever turns them on; an active
            // one would look like a completed task.
            mark->SetActive(false);
            tile->taskForegrounds.emplace_back(mark->AddComponent<Smeltry::Image>());
            Smeltry::Trellin* task = Smeltry::Trellin::Create("Task", object->GetTransform());
            task->SetActive(false);
            auto* indicator = task->AddComponent<MissionTaskIndicator>();
            // Ties the indicator to the mission's task with the same index; both indicators share
            // the one large view.
            indicator->index = i;
            indicator->taskEnlargedPanel = Smeltry::Ref<TaskEnlargedPanel>(panel);
            tile->taskIndicators.emplace_back(indicator);
        }
        object->SetActive(true);
    }
    Smeltry::Trellin* Mark(std::size_t i) const { return tile->taskForegrounds[i]->GetTrellin(); }

    Config::MissionConfig* quarry = nullptr;
    TaskEnlargedPanel* panel = nullptr;
    MissionUiItem* tile = nullptr;
};

// The cases build on each other: they share one save, and a completed task stays completed. They
// therefore run from none done to both done, and a case with fewer tasks done could not follow one
// with more.
TEST_F(MissionUiItemTest, ACompletedTasksMarkShowsItsGiversIcon) {
    const struct {
        bool firstDone;
        bool secondDone;
        const char* firstIcon;
        const char* secondIcon;
    } cases[] = {
        {false, false, "", ""},
        {true, false, "npc_tornwick", ""},
        {true, true, "npc_tornwick", "npc_brackenford"},
    };
    Save::MissionTaskData& tasks = Save::SaveGameData::Instance()->MissionTaskData();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstDone << c.secondDone);
        if (c.firstDone) tasks.CompleteTask(*quarry->MissionTasks()[0]);
        if (c.secondDone) tasks.CompleteTask(*quarry->MissionTasks()[1]);
        // Called again for each case so that the tile reads the save anew and rebuilds its list of
        // icons.
        tile->HandleSceneInitialized();
        EXPECT_EQ(Mark(0)->ActiveSelf(), c.firstDone);
        EXPECT_EQ(Mark(1)->ActiveSelf(), c.secondDone);
        EXPECT_EQ(tile->TaskForegroundIcon(0).Name(), c.firstIcon);
        EXPECT_EQ(tile->TaskForegroundIcon(1).Name(), c.secondIcon);
    }
}

TEST_F(MissionUiItemTest, ClosingTheTilesPanelClosesTheLargeTaskViewOpenedFromIt) {
    tile->HandleSceneInitialized();
    tile->OpenPanel();
    // The indicators were created inactive, so this one turning active shows that the panel has
    // got as far as showing its tasks.
    ASSERT_TRUE(RunUntil([&] { return tile->taskIndicators[1]->GetTrellin()->ActiveSelf(); }, 72));
    // Opens the large view by hand, as if from the second indicator. It is not a child of the
    // tile, so hiding the tile's objects would not hide it.
    panel->Init(quarry->MissionTasks()[1].get());
    panel->GetTrellin()->SetActive(true);

    tile->ClosePanel();
    // SetTasksActive hides an indicator and closes its large view in the same pass, so once the
    // indicator is inactive the view must be closed too.
    ASSERT_TRUE(RunUntil([&] { return !tile->taskIndicators[1]->GetTrellin()->ActiveSelf(); }, 72));
    EXPECT_FALSE(panel->GetTrellin()->ActiveSelf()) << "a large view left open over a closed tile";
}

}  // namespace
}  // namespace Grimhollow::Hub::MissionSelect
