/*
 * Positions the combo indicator at a cool shot, runs its countdown and takes it away again when
 * the slow motion ends. Awake builds the tweens once; after injection, cool shot events enter
 * through HandleOnCssTriggered, and the countdown's completion, an OnLeft event or a shot of
 * another type leads to HandleTimeout. The object's active flag is the shown state, and the
 * enabled flag of the combo text decides which way it disappears. All the tweens run on unscaled
 * time, so slow motion does not stretch them.
 */
#include "ingame_ui/hud/css_combo_indicator.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "core/config/perk_type.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/custom_cascading_text_animation.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/float_shader_property_animation.h"
#include "foundation/tween/paralleled_animation.h"
#include "foundation/tween/text_mesh_animation_character_data.h"
#include "ingame_ui/hud/hud_tween.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/session/i_loadout_service.h"
#include "scoring/coolshots/cool_shot_service.h"

namespace Grimhollow::Gameplay::UI::Gameplay {

namespace Build = VORN::Tween::AnimationCollectionExtensions;
using Config::CoolShotType;
using VORN::Tween::Easings::Ease;

CssComboIndicator::CssComboIndicator() = default;
CssComboIndicator::~CssComboIndicator() = default;

void CssComboIndicator::Describe(Smeltry::TypeBuilder<CssComboIndicator>& t) {
    t.Inject("coolShotService", &CssComboIndicator::coolShotService);
    t.Inject("movementService", &CssComboIndicator::movementService);
    t.Inject("loadoutService", &CssComboIndicator::loadoutService);
    t.Field("backgroundSprite", &CssComboIndicator::backgroundSprite);
    t.Field("fillSprite", &CssComboIndicator::fillSprite);
    t.Field("comboText", &CssComboIndicator::comboText);
    t.Field("comboTextPulse", &CssComboIndicator::comboTextPulse);
    t.Field("snapOffset", &CssComboIndicator::snapOffset);
}

void CssComboIndicator::Awake() {
    Smeltry::Trellin* self = GetTrellin();
    Smeltry::SpriteRenderer* background = backgroundSprite.Get();
    Smeltry::SpriteRenderer* fill = fillSprite.Get();

    // The 1 second length is only a starting value, since each timed shot sets its own duration
    // before playing. Cubic::In makes the threshold move slowly at first and fast near the end:
    // halfway through the time it stands at 0.125.
    countdownAnimation = std::make_shared<VORN::Tween::FloatShaderPropertyAnimation>(
        fill, "_Threshold", 0.0f, 1.0f, 1.0f, &Ease::Cubic::In);
    countdownAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());

    showAnimation = MakeUnscaledAnimation<VORN::Tween::ParalleledAnimation>();
    Build::Activate(*showAnimation, self, true);
    hideAnimation = MakeUnscaledAnimation<VORN::Tween::ParalleledAnimation>();
    // This wait keeps the hide 0.2 seconds long even when neither sprite is assigned, so its
    // completion callback still comes after the same delay.
    Build::Wait(*hideAnimation, 0.2f);
    for (Smeltry::SpriteRenderer* sprite : {background, fill}) {
        if (sprite == nullptr) continue;
        Build::Fade(*showAnimation, sprite, 0.0f, 1.0f, 0.15f);
        Build::Fade(*hideAnimation, sprite, 1.0f, 0.0f, 0.2f);
    }
    // Only the background is scaled here, while both sprites are faded in the loop above.
    if (background != nullptr) {
        Build::Scale(*showAnimation, background->GetTransform(), 0.0f, 1.0f, 0.5f, &Ease::Elastic::Out);
        Build::Scale(*hideAnimation, background->GetTransform(), 1.0f, 0.0f, 0.2f, &Ease::Circ::Out);
    }

    // The count falls apart: each character tips over to its own side, drops and fades.
    cascadeTextAnimation = std::make_shared<Utils::Animation::CustomCascadingTextAnimation>(
        [](Utils::Animation::TextMeshAnimationCharacterData& character, float, float characterProgress) {
            // Squaring the progress makes the fall start gently: at half progress p is 0.25, so
            // the character has dropped about 0.1 and keeps 75% of its alpha.
            const float p = Ease::Quad::In(characterProgress);
            // Even characters go right and turn by +120 degrees, odd ones go left and turn by
            // -120. At p = 1 character 2 has moved 0.03 right and character 3 0.045 left, so later
            // characters spread wider.
            const float side = character.CharacterIndex % 2 == 0 ? 1.0f : -1.0f;
            // Each step starts again from the unmodified vertices, because the rotation and offset
            // below are totals for the current progress and not increments.
            character.ResetVertices();
            character.RotateVertices(
                glm::angleAxis(glm::radians(120.0f * side * p), glm::vec3(0.0f, 0.0f, 1.0f)));
            character.TranslateVertices(glm::vec3(
                side * 0.015f * static_cast<float>(character.CharacterIndex) * p, -0.42f * p, 0.0f));
            character.SetAlpha(1.0f - p);
        },
        comboText.Get(), 0.03f, 0.28f,
        Smeltry::VertexDataUpdateFlags::Positions | Smeltry::VertexDataUpdateFlags::Colors32);
    cascadeTextAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());

    pulseTextAnimation = MakeUnscaledAnimation<VORN::Tween::ParalleledAnimation>();
    if (Smeltry::Text* pulse = comboTextPulse.Get()) {
        Build::Fade(*pulseTextAnimation, pulse, 1.0f, 0.0f, 0.6f);
        Build::Scale(*pulseTextAnimation, pulse->GetTransform(), 1.0f, 1.3f, 0.6f, &Ease::Expo::Out);
    } else {
        // Without a pulse text the animation still lasts the same 0.6 seconds.
        Build::Wait(*pulseTextAnimation, 0.6f);
    }

    // The texts start disabled, so a timeout before any chain count has been shown takes the plain
    // hide path. The object is switched off only after the tweens are built, and showAnimation
    // switches it on again.
    SetComboTextsEnabled(false);
    self->SetActive(false);
    RefreshTranslation();
}

void CssComboIndicator::RefreshTranslation() {
    comboTranslation = Utils::LocalizationUtils::GetTranslation(COMBO_LOCALIZATION_ID);
    // Removes the placeholder together with its space, four characters in all, because the count
    // is drawn on its own line: "{0} Combo" becomes "Combo". A translation without that exact
    // sequence is kept whole.
    if (const std::size_t at = comboTranslation.find("{0} "); at != std::string::npos)
        comboTranslation.erase(at, 4);
}

void CssComboIndicator::HandleDependencyInjectionComplete() {
    // Clearing first keeps a second injection from subscribing the same handlers twice.
    sessionSubscriptions.Clear();
    // With the hard mode perk nothing is subscribed, so no cool shot event brings the indicator
    // up.
    if ((loadoutService.Get() != nullptr && loadoutService->HasPerk(Config::PerkType::HardMode))) return;
    if (CoolShots::CoolShotService* coolShots = coolShotService.Get())
        sessionSubscriptions.Add(
            coolShots->OnCssTriggered.Subscribe(this, &CssComboIndicator::HandleOnCssTriggered));
    // With the adrenaline perk the chain outlives the node it started on.
    if ((loadoutService.Get() != nullptr && loadoutService->HasPerk(Config::PerkType::AdrenalineShot)))
        return;
    if (PlayerMovementService* movement = movementService.Get())
        sessionSubscriptions.Add(movement->OnLeft.Subscribe(this, &CssComboIndicator::HandleTimeout));
}

void CssComboIndicator::HandleDependenciesDestroyed() {
    sessionSubscriptions.Clear();
}

bool CssComboIndicator::IsShowing() const {
    return GetTrellin()->ActiveSelf();
}

// The main text's enabled flag is read back by HandleTimeout, so switching the texts here also
// selects the hide animation.
void CssComboIndicator::SetComboTextsEnabled(bool enabled) {
    if (Smeltry::Text* text = comboText.Get()) text->SetEnabled(enabled);
    if (Smeltry::Text* pulse = comboTextPulse.Get()) pulse->SetEnabled(enabled);
}

void CssComboIndicator::Deactivate() {
    GetTrellin()->SetActive(false);
}

void CssComboIndicator::HandleOnCssTriggered(const CoolShots::CoolShotInfo& info) {
    // A shot of any other type ends a visible combo at once. The countdown is stopped so that it
    // does not run on behind the hide, and the show animation so that both do not drive the same
    // alpha and scale.
    if (info.CssType != CoolShotType::Gun && info.CssType != CoolShotType::Style) {
        if (IsShowing()) {
            countdownAnimation->Abort();
            showAnimation->Abort();
            HandleTimeout();
        }
        return;
    }
    // With a zombie, snapOffset is taken in the zombie's local space, so it follows the zombie's
    // rotation and scale. Without a rig or its logic, the shot's own position is used with no
    // offset.
    const Enemies::ZombieLogic* logic = info.ZombieRig != nullptr ? info.ZombieRig->Logic() : nullptr;
    GetTransform()->SetPosition(logic != nullptr ? logic->GetTransform()->TransformPoint(snapOffset)
                                                 : info.Position);
    // The previous shot's disappearance may still be running. Left alone, it would go on fading
    // the indicator and then deactivate it in the middle of the new shot.
    hideAnimation->Abort();
    cascadeTextAnimation->Abort();
    Smeltry::SpriteRenderer* background = backgroundSprite.Get();
    if (info.TotalDuration > 0.0f) {
        // An earlier shot without a duration may have disabled the background, so it has to be
        // enabled again here.
        if (background != nullptr) background->SetEnabled(true);
        countdownAnimation->SetDuration(info.TotalDuration);
        countdownAnimation->Play([this] { HandleTimeout(); });
    } else if (background != nullptr) {
        // An open-ended slow motion has no countdown to show.
        background->SetEnabled(false);
    }
    // The index counts from zero, so 0 is the first shot of a chain and has no count worth
    // showing. Only this branch plays showAnimation; later shots of the chain build on the
    // indicator that is already up.
    if (info.CurrentChainIndex <= 0) {
        SetComboTextsEnabled(false);
        showAnimation->Play();
        return;
    }
    // Index 1 is the second shot and gives a multiplication sign followed by 2, with the
    // translated word smaller and coloured on the line below. The tags are rich text markup for
    // the text component.
    const std::string count = fmt::format("<size=2.5>\u00d7<size=4>{0}\n<size=1.5><#E72C08>{1}",
                                          info.CurrentChainIndex + 1, comboTranslation);
    // Both texts get the same string, because the pulse is a copy that grows to 1.3 and fades over
    // the count.
    if (Smeltry::Text* text = comboText.Get()) text->SetText(count);
    if (Smeltry::Text* pulse = comboTextPulse.Get()) pulse->SetText(count);
    SetComboTextsEnabled(true);
    pulseTextAnimation->Play();
}

void CssComboIndicator::HandleTimeout() {
    // Several sources can report the end of the same shot, so calls that come after the indicator
    // has gone are ignored.
    if (!IsShowing()) return;
    const Smeltry::Text* text = comboText.Get();
    if (text != nullptr && text->Enabled()) {
        if (!hideAnimation->IsPlaying()) hideAnimation->Play();
        // With a count on screen the cascade's completion deactivates the object, and the hide
        // above is played without a callback. Otherwise the shorter hide could switch the object
        // off while characters are still falling. The IsPlaying checks keep a repeated timeout
        // from restarting either one.
        if (!cascadeTextAnimation->IsPlaying()) cascadeTextAnimation->ShufflePlay([this] { Deactivate(); });
        return;
    }
    if (!hideAnimation->IsPlaying()) hideAnimation->Play([this] { Deactivate(); });
}

// The completion callbacks capture this and the tweens hold pointers to scene components, so none
// may keep running once the component is destroyed.
void CssComboIndicator::OnDestroy() {
    AbortIfSet(countdownAnimation);
    AbortIfSet(showAnimation);
    AbortIfSet(hideAnimation);
    AbortIfSet(cascadeTextAnimation);
    AbortIfSet(pulseTextAnimation);
}

}  // namespace Grimhollow::Gameplay::UI::Gameplay
