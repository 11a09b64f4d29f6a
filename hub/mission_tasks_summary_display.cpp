/*
 * Builds the animations that reveal a mission's tasks on the summary screen, one indicator per
 * task, without playing them. MissionTasksSummaryDisplay::Init pairs indicators with tasks by
 * index and has each indicator's Init read the task's state from the save data, paint itself and
 * store its own animation, which the display then chains into one sequence. GetShowAnimation hands
 * that sequence out, so Init has to run first for there to be anything to show. The animations run
 * on unscaled time.
 */
#include "hub/mission_tasks_summary_display.h"

#include "core/config/content_library.h"
#include "core/config/i_mission_task.h"
#include "core/config/icon_library.h"
#include "core/config/mission_config.h"
#include "core/save/mission_task_data.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/function_call_animation.h"
#include "foundation/tween/paralleled_animation.h"
#include "foundation/tween/scale_animation.h"
#include "foundation/tween/sequenced_animation.h"
#include "foundation/tween/ui_fade_animation.h"
#include "foundation/tween/wait_animation.h"

namespace Grimhollow::Hub {

namespace {

namespace Tween = VORN::Tween;
using Ease = Tween::Easings::Ease;

// Does nothing when the reference yields no image, so an indicator may lack one.
void PaintSummary(const Smeltry::Ref<Smeltry::Image>& image, const Smeltry::Color& color) {
    if (Smeltry::Image* i = image.Get()) i->SetColor(color);
}

}  // namespace

// The stored animation is not registered, since Init builds it anew at run time.
void MissionSummaryScreenTaskIndicator::Describe(Smeltry::TypeBuilder<MissionSummaryScreenTaskIndicator>& t) {
    t.Field("canvasGroup", &MissionSummaryScreenTaskIndicator::canvasGroup);
    t.Field("rightOutline", &MissionSummaryScreenTaskIndicator::rightOutline);
    t.Field("leftOutline", &MissionSummaryScreenTaskIndicator::leftOutline);
    t.Field("icon", &MissionSummaryScreenTaskIndicator::icon);
    t.Field("darkenedColor", &MissionSummaryScreenTaskIndicator::darkenedColor);
    t.Field("strikeThrough", &MissionSummaryScreenTaskIndicator::strikeThrough);
    t.Field("taskDescriptionText", &MissionSummaryScreenTaskIndicator::taskDescriptionText);
    t.Field("completedSfx", &MissionSummaryScreenTaskIndicator::completedSfx);
    t.Field("uncompletedSfx", &MissionSummaryScreenTaskIndicator::uncompletedSfx);
    t.Field("freshlyCompletedSfx", &MissionSummaryScreenTaskIndicator::freshlyCompletedSfx);
}

// Keeps the indicator out of sight until Init; an alpha of 0 is also where the fade-in starts.
void MissionSummaryScreenTaskIndicator::Awake() {
    GetTrellin()->SetActive(false);
    if (Smeltry::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0.0f);
}

void MissionSummaryScreenTaskIndicator::Init(const Gameplay::MissionTasks::IMissionTask& task) {
    GetTrellin()->SetActive(true);
    Save::MissionTaskData& tasks = Save::SaveGameData::Instance()->MissionTaskData();
    const bool completed = tasks.IsTaskCompleted(task);
    // Read once into a local, because asking a second time would no longer report the task as
    // fresh.
    const bool fresh = tasks.IsTaskFreshlyCompleted(task);
    Smeltry::Transform* self = GetTransform();
    Smeltry::CanvasGroup* group = canvasGroup.Get();
    const Smeltry::Ref<MissionSummaryScreenTaskIndicator> indicator(this);
    // The sound is posted later, when the animation reaches this step, so the reference is looked
    // up at that moment and the post is skipped if the indicator is gone.
    const auto post = [indicator](Utils::VellumDropdowns::WiseEvent sound) {
        return std::make_shared<Tween::FunctionCallAnimation>([indicator, sound] {
            if (const MissionSummaryScreenTaskIndicator* shown = indicator.Get())
                sound.Post(shown->GetTrellin());
        });
    };
    // Without a canvas group, a wait of the same 0.15 s takes the place of the fade, so callers
    // can add the result unconditionally.
    const auto fadeIn = [group] {
        return group != nullptr ? std::shared_ptr<Tween::AbstractAnimation>(
                                      std::make_shared<Tween::UIFadeAnimation>(group, 0.0f, 1.0f, 0.15f))
                                : std::make_shared<Tween::WaitAnimation>(0.15f);
    };
    // The plain entrance for tasks that are open or were done earlier: sound, fade and bounce
    // start together, the 0.25 s scale outlasting the 0.15 s fade. It captures the two helpers by
    // reference and so must not be kept beyond this call of Init.
    const auto popIn = [&fadeIn, self, &post](Utils::VellumDropdowns::WiseEvent sound) {
        auto together = std::make_shared<Tween::ParalleledAnimation>();
        together->Add(post(sound));
        together->Add(fadeIn());
        together->Add(std::make_shared<Tween::ScaleAnimation>(self, glm::vec3(0.0f), glm::vec3(1.0f), 0.25f,
                                                              &Ease::Bounce::Out));
        together->SetAnimationDriver(Tween::UnscaledAnimationDriver::Instance());
        return together;
    };

    // Used only when the lookup succeeds; with no library or no colour for the giver, a completed
    // task's outlines keep the colour they already have.
    Smeltry::Color giverColor;
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    const bool hasColor = library != nullptr && library->IconLibrary().TryGetNpcColor(task.Npc(), giverColor);
    if (completed) {
        if (hasColor) {
            PaintSummary(rightOutline, giverColor);
            PaintSummary(leftOutline, giverColor);
        }
        PaintSummary(icon, Smeltry::Color::white());
        Smeltry::Trellin* strike = strikeThrough.Get();
        if (strike != nullptr) strike->SetActive(true);
        if (fresh) {
            // The steps of a fresh completion add up to 0.25 + 0.1 + 0.2 + 0.4 = 0.95 s: grow to
            // 1.2, settle to 1, pause, then draw the line. Without a strike-through object the
            // last 0.4 s drops out.
            auto sequence = std::make_shared<Tween::SequencedAnimation>();
            sequence->Add(post(freshlyCompletedSfx));
            auto together = std::make_shared<Tween::ParalleledAnimation>();
            together->Add(fadeIn());
            together->Add(std::make_shared<Tween::ScaleAnimation>(
                self, glm::vec3(0.0f), glm::vec3(ANIMATION_SCALE_VALUE), 0.25f, &Ease::Sine::InOut));
            sequence->Add(together);
            // Taken while the sequence is being built, not when the step runs; the settling step
            // animates x alone and holds y and z at these values.
            const glm::vec3 filled = self->LocalScale();
            sequence->Add(std::make_shared<Tween::ScaleAnimation>(
                self, glm::vec3(ANIMATION_SCALE_VALUE, filled.y, filled.z),
                glm::vec3(1.0f, filled.y, filled.z), 0.1f, &Ease::Sine::InOut));
            sequence->Add(std::make_shared<Tween::WaitAnimation>(STRIKETHROUGH_DELAY));
            if (strike != nullptr) {
                Smeltry::Transform* line = strike->GetTransform();
                const glm::vec3 full = line->LocalScale();
                // Collapsed right away, since the line is already active and would otherwise show
                // at full length while the indicator is still growing.
                line->SetLocalScale(glm::vec3(0.0f, full.y, full.z));
                sequence->Add(std::make_shared<Tween::ScaleAnimation>(line, glm::vec3(0.0f, full.y, full.z),
                                                                      glm::vec3(1.0f, full.y, full.z), 0.4f,
                                                                      &Ease::Bounce::Out));
            }
            sequence->SetAnimationDriver(Tween::UnscaledAnimationDriver::Instance());
            showAnimation = sequence;
        } else {
            showAnimation = popIn(completedSfx);
        }
    } else {
        // An open task has its outlines darkened too, so the giver's colour is a mark of
        // completion.
        PaintSummary(rightOutline, darkenedColor);
        PaintSummary(leftOutline, darkenedColor);
        PaintSummary(icon, darkenedColor);
        // Switched off explicitly in case an earlier Init turned the line on.
        if (Smeltry::Trellin* strike = strikeThrough.Get()) strike->SetActive(false);
        showAnimation = popIn(uncompletedSfx);
    }
    if (Smeltry::Text* text = taskDescriptionText.Get()) text->SetText(task.GetName());
}

void MissionTasksSummaryDisplay::Describe(Smeltry::TypeBuilder<MissionTasksSummaryDisplay>& t) {
    t.Field("taskIndicators", &MissionTasksSummaryDisplay::taskIndicators);
}

void MissionTasksSummaryDisplay::Init(const Config::MissionConfig* missionConfig) {
    // A new sequence on each call, so a repeated Init does not append to the previous list.
    showAnimation = std::make_shared<Tween::SequencedAnimation>();
    showAnimation->SetAnimationDriver(Tween::UnscaledAnimationDriver::Instance());
    // Lets a null config run through the same loop as an empty list, which switches off the
    // indicators that are present.
    static const std::vector<std::shared_ptr<Gameplay::MissionTasks::IMissionTask>> kNoTasks;
    const auto& tasks = missionConfig != nullptr ? missionConfig->MissionTasks() : kNoTasks;
    // Pairs strictly by index: with 3 indicators and 2 tasks the third is switched off, while
    // tasks beyond the last indicator are not shown. A null task hides its indicator without
    // moving later tasks up.
    for (std::size_t i = 0; i < taskIndicators.size(); ++i) {
        MissionSummaryScreenTaskIndicator* indicator = taskIndicators[i].Get();
        if (indicator == nullptr) continue;
        if (i < tasks.size() && tasks[i] != nullptr) {
            indicator->Init(*tasks[i]);
            // Awake switches the object off, so if it ran on the activation inside Init, this
            // second call puts the indicator back on.
            indicator->GetTrellin()->SetActive(true);
            showAnimation->Add(indicator->ShowAnimation());
            // Added after the last task as well, so two tasks give two waits of 0.1 s.
            showAnimation->Add(std::make_shared<Tween::WaitAnimation>(WAIT_BETWEEN_TASKS));
        } else {
            indicator->GetTrellin()->SetActive(false);
        }
    }
}

// The result is never null: before Init has run, the caller likewise gets a zero-length wait.
std::shared_ptr<VORN::Tween::AbstractAnimation> MissionTasksSummaryDisplay::GetShowAnimation() const {
    // An empty sequence is no animation to a summary's queue: a list with no task shows at once.
    if (showAnimation && showAnimation->IsValid()) return showAnimation;
    return std::make_shared<Tween::WaitAnimation>(0.0f);
}

}  // namespace Grimhollow::Hub
