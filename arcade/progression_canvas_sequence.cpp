/*
 * Plays the end-of-run progression page: a card for each recorded level, shown in turn, then a
 * wait for the continue button. ExecuteAsync clones the template card for each mission summary,
 * has Init fill it, and awaits one card's Show before starting the next. A card builds its
 * animations in Awake, while Init stores the end reason and the level's place in the run, from
 * which Show picks the animation, so Init has to come before Show. Init also hands guns and perks
 * to the icon slots, and the button's handler sets the flag that ends the wait.
 */
#include "arcade/progression_canvas_sequence.h"

#include <algorithm>
#include <string>

#include "arcade/arcade_mission_summary_info.h"
#include "arcade/arcade_mode_shop.h"
#include "core/config/content_library.h"
#include "core/config/gun_info.h"
#include "core/config/mission_config.h"
#include "core/config/mission_rank_config.h"
#include "core/config/perk_config.h"
#include "core/config/perk_type.h"
#include "core/save/current_session_data.h"
#include "core/startup/core_scene.h"
#include "engine/async/waits.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/exceptions.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/async_utils.h"
#include "foundation/game_utils/time_format_tool.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/sequenced_animation.h"
#include "hub/ui/canvas_animator.h"

namespace Grimhollow::Arcade {

namespace {

namespace C = VORN::Tween::AnimationCollectionExtensions;
using VORN::Tween::Easings::Ease;

// Turns a missing library into an exception, so callers can use the reference without a null
// check.
const Config::ContentLibrary& ProgressionLibrary() {
    const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (library == nullptr)
        throw Smeltry::InvalidOperationException("No content library to read the run from");
    return *library;
}

// An image drawn away from full to empty, as the card's outline and connector are.
void AddEmptyingFill(VORN::Tween::AnimationCollection& collection, const Smeltry::Ref<Smeltry::Image>& image,
                     float duration) {
    // The callback holds its own copy of the reference and looks the image up at each step, so a
    // step that finds no image does nothing.
    C::Custom(
        collection,
        [image](float value) {
            if (Smeltry::Image* i = image.Get()) i->SetFillAmount(value);
        },
        1.0f, 0.0f, duration, &Ease::Sine::Out);
}

// The card's fades are started, not waited for.
void AddFadeInStart(VORN::Tween::AnimationCollection& collection,
                    const Smeltry::Ref<Hub::UI::CanvasAnimator>& animator) {
    C::Invoke(collection, [animator] {
        if (Hub::UI::CanvasAnimator* a = animator.Get()) a->Show();
    });
}

void SetShownObject(Smeltry::Trellin* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

}  // namespace

void ProgressionIcon::Describe(Smeltry::TypeBuilder<ProgressionIcon>& t) {
    t.Field("iconImage", &ProgressionIcon::iconImage);
}

// Setting a gun clears the perk, and the other overload does the reverse, so an icon does not
// report both. The gun is kept by address and has to outlive the icon.
void ProgressionIcon::Init(const Config::GunInfo& gun) {
    perkConfig = {};
    gunInfo = &gun;
    Config::SpriteReference sprite;
    if (Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
        library != nullptr && library->IconLibrary().TryGetGunIcon(gun.GunId(), sprite))
        iconSprite = sprite;
}

// A null perk is accepted: the icon then has neither gun nor perk and keeps the sprite it had.
void ProgressionIcon::Init(Config::PerkConfig* perk) {
    gunInfo = nullptr;
    perkConfig = Smeltry::Ref<Config::PerkConfig>(perk);
    Config::SpriteReference sprite;
    if (Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
        perk != nullptr && library != nullptr &&
        library->IconLibrary().TryGetPerkIcon(perk->PerkType(), sprite))
        iconSprite = sprite;
}

ProgressionSequenceElement::ProgressionSequenceElement() = default;
ProgressionSequenceElement::~ProgressionSequenceElement() = default;

void ProgressionSequenceElement::Describe(Smeltry::TypeBuilder<ProgressionSequenceElement>& t) {
    t.Field("canvasAnimator", &ProgressionSequenceElement::canvasAnimator);
    t.Field("informationFader", &ProgressionSequenceElement::informationFader);
    t.Field("missionImage", &ProgressionSequenceElement::missionImage);
    t.Field("elementOutline", &ProgressionSequenceElement::elementOutline);
    t.Field("connector", &ProgressionSequenceElement::connector);
    t.Field("connectorGroup", &ProgressionSequenceElement::connectorGroup);
    t.Field("levelNumber", &ProgressionSequenceElement::levelNumber);
    t.Field("levelTitle", &ProgressionSequenceElement::levelTitle);
    t.Field("levelTime", &ProgressionSequenceElement::levelTime);
    t.Field("levelRank", &ProgressionSequenceElement::levelRank);
    t.Field("loadoutIcons", &ProgressionSequenceElement::loadoutIcons);
    t.Field("deathGradient", &ProgressionSequenceElement::deathGradient);
    t.Field("endMissionReasonText", &ProgressionSequenceElement::endMissionReasonText);
    t.Field("failedMissionUnderlay", &ProgressionSequenceElement::failedMissionUnderlay);
    t.Field("missionSuccessSwitch", &ProgressionSequenceElement::missionSuccessSwitch);
    t.Field("missionFailedSwitch", &ProgressionSequenceElement::missionFailedSwitch);
}

void ProgressionSequenceElement::Awake() {
    BuildAnimations();
}

void ProgressionSequenceElement::OnDestroy() {
    // Any of the three may still be playing when the card is destroyed, and their callbacks and
    // targets belong to the card.
    for (const auto& animation : {successAnimation, successFinalAnimation, failedAnimation})
        if (animation) animation->Abort();
}

// The connector group, death gradient and reason text are looked up while the animations are
// built, so these references must be set before Awake; one that is missing simply leaves its step
// out. The outline, the connector and the faders are instead looked up during playback.
void ProgressionSequenceElement::BuildAnimations() {
    const auto driver = VORN::Tween::UnscaledAnimationDriver::Instance();
    // The card's appear sound takes the level's outcome from the switch set just before it.
    const auto opening = [this](VORN::Tween::AnimationCollection& s,
                                const Utils::VellumDropdowns::WiseSwitch& outcome) {
        AddFadeInStart(s, canvasAnimator);
        AddFadeInStart(s, informationFader);
        const Smeltry::Ref<Smeltry::Trellin> self(GetTrellin());
        // Captures a reference to the card's object and a copy of the switch, so that the callback
        // can check that the card still exists before it posts anything.
        C::Invoke(s, [self, outcome] {
            if (Smeltry::Trellin* card = self.Get()) {
                outcome.SetValue(card);
                Smeltry::AudioEngine::PostEvent(kPanelAppearEvent, card);
            }
        });
    };

    successAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    successAnimation->SetAnimationDriver(driver);
    opening(*successAnimation, missionSuccessSwitch);
    // The outline empties over 0.5 s while the connector waits 0.35 s and fades in over 0.15 s, so
    // both branches end together at 0.5 s. The connector then empties over 0.4 s, about 0.9 s in
    // all.
    C::Parallel(*successAnimation, [this](VORN::Tween::AnimationCollection& p) {
        AddEmptyingFill(p, elementOutline, FILL_OUTLINE_DURATION);
        C::Sequence(p, [this](VORN::Tween::AnimationCollection& s) {
            C::Wait(s, DEATH_GRADIENT_ANIMATION_TIME);
            if (Smeltry::CanvasGroup* group = connectorGroup.Get())
                C::Fade(s, group, 0.0f, 1.0f, CONNECTOR_FADE_DURATION, &Ease::Sine::Out);
        });
    });
    AddEmptyingFill(*successAnimation, connector, FILL_CONNECTOR_DURATION);

    // For a completed last level, which has no next card to lead to, so the connector steps are
    // left out.
    successFinalAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    successFinalAnimation->SetAnimationDriver(driver);
    opening(*successFinalAnimation, missionSuccessSwitch);
    AddEmptyingFill(*successFinalAnimation, elementOutline, FILL_OUTLINE_DURATION);

    // The steps run one after another: outline 0.5 s, gradient 0.35 s, text fade 0.3 s, text
    // growth 1.15 s and the closing wait 0.85 s, which holds the next step of the page back for
    // about 3.15 s.
    failedAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    failedAnimation->SetAnimationDriver(driver);
    opening(*failedAnimation, missionFailedSwitch);
    AddEmptyingFill(*failedAnimation, elementOutline, FILL_OUTLINE_DURATION);
    if (Smeltry::Transform* gradient = deathGradient.Get())
        C::ScaleY(*failedAnimation, gradient, 0.0f, 1.0f, DEATH_GRADIENT_ANIMATION_TIME, &Ease::Cubic::Out);
    if (Smeltry::Text* reason = endMissionReasonText.Get()) {
        C::Fade(*failedAnimation, reason, 0.0f, 1.0f, 0.3f);
        C::Scale(*failedAnimation, reason->GetTransform(), 1.0f, 1.075f, DEATH_TEXT_SCALE_TIME);
    }
    C::Wait(*failedAnimation, FAIL_ANIMATION_END_DELAY);
}

// Practice counts as completed, so such a level gets a time, a rank and a success animation.
bool ProgressionSequenceElement::IsCompleted() const {
    return endMissionReason == Gameplay::EndMissionReason::Completed ||
           endMissionReason == Gameplay::EndMissionReason::Practice;
}

// Fills the card from its summary and stores what Show later chooses by. A summary without mission
// info or mission config throws before any label is written.
void ProgressionSequenceElement::Init(int index, int count, const ArcadeMissionSummaryInfo& summary) {
    levelIndex = index;
    levelCount = count;
    const LevelSummary::MissionSummaryInfo* info = summary.MissionSummaryInfo().get();
    if (info == nullptr) throw Smeltry::InvalidOperationException("A level of the run has no summary");
    const Config::MissionConfig* mission = info->missionConfig.Get();
    if (mission == nullptr) throw Smeltry::InvalidOperationException("A level of the run has no mission");
    endMissionReason = info->endMissionReason;
    const bool completed = IsCompleted();

    // Levels count from 0 in the code and from 1 on screen, so index 0 reads LEVEL 1.
    if (Smeltry::Text* number = levelNumber.Get())
        number->SetText(LEVEL_INDEX_PREFIX + std::to_string(index + 1));
    if (Smeltry::Text* title = levelTitle.Get()) title->SetText(mission->DisplayName());
    if (Smeltry::Text* time = levelTime.Get())
        time->SetText(completed ? Utils::TimeFormatTool::FormatTime(info->thisRunTime) : NO_TIME_TEXT);
    SetShownObject(failedMissionUnderlay.Get(), !completed);
    if (Smeltry::CanvasGroup* group = connectorGroup.Get()) SetShownObject(group->GetTrellin(), completed);
    // Any reason other than a time-out gets the death text, completed levels included; the step
    // that fades this text in belongs to the failed animation alone.
    if (Smeltry::Text* reason = endMissionReasonText.Get())
        reason->SetText(endMissionReason == Gameplay::EndMissionReason::TimeOut ? TIME_FAIL_TEXT
                                                                                : DEATH_FAIL_TEXT);
    // The rank is worked out from the run's time for completed levels only; a failed one gets the
    // fixed F.
    if (Smeltry::Text* rank = levelRank.Get()) {
        rank->SetText(completed ? Config::MissionRankConfig::GetRankString(
                                      mission->MissionRankConfig().GetMissionRankForTime(info->thisRunTime))
                                : FAILED_RANK_TEXT);
    }
    // The last card leads nowhere.
    if (Smeltry::Image* line = connector.Get()) SetShownObject(line->GetTrellin(), index < count - 1);
    FillIcons(summary);
}

void ProgressionSequenceElement::FillIcons(const ArcadeMissionSummaryInfo& summary) {
    const Config::ContentLibrary& library = ProgressionLibrary();
    std::size_t slot = 0;
    // A card shows only as many guns and perks as it has slots for.
    const auto next = [this, &slot]() -> ProgressionIcon* {
        // The slot counter is shared by guns and perks and moves past null entries. With three
        // slots of which the second is null, two guns take the first and third, and the first perk
        // finds none left, which ends the filling.
        while (slot < loadoutIcons.size()) {
            if (ProgressionIcon* icon = loadoutIcons[slot++].Get()) return icon;
        }
        return nullptr;
    };
    const auto show = [](ProgressionIcon* icon) { icon->GetTrellin()->SetActive(true); };
    for (int gunId : {summary.PrimaryWeaponId, summary.SecondaryWeaponId}) {
        // An id of 0 stands for nothing carried and uses up no slot, so the icons stay packed from
        // the front.
        if (gunId == 0) continue;
        const Config::GunInfo& gun = library.GunLibrary().GetGunInfo(gunId);
        ProgressionIcon* icon = next();
        if (icon == nullptr) return;
        icon->Init(gun);
        show(icon);
    }
    for (int perkId : summary.PerkIds) {
        if (perkId == 0) continue;
        Config::PerkConfig* perk = library.PerkLibrary().GetPerkConfig(static_cast<Config::PerkType>(perkId));
        ProgressionIcon* icon = next();
        if (icon == nullptr) return;
        icon->Init(perk);
        show(icon);
    }
}

Smeltry::Task<> ProgressionSequenceElement::Show() {
    // Failure is checked first, so a failed last level still plays the failed animation. In a
    // completed run of three, indexes 0 and 1 take the success animation with the connector and
    // index 2 the final one. The local pointer keeps the animation alive during the wait.
    std::shared_ptr<VORN::Tween::SequencedAnimation> animation =
        !IsCompleted() ? failedAnimation
                       : (levelIndex == levelCount - 1 ? successFinalAnimation : successAnimation);
    if (animation) co_await Utils::AsyncUtils::PlayAsync(animation);
}

void ProgressionCanvasSequence::Describe(Smeltry::TypeBuilder<ProgressionCanvasSequence>& t) {
    t.Field("canvasAnimator", &ProgressionCanvasSequence::canvasAnimator);
    t.Field("cardRow", &ProgressionCanvasSequence::cardRow);
    t.Field("cardTemplate", &ProgressionCanvasSequence::cardTemplate);
    t.Field("continueButton", &ProgressionCanvasSequence::continueButton);
    t.Field("nullSwitch", &ProgressionCanvasSequence::nullSwitch);
}

void ProgressionCanvasSequence::Awake() {
    // Paired with the removal in OnDestroy, which must name the same object and method, so the
    // button does not call a destroyed page.
    if (ArcadeContinueButton* button = continueButton.Get())
        button->OnClick.Add(this, &ProgressionCanvasSequence::HandleContinuePressed);
    Smeltry::AudioEngine::PostEvent(kAppearEvent, GetTrellin());
}

void ProgressionCanvasSequence::OnDestroy() {
    if (ArcadeContinueButton* button = continueButton.Get())
        button->OnClick.Remove(this, &ProgressionCanvasSequence::HandleContinuePressed);
}

Smeltry::Task<> ProgressionCanvasSequence::ExecuteAsync(const Save::ArcadeModeSessionData& run) {
    // Continue stays disabled until the last card has been shown, so a press cannot cut the cards
    // short.
    if (ArcadeContinueButton* button = continueButton.Get()) button->SetInteractable(false);
    if (Hub::UI::CanvasAnimator* animator = canvasAnimator.Get()) co_await animator->ShowAsync();
    // This refers into the run's own data and is read after the page has faded in, so the run must
    // stay alive until the cards are built.
    const auto& summaries = run.MissionSummaryInfos();
    const int count = static_cast<int>(summaries.size());
    // All cards are created and filled before the first is shown. The total is passed to each,
    // since a card needs it to tell whether it is the last.
    for (int i = 0; i < count; ++i) {
        // Checked inside the loop, so a run without recorded levels needs no template and goes
        // straight on to continue.
        const ProgressionSequenceElement* original = cardTemplate.Get();
        if (original == nullptr)
            throw Smeltry::InvalidOperationException("The progression screen has no card");
        ProgressionSequenceElement* card = Smeltry::Instantiate(original, cardRow.Get());
        card->GetTrellin()->SetActive(true);
        card->Init(i, count, *summaries[static_cast<std::size_t>(i)]);
        progressionSequenceElements.emplace_back(card);
    }
    for (const auto& card : progressionSequenceElements) {
        // Awaiting here makes the cards play strictly in order, each starting when the one before
        // has finished.
        if (ProgressionSequenceElement* shown = card.Get()) co_await shown->Show();
    }
    if (ArcadeContinueButton* button = continueButton.Get()) button->SetInteractable(true);
    // The flag set by HandleContinuePressed ends this wait; the token ties it to the page's
    // lifetime.
    co_await Smeltry::WaitUntil([this] { return isContinuePressed; }, DestroyCancellationToken());
    if (Hub::UI::CanvasAnimator* animator = canvasAnimator.Get()) co_await animator->HideAsync();
}

void ProgressionCanvasSequence::HandleContinuePressed() {
    // The switch is set before the click is posted on the same object, the same order the cards
    // use for their appear sound.
    nullSwitch.SetValue(GetTrellin());
    Smeltry::AudioEngine::PostEvent(kClickEvent, GetTrellin());
    isContinuePressed = true;
}

}  // namespace Grimhollow::Arcade
