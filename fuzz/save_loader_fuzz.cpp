// Feeds arbitrary bytes to the save game loader as the text of "save.json", with every type of the
// game registered: it must refuse what it cannot load with an exception, never crash or leak, and
// whatever it accepts must write back to a text that reads back to the same text, and its options
// must apply to the renderer as start-up applies them in a PC build, whatever values they hold. The
// hub's cash-in and its repair then run on what it loaded, against a mission whose one task (GUID
// "fuzz-task") gives extra TP, as a return to the hub would.
// Each loaded gun also takes one step of the loadout's skin button, whose search must end whatever
// skins the file claims: a search that never ends shows as a time-out.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "core/config/content_library.h"
#include "core/config/mission_config.h"
#include "core/config/unlock_config.h"
#include "core/register_types.h"
#include "core/save/gun_data.h"
#include "core/save/inventory.h"
#include "core/save/inventory_item.h"
#include "core/save/save_game_data.h"
#include "engine/app/register_engine_types.h"
#include "engine/data/json_utility.h"
#include "engine/object/debug.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/graphics_settings.h"
#include "engine/render/render_pipeline_asset.h"
#include "foundation/register_types.h"
#include "hub/actions/tasks_unlocks_action.h"
#include "hub/loadout/loadout_preview.h"
#include "ingame_ui/options/preset_graphics_option.h"
#include "scoring/register_types.h"
#include "scoring/tasks/time_trial_mission_task.h"

namespace {

void Boot() {
    Smeltry::Debug::SetPrintLevel(Smeltry::LogLevel::None);
    Smeltry::RegisterEngineTypes();
    Grimhollow::RegisterFoundationTypes();
    Grimhollow::RegisterCoreTypes();
    Grimhollow::RegisterScoringTypes();
    // The pipeline the graphics options write into, for the whole run.
    static Smeltry::RenderPipelineAsset pipeline;
    pipeline.rendererDataList().push_back({{{"SSAO", true}}});
    Smeltry::GraphicsSettings::SetCurrentRenderPipeline(&pipeline);
}

// The tasks the cash-in knows: one mission, one task with an unlock of its own, for the whole run.
const Grimhollow::Config::TasksLibrary& FuzzTasks() {
    using namespace Grimhollow;
    // Kept for the process: engine objects must not outlive the registry at exit.
    static auto* unlock = new Config::UnlockConfig();
    static auto* mission = new Config::MissionConfig();
    static Config::TasksLibrary tasks;
    static const bool made = [] {
        Smeltry::JsonUtility::FromJsonOverwrite(
            R"({"guid": "fuzz-unlock", "unlockType": 3, "toiletPaperAmount": 5})", *unlock);
        auto task = std::make_shared<Gameplay::MissionTasks::TimeTrialMissionTask>();
        task->guid = "fuzz-task";
        task->unlockConfig = unlock;
        auto* list = static_cast<std::vector<std::shared_ptr<Gameplay::MissionTasks::IMissionTask>>*>(
            Smeltry::TypeRegistry::Instance()
                .Find<Config::MissionConfig>()
                ->FindField("missionTasks")
                ->address(mission));
        list->push_back(task);
        tasks.Init({Smeltry::Ref<Config::MissionConfig>(mission)});
        return true;
    }();
    (void)made;
    return tasks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool booted = (Boot(), true);
    (void)booted;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string written;
    {
        Grimhollow::Save::SaveGameData save;
        try {
            save.LoadFromText(text);
            written = save.ToJson();
        } catch (const std::exception&) {
            return 0;  // a refused file is the expected outcome for most inputs
        }
    }
    Grimhollow::Save::SaveGameData* applied = Grimhollow::Save::SaveGameData::Instance();
    applied->LoadFromText(written);
    Grimhollow::Gameplay::UI::PauseMenu::Options::PresetGraphicsOption::ApplyAtStartup({});
    // The bundled guns have up to four skins; the file's skin sets may name any ids.
    constexpr int kSkinCount = 4;
    for (const Grimhollow::Save::GunDataEntry& entry : applied->GunData().GunDataEntries()) {
        std::shared_ptr<Grimhollow::Save::GunSkinSetInventoryItem> skins;
        if (!applied->Inventory().TryGetGunSkinSet(entry.GunId(), skins) || skins == nullptr) continue;
        const int next = Grimhollow::Hub::GunSkinToggleButton::NextUnlockedSkin(entry.CurrentGunSkinIndex(),
                                                                                kSkinCount, *skins);
        if (next != entry.CurrentGunSkinIndex() && !skins->HasSkinUnlocked(next)) std::abort();
    }
    Grimhollow::Save::SaveGameData again;
    try {
        again.LoadFromText(written);
    } catch (const std::exception&) {
        std::abort();  // the loader refused what the writer made
    }
    if (again.ToJson() != written) std::abort();
    Grimhollow::Hub::Actions::TasksUnlocksAction::CashInAndRepair(FuzzTasks(), again);
    (void)again.ToJson();
    return 0;
}
