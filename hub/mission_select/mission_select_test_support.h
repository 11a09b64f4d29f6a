/*
 * Builds the objects that mission select tests work on: missions loaded from JSON text, their save
 * entries, and a folder with pages and tiles wired by hand. Mission loads a config, Entries gives
 * the loaded missions their save entries, and Best then records a run in such an entry. MakeFolder
 * builds pages around MakeTile, which uses the small Child, Canvas and MakeButton helpers. The
 * save entries live in the shared SaveGameData instance, so Entries has to run before Entry or
 * Best is of use.
 */
#pragma once

// Test-only helpers of mission select: missions with rank times and save entries, and tiles,
// pages and folders built as the hub's template lays them out.

#include <stdexcept>
#include <string>
#include <vector>

#include "core/save/mission_data.h"
#include "core/save/save_game_data.h"
#include "core/save/save_test_support.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "hub/mission_select/mission_folder.h"
#include "hub/mission_select/mission_ui_item.h"
#include "hub/register_types.h"
#include "hub/ui/canvas_animator.h"

namespace Grimhollow::Hub::MissionSelect::Testing {

class MissionSelectFixture : public Save::Testing::SaveFixture {
  protected:
    // The base set-up comes first, then the hub's types are registered, so both are done before a
    // test body adds hub components.
    void SetUp() override {
        SaveFixture::SetUp();
        RegisterHubTypes();
    }

    // A mission with the rank times C 300, B 200, A 110, S 60.
    Config::MissionConfig* Mission(const std::string& guid) {
        // The guid also serves as display name and file name, so "m1" is loaded from
        // "Missions/m1.asset.json" with the leaderboard name "m1_times". It is pasted into the
        // JSON unescaped and must hold no quotes or backslashes.
        auto* mission = Load<Config::MissionConfig>(
            "Missions/" + guid + ".asset.json",
            R"({"type": "MissionConfig", "fields": {"guid": ")" + guid + R"(", "displayName": ")" + guid +
                R"(", "leaderboardApiName": ")" + guid +
                R"(_times", "unlockStrategy": "UnlockedByTask", "missionRankConfig": {"rankTimes": [300, 200, 110, 60]}}})");
        // Throwing stops the test here, so callers can use the returned pointer without a check.
        if (mission == nullptr) throw std::runtime_error("the mission did not load");
        return mission;
    }
    // Save entries for the missions, all locked.
    static void Entries(const std::vector<Config::MissionConfig*>& missions) {
        Save::SaveGameData::Instance()->MissionData().Init(missions);
    }
    static Save::MissionDataEntry* Entry(const Config::MissionConfig* mission) {
        return Save::SaveGameData::Instance()->MissionData().TryGetMissionDataEntry(mission->Guid());
    }
    // Goes through NotifyCompletion, as a finished run, and not by setting a best time directly.
    // The mission needs an entry from Entries first, because the result of Entry is used
    // unchecked. A time of 100 lies between the A time of 110 and the S time of 60.
    static void Best(const Config::MissionConfig* mission, float time) {
        Save::MissionTime run;
        run.RecordFinalTime(time);
        Entry(mission)->NotifyCompletion(run);
    }

    // A null parent gives an object at the root of the scene.
    static Smeltry::Trellin* Child(Smeltry::Trellin* parent, const std::string& name) {
        return Smeltry::Trellin::Create(name, parent != nullptr ? parent->GetTransform() : nullptr);
    }
    static UI::CanvasAnimator* Canvas(Smeltry::Trellin* on) {
        auto* group = on->AddComponent<Smeltry::CanvasGroup>();
        auto* canvas = on->AddComponent<UI::CanvasAnimator>();
        canvas->canvasGroup = group;
        return canvas;
    }
    static Smeltry::Button* MakeButton(Smeltry::Trellin* parent, const std::string& name) {
        return Child(parent, name)->AddComponent<Smeltry::Button>();
    }

    // A tile at `x` on its page, with its canvas, button, lock icon and badges.
    MissionUiItem* MakeTile(Smeltry::Trellin* parent, Config::MissionConfig* mission, int slot, float x) {
        // The parent should still be inactive, as in MakeFolder, so that the button and the other
        // fields are set before the tile wakes and OnCreated reads them.
        Smeltry::Trellin* object = Child(parent, "Tile" + std::to_string(slot));
        object->AddComponent<Smeltry::RectTransform>();
        object->GetTransform()->SetLocalPosition({x, 0.0f, 0.0f});
        auto* tile = object->AddComponent<MissionUiItem>();
        tile->missionConfig = mission;
        tile->positionIdx = slot;
        tile->canvasAnimator = Canvas(object);
        tile->button = MakeButton(object, "Button");
        tile->lockIcon = Child(object, "Lock");
        tile->newIcon = Child(object, "New");
        // The new badge starts hidden because MissionUiItem::UpdateEventIcon reads its active flag
        // to decide whether the text lines stay shifted.
        tile->newIcon->SetActive(false);
        tile->bestTimeText = Child(object, "Best")->AddComponent<Smeltry::Text>();
        return tile;
    }

    // A folder of the missions, three to a page, the slots 300 apart; built inactive, then woken.
    MissionFolder* MakeFolder(const std::vector<Config::MissionConfig*>& missions) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Folder");
        // Kept inactive until every page and tile is attached; the SetActive at the end wakes the
        // finished tree.
        object->SetActive(false);
        auto* folder = object->AddComponent<MissionFolder>();
        folder->canvasAnimator = Canvas(object);
        folder->nextPageButton = MakeButton(object, "Next");
        folder->previousPageButton = MakeButton(object, "Previous");
        // Rounds up to whole pages: 3 missions give 5 / 3 = 1 page, 4 give 6 / 3 = 2. An empty
        // list still gets one page, without tiles.
        const std::size_t pages = missions.empty() ? 1 : (missions.size() + 2) / 3;
        for (std::size_t p = 0; p < pages; ++p) {
            Smeltry::Trellin* pageObject = Child(object, "Page" + std::to_string(p));
            auto* page = pageObject->AddComponent<MissionFolderPage>();
            page->canvasGroup = pageObject->AddComponent<Smeltry::CanvasGroup>();
            // The second condition cuts the last page short. With 4 missions, page 1 takes only
            // missions[3] in slot 0. Slots restart at 0 on each page, so the tiles stand at x 0,
            // 300 and 600.
            for (std::size_t slot = 0; slot < 3 && p * 3 + slot < missions.size(); ++slot) {
                MissionUiItem* tile =
                    MakeTile(pageObject, missions[p * 3 + slot], static_cast<int>(slot), 300.0f * slot);
                // Pairs the tile with the RectTransform that MakeTile added to the same object.
                page->missionUiItems.emplace_back(tile,
                                                  tile->GetTrellin()->GetComponent<Smeltry::RectTransform>());
            }
            folder->missionFolderPages.emplace_back(page);
        }
        object->SetActive(true);
        return folder;
    }
};

}  // namespace Grimhollow::Hub::MissionSelect::Testing
