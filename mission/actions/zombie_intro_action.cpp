/*
 * Plays a zombie kind's introduction as a chain of timers and callbacks. Awake prepares the timers
 * and captions; Exec locks the guns, silences the gameplay chatter and starts the delay, after
 * which StartIntro plays the captions and the line. The guns and the chatter are released
 * separately: the line's end frees both, a custom cease-fire may free the guns sooner, and a line
 * that doesn't play frees both at once. Two subscriptions made in Exec shorten the captions when
 * the player leaves and record the introduction when the mission is completed.
 */
#include "mission/actions/zombie_intro_action.h"

#include "combat/guns/gun.h"
#include "core/cameras/headset_camera.h"
#include "core/save/mission_summary_info.h"
#include "core/save/save_game_data.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/sequenced_animation.h"
#include "foundation/update/timer.h"
#include "mission/flow/end_mission_service.h"
#include "mission/navigation/nav_node.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/session/i_player_gun_behaviour_access_service.h"
#include "scoring/coolshots/cool_shot_service.h"
#include "story/dialogue/dialogue_service.h"
#include "story/dialogue/gameplay_dialogue_service.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

namespace Build = VORN::Tween::AnimationCollectionExtensions;
using VORN::Tween::AnimationCollection;
using VORN::Tween::Easings::Ease;

namespace {

// Replaces only the alpha, so the text keeps the colour it was given in the scene.
void SetAlpha(Smeltry::Text* text, float alpha) {
    if (text == nullptr) return;
    Smeltry::Color color = text->color();
    color.a = alpha;
    text->SetColor(color);
}

}  // namespace

// Defined here, where Timer is a complete type: the header only declares it, and destroying a
// unique_ptr to it needs the full class.
ZombieIntroAction::ZombieIntroAction() = default;
ZombieIntroAction::~ZombieIntroAction() = default;

void ZombieIntroAction::Describe(Smeltry::TypeBuilder<ZombieIntroAction>& t) {
    t.Inject("gunBehaviourService", &ZombieIntroAction::gunBehaviourService);
    t.Inject("coolShotService", &ZombieIntroAction::coolShotService);
    t.Inject("dialogueService", &ZombieIntroAction::dialogueService);
    t.Inject("gameplayDialogueService", &ZombieIntroAction::gameplayDialogueService);
    t.Inject("endMissionService", &ZombieIntroAction::endMissionService);
    t.Field("tutorialItem", &ZombieIntroAction::tutorialItem);
    t.Field("startDelay", &ZombieIntroAction::startDelay);
    t.Field("introDialogueLine", &ZombieIntroAction::introDialogueLine);
    t.Field("customCeaseFire", &ZombieIntroAction::customCeaseFire);
    t.Field("ceaseFireDuration", &ZombieIntroAction::ceaseFireDuration);
    t.Field("title", &ZombieIntroAction::title);
    t.Field("subTitle", &ZombieIntroAction::subTitle);
    t.Field("titleFlyInOffset", &ZombieIntroAction::titleFlyInOffset);
    t.Field("subTitleFlyInOffset", &ZombieIntroAction::subTitleFlyInOffset);
    t.Field("totalAnimationDuration", &ZombieIntroAction::totalAnimationDuration);
    t.Field("cssConfig", &ZombieIntroAction::cssConfig);
    t.Field("cssFocusTarget", &ZombieIntroAction::cssFocusTarget);
}

void ZombieIntroAction::Awake() {
    startDelayTimer = std::make_unique<VORN::Utils::Timer>(startDelay);
    // The start delay follows game time: at half speed, 0.25 s takes 0.5 s of real time.
    startDelayTimer->SetUseScaledTime(true);
    ceaseFireTimer = std::make_unique<VORN::Utils::Timer>(ceaseFireDuration);
    BuildTextAnimation();
}

// Builds the captions once, to be played later by StartIntro. Without both texts textAnimation
// stays null, which its users check for, and the rest of the intro runs without captions.
void ZombieIntroAction::BuildTextAnimation() {
    Smeltry::Text* titleText = title.Get();
    Smeltry::Text* subTitleText = subTitle.Get();
    if (titleText == nullptr || subTitleText == nullptr) return;
    Smeltry::Transform* titleTransform = titleText->GetTransform();
    Smeltry::Transform* subTitleTransform = subTitleText->GetTransform();
    // The places given in the scene are where the texts come to rest; the offsets only say where
    // they fly in from. With an offset of 1 the title covers 0.9 in the first part and drifts the
    // last 0.1 during the middle one.
    const glm::vec3 titleEnd = titleTransform->LocalPosition();
    const glm::vec3 titleMiddle = titleEnd + 0.1f * titleFlyInOffset;
    const glm::vec3 titleStart = titleEnd + titleFlyInOffset;
    const glm::vec3 subTitleEnd = subTitleTransform->LocalPosition();
    const glm::vec3 subTitleStart = subTitleEnd + subTitleFlyInOffset;

    // The three parts add up to the total. For 2 s they take 0.2, 1.7 and 0.1 s; the subtitle
    // waits 0.34 s into the middle part and fades in over 0.255 s, so it is in place about 0.8 s
    // after the start.
    const float total = totalAnimationDuration;
    const float first = 0.1f * total;
    const float middle = 0.85f * total;
    const float subTitleDelay = 0.2f * middle;
    const float subTitleFade = 0.15f * middle;
    const float last = 0.05f * total;

    textAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    // The captions run on real time, so the slow motion started beside them doesn't stretch them.
    textAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    AnimationCollection& captions = *textAnimation;
    Build::Enable(captions, titleText, true);
    Build::Enable(captions, subTitleText, true);
    Build::Parallel(captions, [=](AnimationCollection& in) {
        Build::Fade(in, titleText, 0.0f, 1.0f, first, Ease::Cubic::Out);
        Build::MoveLocal(in, titleTransform, titleStart, titleMiddle, first, Ease::Circ::Out);
    });
    // The subtitle's wait and fade take 0.35 of the middle part, so the title's slow drift decides
    // how long this part lasts.
    Build::Parallel(captions, [=](AnimationCollection& together) {
        Build::Sequence(together, [=](AnimationCollection& subTitleIn) {
            Build::Wait(subTitleIn, subTitleDelay);
            Build::Parallel(subTitleIn, [=](AnimationCollection& in) {
                Build::Fade(in, subTitleText, 0.0f, 1.0f, subTitleFade, Ease::Cubic::Out);
                Build::MoveLocal(in, subTitleTransform, subTitleStart, subTitleEnd, subTitleFade,
                                 Ease::Circ::Out);
            });
        });
        Build::MoveLocal(together, titleTransform, titleMiddle, titleEnd, middle, Ease::Linear::None);
    });
    Build::Parallel(captions, [=](AnimationCollection& out) {
        Build::Fade(out, titleText, 1.0f, 0.0f, last, Ease::Linear::None);
        Build::Fade(out, subTitleText, 1.0f, 0.0f, last, Ease::Linear::None);
    });
    Build::Enable(captions, titleText, false);
    Build::Enable(captions, subTitleText, false);

    // Both texts are enabled together at the start, but the subtitle fades in only later. Zero
    // alpha keeps it unseen until then, and being disabled hides both before the captions play.
    SetAlpha(titleText, 0.0f);
    SetAlpha(subTitleText, 0.0f);
    titleText->SetEnabled(false);
    subTitleText->SetEnabled(false);
}

void ZombieIntroAction::Exec(Tarsk::Utils::AsyncActions::ActionContext& context) {
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    // Leaving here comes before anything is locked, silenced or subscribed to, so a skipped intro
    // has nothing to undo and never marks the tutorial as done.
    if (save->IsArcadeMode() || save->TutorialData().HasDoneTutorial(tutorialItem)) return;

    if (Dialogue::GameplayDialogueService* chatter = gameplayDialogueService.Get())
        chatter->SetIsDisabled(true);
    const IPlayerGunBehaviourAccessService* access = gunBehaviourService.Get();
    const AbstractPlayerGunBehaviour* behaviour = access != nullptr ? access->GunBehaviour() : nullptr;
    // The guns are remembered, so that FreeGuns unlocks the same ones even if the player's guns
    // have changed by then.
    primaryGun = behaviour != nullptr ? behaviour->PrimaryGun() : nullptr;
    secondaryGun = behaviour != nullptr ? behaviour->SecondaryGun() : nullptr;
    for (Weapons::Gun* gun : {primaryGun.Get(), secondaryGun.Get()}) {
        if (gun != nullptr) gun->SetLockedFiring(true);
    }

    startDelayTimer->Start(startDelay, [this] { StartIntro(); });

    NavNode* node = nullptr;
    context.TryGetContextualData<NavNode>(node);
    if (node != nullptr)
        nodeSubscriptions.Add(node->OnPlayerLeft.Subscribe(this, &ZombieIntroAction::HandlePlayerLeftNode));
    if (EndMissionService* end = endMissionService.Get())
        missionEndSubscriptions.Add(
            end->OnMissionEnded.Subscribe(this, &ZombieIntroAction::HandleMissionEnded));
}

void ZombieIntroAction::StartIntro() {
    if (textAnimation) textAnimation->Play();

    Core::Cameras::HeadsetCamera* headset = Core::Cameras::HeadsetCamera::Instance();
    Smeltry::Trellin* speaker = headset != nullptr ? headset->GetTrellin() : nullptr;
    Dialogue::DialogueService* dialogue = dialogueService.Get();
    // The line can outlast this component, and OnDestroy doesn't stop it, so its callback holds a
    // Ref and checks it instead of capturing this.
    const Smeltry::Ref<ZombieIntroAction> self(this);
    const bool playing =
        dialogue != nullptr && dialogue->TryPlaySetLine(introDialogueLine.Value(), speaker, true, [self] {
            if (ZombieIntroAction* intro = self.Get()) {
                intro->FreeGuns();
                intro->EndSilence();
            }
        });
    if (!playing) {
        // Nothing is said, so there is nothing to slow time down for.
        FreeGuns();
        EndSilence();
        return;
    }
    if (CoolShots::CoolShotService* coolShots = coolShotService.Get()) {
        const Smeltry::Transform* focus = cssFocusTarget.Get();
        // Without a focus target the slow motion centres on the action's own position.
        coolShots->StartCinematicCss(focus != nullptr ? focus->Position() : GetTransform()->Position(),
                                     cssConfig);
    }
    // Counts from the start of the line, not from arrival. If the line ends first, its callback
    // frees the guns before this timer does.
    if (customCeaseFire) ceaseFireTimer->Start(ceaseFireDuration, [this] { FreeGuns(); });
}

void ZombieIntroAction::FreeGuns() {
    for (Weapons::Gun* gun : {primaryGun.Get(), secondaryGun.Get()}) {
        if (gun != nullptr) gun->SetLockedFiring(false);
    }
}

void ZombieIntroAction::EndSilence() {
    if (Dialogue::GameplayDialogueService* chatter = gameplayDialogueService.Get())
        chatter->SetIsDisabled(false);
}

// Only captions already playing are cut short; the line, the gun lock and the silence run to their
// own ends.
void ZombieIntroAction::HandlePlayerLeftNode() {
    nodeSubscriptions.Clear();
    if (textAnimation && textAnimation->IsPlaying()) textAnimation->ScaleTime(kLeaveSectionDuration);
}

void ZombieIntroAction::HandleMissionEnded(LevelSummary::MissionSummaryInfo& summary) {
    // Dropped first, so only the first end announced to this intro counts.
    missionEndSubscriptions.Clear();
    // Written by the end of the mission's own save.
    if (summary.endMissionReason == EndMissionReason::Completed)
        Save::SaveGameData::Instance()->TutorialData().SetTutorialComplete(tutorialItem);
}

// The timers' callbacks capture this and the captions hold plain pointers to the texts, so all
// three must stop before the component goes.
void ZombieIntroAction::OnDestroy() {
    if (textAnimation) textAnimation->Abort();
    if (startDelayTimer) startDelayTimer->Stop();
    if (ceaseFireTimer) ceaseFireTimer->Stop();
}

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
