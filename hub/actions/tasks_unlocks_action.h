#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/config/npc.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"

namespace VORN::Tween {
class AbstractAnimation;
}

namespace Grimhollow::Config {
class TasksLibrary;
}

namespace Grimhollow::Save {
class SaveGameData;
}

namespace Grimhollow::Hub {
class HubNpcDialogue;
class HubReturnDialogueAction;
}  // namespace Grimhollow::Hub

namespace Grimhollow::Hub::Actions {

class NpcUnlocksUi;

// Back from a mission: cashes in the tasks completed since the last visit and hands out every
// reward not yet shown, one panel and one character's line at a time, under a slow-motion tint.
class TasksUnlocksAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAsyncAction {
    SMELTRY_TYPE(TasksUnlocksAction, Smeltry::Cogwork)

  public:
    static constexpr float kBetweenPanelsSeconds = 0.15f;

    static void Describe(Smeltry::TypeBuilder<TasksUnlocksAction>& t);
    Smeltry::Task<> Exec(Tarsk::Utils::AsyncActions::ActionContext context) override;

    // Records the rewards of the tasks completed since the last cash-in, and of any completed task
    // whose reward was somehow never recorded. Also what the save's fuzzing runs on a loaded save.
    static void CashInAndRepair(const Config::TasksLibrary& tasks, Save::SaveGameData& save);

    Smeltry::Ref<NpcUnlocksUi> unlocksUi;
    std::vector<Smeltry::Ref<HubNpcDialogue>> npcDialogues;
    Smeltry::Ref<HubReturnDialogueAction> hubReturnDialogueAction;
    Utils::VellumDropdowns::DialogueLineDropDown firstSkinDialogueLine;
    Utils::VellumDropdowns::WiseState unlockMixedState;
    Utils::VellumDropdowns::WiseState emptyState;
    float guiStartDelay = 0.0f;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::map<Config::Npc, Smeltry::Ref<HubNpcDialogue>> npcBehavioursDictionary;
    std::shared_ptr<VORN::Tween::AbstractAnimation> cssEffectFadeInAnimation;
    std::shared_ptr<VORN::Tween::AbstractAnimation> cssEffectFadeOutAnimation;
};

}  // namespace Grimhollow::Hub::Actions
