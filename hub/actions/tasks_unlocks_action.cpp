/*
 * Turns completed tasks into recorded unlocks, then presents the unprocessed ones in turn. Exec
 * first lets CashInAndRepair update the save's records and takes a list of the pending GUIDs; for
 * each it applies the unlock, starts a character's line, waits for the panel and pauses. The fades
 * built in Awake frame that loop, so Awake has to run before Exec. One Save after the last panel
 * writes the whole batch.
 */
#include "hub/actions/tasks_unlocks_action.h"

#include <string>

#include "core/config/content_library.h"
#include "core/config/i_mission_task.h"
#include "core/config/unlock_config.h"
#include "core/save/inventory.h"
#include "core/save/mission_task_data.h"
#include "core/save/save_content.h"
#include "core/save/save_game_data.h"
#include "core/save/unlock_handler.h"
#include "core/save/unlocks_data.h"
#include "core/startup/core_scene.h"
#include "engine/async/waits.h"
#include "foundation/game_utils/async_utils.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/custom_animation.h"
#include "hub/actions/npc_unlocks_ui.h"
#include "hub/npc/hub_npc_dialogue.h"
#include "hub/npc/hub_return_dialogue_action.h"
#include "scoring/coolshots/cool_shot_service_visualiser.h"

namespace Grimhollow::Hub::Actions {

namespace {

constexpr float kSlowMoFadeInSeconds = 0.65f;
constexpr float kSlowMoFadeOutSeconds = 2.0f;

}  // namespace

void TasksUnlocksAction::Describe(Smeltry::TypeBuilder<TasksUnlocksAction>& t) {
    t.Field("unlocksUi", &TasksUnlocksAction::unlocksUi);
    t.Field("npcDialogues", &TasksUnlocksAction::npcDialogues);
    t.Field("hubReturnDialogueAction", &TasksUnlocksAction::hubReturnDialogueAction);
    t.Field("firstSkinDialogueLine", &TasksUnlocksAction::firstSkinDialogueLine);
    t.Field("unlockMixedState", &TasksUnlocksAction::unlockMixedState);
    t.Field("emptyState", &TasksUnlocksAction::emptyState);
    t.Field("guiStartDelay", &TasksUnlocksAction::guiStartDelay);
}

void TasksUnlocksAction::Awake() {
    const auto alpha = [](float value) {
        Gameplay::CoolShots::CoolShotServiceVisualiser::UpdateSlowMoAlpha(value);
    };
    auto fadeIn = std::make_shared<VORN::Tween::CustomAnimation<>>(alpha, 0.0f, 1.0f, kSlowMoFadeInSeconds);
    // Both fades run on unscaled time, so a changed game speed does not stretch or stall them.
    fadeIn->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    cssEffectFadeInAnimation = fadeIn;
    auto fadeOut = std::make_shared<VORN::Tween::CustomAnimation<>>(alpha, 1.0f, 0.0f, kSlowMoFadeOutSeconds);
    fadeOut->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    cssEffectFadeOutAnimation = fadeOut;
}

// Exec does not wait for the fade-out, so it may still be running when the object goes. The
// pointers are empty if Awake never ran.
void TasksUnlocksAction::OnDestroy() {
    if (cssEffectFadeInAnimation) cssEffectFadeInAnimation->Abort();
    if (cssEffectFadeOutAnimation) cssEffectFadeOutAnimation->Abort();
}

void TasksUnlocksAction::CashInAndRepair(const Config::TasksLibrary& tasks, Save::SaveGameData& save) {
    Save::MissionTaskData& taskData = save.MissionTaskData();
    Save::UnlocksData& unlocks = save.UnlocksData();
    for (const std::string& guid : taskData.UncashedTaskIds()) {
        Gameplay::MissionTasks::IMissionTask* task = nullptr;
        // A GUID the library does not know is skipped before the cash-in, so the task stays
        // uncashed and is tried again on the next call.
        if (!tasks.TryGetTask(guid, task) || task == nullptr) continue;
        taskData.CashInTask(*task);
        if (Config::UnlockConfig* unlock = task->UnlockConfig())
            unlocks.AddUnlock(*unlock, Save::UnlockSource::Task, task->Guid());
    }
    // A completed task whose reward never made it into the records (an older save) gets it now.
    const std::vector<std::string> completed = taskData.CompleteTasks();
    for (const std::string& guid : completed) {
        Gameplay::MissionTasks::IMissionTask* task = nullptr;
        if (!tasks.TryGetTask(guid, task) || task == nullptr) continue;
        Config::UnlockConfig* unlock = task->UnlockConfig();
        // The test is on the unlock, not the task: a reward recorded just above, or one that came
        // from another source, is not added twice.
        if (unlock != nullptr && !unlocks.HasUnlock(*unlock))
            unlocks.AddUnlock(*unlock, Save::UnlockSource::Task, guid);
    }
}

Smeltry::Task<> TasksUnlocksAction::Exec(Tarsk::Utils::AsyncActions::ActionContext) {
    npcBehavioursDictionary.clear();
    // Rebuilt on each run, with empty references left out. If two dialogues name the same
    // character, the later one in the list is used.
    for (const auto& dialogue : npcDialogues) {
        if (HubNpcDialogue* npc = dialogue.Get()) npcBehavioursDictionary[npc->Npc()] = dialogue;
    }
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (library == nullptr) co_return;
    Save::SaveGameData& save = *Save::SaveGameData::Instance();
    // Runs ahead of the check for pending unlocks, so tasks are cashed in even on a visit that
    // shows nothing.
    CashInAndRepair(library->TasksLibrary(), save);

    // Copied by GUID: recording an unlock while the ceremony runs must not leave it pointing nowhere.
    std::vector<std::string> pending;
    for (const Save::UnlockDataEntry* entry : save.UnlocksData().UnprocessedUnlocks())
        pending.push_back(entry->Guid());
    if (pending.empty()) co_return;

    // Reached only when there is something to show, so a visit without rewards keeps its greeting.
    if (HubReturnDialogueAction* greeting = hubReturnDialogueAction.Get())
        greeting->GetTrellin()->SetActive(false);
    const Smeltry::Ref<TasksUnlocksAction> self(this);
    if (guiStartDelay > 0.0f) {
        co_await Smeltry::Delay(guiStartDelay, Smeltry::Clock::Unscaled);
        if (self.Get() == nullptr) co_return;
    }
    // The shader is reset and its sphere closed before the fade starts to raise the alpha.
    Gameplay::CoolShots::CoolShotServiceVisualiser::ResetShader();
    Gameplay::CoolShots::CoolShotServiceVisualiser::UpdateSphereRadius(0.0f);
    co_await Utils::AsyncUtils::PlayAsync(cssEffectFadeInAnimation);
    if (self.Get() == nullptr) co_return;
    // A state left empty in the scene sets nothing (the engine would warn of group 0).
    if (unlockMixedState.Group() != 0) unlockMixedState.SetValue();

    for (const std::string& guid : pending) {
        // Looked up anew for each GUID; an entry that has gone, or one whose config cannot be
        // found, is passed over without a panel.
        Save::UnlockDataEntry* entry = save.UnlocksData().TryGetUnlockDataEntry(guid);
        Config::UnlockConfig* config = entry != nullptr ? entry->UnlockConfig() : nullptr;
        if (config == nullptr) continue;
        // Asked before ProcessUnlock applies the skin, which could already make the answer false.
        // With two skins pending and none owned, the first gets the special line and Brackenford's
        // portrait, and the second its own line once the first is in the inventory.
        const bool firstSkin = config->IsGunSkin() && !save.Inventory().HasAnySkinUnlocked();
        const std::uint32_t line = firstSkin ? firstSkinDialogueLine.Value() : config->DialogueLine().Value();
        const Config::Npc portrait = firstSkin ? Config::Npc::Brackenford : Config::Npc::None;
        // Source and related GUID are copied out here, so the entry pointer is not needed once the
        // panel is awaited. The GUID is the task's or the mission's depending on the source, and
        // empty for other sources.
        const Save::UnlockSource source = entry->UnlockSource();
        const std::string related = source == Save::UnlockSource::Task               ? entry->TaskGuid()
                                    : source == Save::UnlockSource::AchievementTicks ? entry->MissionGuid()
                                                                                     : std::string();
        // The entry is marked and the unlock applied before the panel opens, so what the panel
        // announces is already in the player's possession.
        entry->ProcessUnlock();
        Save::UnlockHandler::ProcessUnlock(*config, Save::SaveContent::From(*library));

        // An unlock of type Nothing still gets its panel, but no character speaks for it.
        const bool speaks = config->UnlockType() != Config::UnlockType::Nothing;
        Smeltry::Ref<HubNpcDialogue> speaker;
        if (const auto found = npcBehavioursDictionary.find(config->Npc());
            speaks && found != npcBehavioursDictionary.end())
            speaker = found->second;
        if (HubNpcDialogue* npc = speaker.Get()) npc->PlayDialogue(line, true);
        if (NpcUnlocksUi* panel = unlocksUi.Get())
            co_await panel->ShowUnlock(config, source, related, portrait);
        if (self.Get() == nullptr) co_return;
        // Read through the reference again, because the character may have been destroyed while
        // the panel was open.
        if (HubNpcDialogue* npc = speaker.Get()) npc->StopDialogue();
        co_await Smeltry::Delay(kBetweenPanelsSeconds);
        if (self.Get() == nullptr) co_return;
    }

    if (emptyState.Group() != 0) emptyState.SetValue();
    // The early returns in the loop do not reach this, so a ceremony cut short is not written
    // here.
    save.Save();
    // Both fades drive the same alpha, so the first is stopped before the second begins. The
    // fade-out is not awaited: Exec ends while the tint is still fading.
    cssEffectFadeInAnimation->Abort();
    cssEffectFadeOutAnimation->Play();
}

}  // namespace Grimhollow::Hub::Actions
