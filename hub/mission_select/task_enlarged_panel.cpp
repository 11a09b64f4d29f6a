/*
 * Fills the large view of a task with its translated headings, description, reward and the look of
 * its giver. Init stores the task and writes everything once; after a language change
 * RefreshTranslations writes the texts again from that stored task. Closing only turns the object
 * off, so the task stays stored and the panel can be opened again.
 */
#include "hub/mission_select/task_enlarged_panel.h"

#include "core/config/content_library.h"
#include "core/config/i_mission_task.h"
#include "core/config/icon_library.h"
#include "engine/scene/trellin.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/widgets/hover_button.h"

namespace Grimhollow::Hub::MissionSelect {

namespace {

// The heading's English word gives way to its translation; the colour tags around it stay.
std::string TranslatedHeading(std::string heading, const std::string& word, const char* term) {
    const std::size_t at = heading.find(word);
    // With the translation "Mission", "<color=#D9551B>MISSION</color> " becomes
    // "<color=#D9551B>Mission</color> "; a heading without the word comes back unchanged.
    if (at != std::string::npos)
        heading.replace(at, word.size(), Utils::LocalizationUtils::GetTranslation(term));
    return heading;
}

}  // namespace

void TaskEnlargedPanel::Describe(Smeltry::TypeBuilder<TaskEnlargedPanel>& t) {
    t.Field("contentLibrary", &TaskEnlargedPanel::contentLibrary);
    t.Field("taskNameText", &TaskEnlargedPanel::taskNameText);
    t.Field("rewardText", &TaskEnlargedPanel::rewardText);
    t.Field("exitButton", &TaskEnlargedPanel::exitButton);
    t.Field("npcImageIcon", &TaskEnlargedPanel::npcImageIcon);
    t.Field("npcImageIconOutline", &TaskEnlargedPanel::npcImageIconOutline);
    t.Method("ClosePanel", &TaskEnlargedPanel::ClosePanel);
    t.Method("RefreshTranslations", &TaskEnlargedPanel::RefreshTranslations);
}

void TaskEnlargedPanel::Awake() {
    if (Utils::HoverButton* exit = exitButton.Get()) exit->onClick.Add(this, &TaskEnlargedPanel::ClosePanel);
}

void TaskEnlargedPanel::OnDestroy() {
    if (Utils::HoverButton* exit = exitButton.Get())
        exit->onClick.Remove(this, &TaskEnlargedPanel::ClosePanel);
}

// A null task is stored as well: the texts already shown stay, but later language changes no
// longer rewrite them.
void TaskEnlargedPanel::Init(const Gameplay::MissionTasks::IMissionTask* task) {
    currentTaskData = task;
    if (task == nullptr) return;
    WriteTexts();
    Config::ContentLibrary* library = contentLibrary.Get();
    // The texts need no library, so they are already written when a missing one ends the call
    // here.
    if (library == nullptr) return;
    Config::SpriteReference icon;
    // The lookup fills a local first, so a giver without an icon leaves the previous one in place.
    if (library->IconLibrary().TryGetNpcIcon(task->Npc(), icon)) shownNpcIcon = icon;
    Smeltry::Color color;
    if (Smeltry::Image* outline = npcImageIconOutline.Get();
        outline != nullptr && library->IconLibrary().TryGetNpcColor(task->Npc(), color))
        outline->SetColor(color);
}

void TaskEnlargedPanel::ClosePanel() {
    GetTrellin()->SetActive(false);
}

void TaskEnlargedPanel::RefreshTranslations() {
    if (currentTaskData != nullptr) WriteTexts();
}

// Needs a stored task, which both callers check before calling; either text may be absent and is
// then skipped.
void TaskEnlargedPanel::WriteTexts() {
    if (Smeltry::Text* name = taskNameText.Get())
        name->SetText(TranslatedHeading(TASK_HEADING, "MISSION", MISSION_TEXT_LOCALIZATION_ID) +
                      currentTaskData->GetDescription());
    if (Smeltry::Text* reward = rewardText.Get())
        reward->SetText(TranslatedHeading(REWARD_HEADING, "REWARD", REWARD_TEXT_LOCALIZATION_ID) +
                        currentTaskData->GetRewardLong());
}

}  // namespace Grimhollow::Hub::MissionSelect
