/*
 * Builds a small world in which respect board tests can run: one mission with tasks, three
 * rewards, a core scene that serves the library, and a wired board. SetUp creates these in order
 * of dependence and ends with MakeBoard; TearDown takes them down again. Private configuration
 * fields are filled through the type registry, which is why types are registered before any of
 * them is touched. Progress lives in the shared save instance, so it is reset on both sides of
 * each test.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/config/content_library.h"
#include "core/config/mission_config.h"
#include "core/config/unlock_config.h"
#include "core/register_types.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/data/json_utility.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/register_types.h"
#include "hub/respect_board/respect_box.h"
#include "hub/respect_board/respect_canvas_behaviour.h"
#include "hub/ui/canvas_animator.h"
#include "scoring/register_types.h"
#include "scoring/tasks/time_trial_mission_task.h"

namespace Grimhollow::Hub::RespectBoard::Testing {

// A library of one mission with twenty tasks ("task0" to "task19", given by the characters in
// turn), three rewards of extra TP, and a board of fifteen boxes with its continue button.
class RespectBoardFixture : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        RegisterScoringTypes();
        // Clears progress an earlier test may have left, since the save data is one shared
        // instance.
        Save::SaveGameData::ResetInstance();
        mission = std::make_unique<Config::MissionConfig>();
        auto& registry = Smeltry::TypeRegistry::Instance();
        // The address is untyped, so this cast must name the field's exact type; the compiler
        // cannot check it. The field is looked up by its text name, so a rename in MissionConfig
        // shows up at run time.
        auto* tasks = static_cast<std::vector<std::shared_ptr<Gameplay::MissionTasks::IMissionTask>>*>(
            registry.Find<Config::MissionConfig>()->FindField("missionTasks")->address(mission.get()));
        for (int i = 0; i < 20; ++i) {
            auto task = std::make_shared<Gameplay::MissionTasks::TimeTrialMissionTask>();
            task->guid = "task" + std::to_string(i);
            // Gives the tasks to five characters in turn: task7 goes to value 2, and each
            // character gets four of the twenty.
            task->npc = static_cast<Config::Npc>(i % 5);
            tasks->push_back(task);
        }
        library = std::make_unique<Config::ContentLibrary>();
        auto* missions = static_cast<std::vector<Smeltry::Ref<Config::MissionConfig>>*>(
            registry.Find<Config::ContentLibrary>()->FindField("missionConfigs")->address(library.get()));
        // The library refers to the mission without owning it; the fixture's own pointer keeps it
        // alive.
        missions->emplace_back(mission.get());
        // The list was written directly, without deserialization, so the hook has to be called by
        // hand after the mission is in place.
        library->OnAfterDeserialize();
        for (int i = 0; i < 3; ++i) {
            rewards.push_back(std::make_unique<Config::UnlockConfig>());
            // Fills each reward from JSON. The three get the guids reward0, reward1 and reward2,
            // with amounts of 100, 200 and 300.
            Smeltry::JsonUtility::FromJsonOverwrite(R"({"guid": "reward)" + std::to_string(i) +
                                                        R"(", "unlockType": 3, "toiletPaperAmount": )" +
                                                        std::to_string(100 * (i + 1)) + "}",
                                                    *rewards.back());
        }
        Smeltry::Trellin* core = Smeltry::Trellin::Create("Core");
        // Kept inactive while the library is assigned, so that the scene component wakes with its
        // content library already set.
        core->SetActive(false);
        auto* coreScene = core->AddComponent<Core::CoreScene>();
        *static_cast<Smeltry::Ref<Config::ContentLibrary>*>(
            registry.Find<Core::CoreScene>()->FindField("contentLibrary")->address(coreScene)) =
            Smeltry::Ref<Config::ContentLibrary>(library.get());
        core->SetActive(true);
        MakeBoard();
    }
    // The shared instances are reset while the configuration still exists. Then the library goes
    // before the mission it refers to, and the base fixture closes last.
    void TearDown() override {
        Core::CoreScene::Reset();
        Save::SaveGameData::ResetInstance();
        rewards.clear();
        library.reset();
        mission.reset();
        EngineFixture::TearDown();
    }

    // Needs the three rewards to exist. A further call builds another board and points board and
    // continueButton at it; the earlier one is not destroyed here.
    void MakeBoard() {
        Smeltry::Trellin* root = Smeltry::Trellin::Create("RespectBoard");
        // Woken once wired, as a scene's board is.
        root->SetActive(false);
        board = root->AddComponent<RespectCanvasBehaviour>();
        board->canvasAnimator = Smeltry::Ref<UI::CanvasAnimator>(MakeAnimator(root));
        board->completionText = Smeltry::Ref<Smeltry::Text>(
            Smeltry::Trellin::Create("Completion", root->GetTransform())->AddComponent<Smeltry::Text>());
        for (int i = 0; i < 15; ++i) {
            Smeltry::Trellin* boxObject =
                Smeltry::Trellin::Create("Box" + std::to_string(i), root->GetTransform());
            auto* box = boxObject->AddComponent<RespectBox>();
            box->numberText = Smeltry::Ref<Smeltry::Text>(
                Smeltry::Trellin::Create("Number", boxObject->GetTransform())->AddComponent<Smeltry::Text>());
            box->npcIcon = Smeltry::Ref<Smeltry::Image>(
                Smeltry::Trellin::Create("Icon", boxObject->GetTransform())->AddComponent<Smeltry::Image>());
            // Each box starts with its icon hidden, so a test can tell a stamped box by the icon
            // being shown.
            box->npcIcon->GetTrellin()->SetActive(false);
            // Boxes are counted from one here: indices 4, 9 and 14 carry a reward, three in all,
            // matching the three unlocks set below.
            box->hasReward = (i + 1) % 5 == 0;
            board->respectBoxes.emplace_back(box);
        }
        Smeltry::Trellin* continueObject = Smeltry::Trellin::Create("Continue", root->GetTransform());
        continueButton = continueObject->AddComponent<Smeltry::Button>();
        board->continueButton = Smeltry::Ref<Smeltry::Button>(continueButton);
        // The button gets an animator of its own, so it can be faded apart from the whole board.
        board->continueButtonAnimator = Smeltry::Ref<UI::CanvasAnimator>(MakeAnimator(continueObject));
        board->firstUnlock = Smeltry::Ref<Config::UnlockConfig>(rewards[0].get());
        board->secondUnlock = Smeltry::Ref<Config::UnlockConfig>(rewards[1].get());
        board->thirdUnlock = Smeltry::Ref<Config::UnlockConfig>(rewards[2].get());
        root->SetActive(true);
    }
    // Puts group, canvas and animator on the same object and links them. Each call adds new
    // components, so use it once per object.
    static UI::CanvasAnimator* MakeAnimator(Smeltry::Trellin* object) {
        auto* group = object->AddComponent<Smeltry::CanvasGroup>();
        auto* canvas = object->AddComponent<Smeltry::Canvas>();
        auto* animator = object->AddComponent<UI::CanvasAnimator>();
        animator->canvasGroup = Smeltry::Ref<Smeltry::CanvasGroup>(group);
        animator->canvas = Smeltry::Ref<Smeltry::Canvas>(canvas);
        return animator;
    }

    // The range is half open: Tasks(2, 5) gives task2, task3 and task4, and equal bounds give an
    // empty list.
    static std::vector<std::string> Tasks(int from, int to) {
        std::vector<std::string> guids;
        for (int i = from; i < to; ++i) guids.push_back("task" + std::to_string(i));
        return guids;
    }
    // Marks the tasks completed and stamped, as earlier visits left them.
    void Stamped(int count) {
        for (const auto& task : mission->MissionTasks()) {
            // Counts down as it goes: with 3, the first three tasks pass and the fourth stops the
            // loop. Zero or less marks none, and more than twenty marks them all.
            if (count-- <= 0) break;
            // Completed first and stamped second, the order in which a task passes through the two
            // states.
            Save::SaveGameData::Instance()->MissionTaskData().CompleteTask(*task);
            Save::SaveGameData::Instance()->MissionTaskData().StampTask(*task);
        }
    }
    // Takes the reward's index, 0 to 2, and reports whether the save holds an entry for it,
    // whatever that entry contains.
    static bool Recorded(int reward) {
        return Save::SaveGameData::Instance()->UnlocksData().TryGetUnlockDataEntry(
                   "reward" + std::to_string(reward)) != nullptr;
    }
    // Null when the reward has no entry. The save data owns the entry, so do not keep the pointer
    // past a reset.
    static const Save::UnlockDataEntry* Entry(int reward) {
        return Save::SaveGameData::Instance()->UnlocksData().TryGetUnlockDataEntry("reward" +
                                                                                   std::to_string(reward));
    }

    // The fixture owns the configuration objects; the library and the board hold references to
    // them.
    std::unique_ptr<Config::MissionConfig> mission;
    std::unique_ptr<Config::ContentLibrary> library;
    // Held by pointer so that each reward keeps its address while the vector grows.
    std::vector<std::unique_ptr<Config::UnlockConfig>> rewards;
    // Not owned: board and button are components of scene objects, set by MakeBoard.
    RespectCanvasBehaviour* board = nullptr;
    Smeltry::Button* continueButton = nullptr;
};

}  // namespace Grimhollow::Hub::RespectBoard::Testing
