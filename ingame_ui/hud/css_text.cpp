/*
 * Shows one word at a time by setting the text, resetting the pose and playing a pop that hands
 * over to a shared fade-out. Cool shot words pick one of the prepared pops at random, while
 * penalties, bonuses, misses and interrupts go through PlayTimeWord with a fixed pop. All of them
 * move the same transform, so whatever is running is stopped before the next word starts. Each
 * play method first calls EnsureBuilt, because a word can be asked for before Awake has run.
 */
#include "ingame_ui/hud/css_text.h"

#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "core/config/wise_ids.h"
#include "core/save/save_game_data.h"
#include "engine/audio/audio_engine.h"
#include "engine/math/random.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/paralleled_animation.h"
#include "foundation/tween/sequenced_animation.h"
#include "ingame_ui/hud/hud_tween.h"

namespace Grimhollow::Gameplay::UI::Gameplay {

namespace Build = VORN::Tween::AnimationCollectionExtensions;
using Config::CoolShotAbility;
using VORN::Tween::AnimationCollection;
using VORN::Tween::Easings::Ease;

namespace {
// Terms hold the two characters backslash-n where a word breaks over two lines.
std::string WithLineBreaks(std::string text) {
    // The search is for a backslash followed by the letter n, two characters that become one real
    // newline. It resumes one past the match, which is just behind the inserted newline.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
        text.replace(at, 2, "\n");
    }
    return text;
}

// Fills in the first {0} only: "Penalty {0} Sec" with "+5.0" becomes "Penalty +5.0 Sec". Text
// without the placeholder comes back unchanged.
std::string ReplacePlaceholder(std::string text, const std::string& value) {
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}
}  // namespace

CssText::CssText() = default;
CssText::~CssText() = default;

void CssText::Describe(Smeltry::TypeBuilder<CssText>& t) {
    t.Field("targetText", &CssText::targetText);
}

const char* CssText::LocalizationIdFor(CoolShotAbility ability) {
    switch (ability) {
        case CoolShotAbility::DoubleTap:
            return DOUBLE_TAP_LOCALIZATION_ID;
        case CoolShotAbility::HeadHunt:
            return HEAD_HUNT_LOCALIZATION_ID;
        case CoolShotAbility::Shattered:
            return SHATTERED_LOCALIZATION_ID;
        case CoolShotAbility::KillingBlow:
            return KILLING_BLOW_LOCALIZATION_ID;
        case CoolShotAbility::HotFury:
            return HOT_FURY_LOCALIZATION_ID;
        case CoolShotAbility::Shutdown:
            return SHUTDOWN_LOCALIZATION_ID;
        case CoolShotAbility::LastHope:
            return LAST_HOPE_LOCALIZATION_ID;
        case CoolShotAbility::Execution:
            return EXECUTION_LOCALIZATION_ID;
        case CoolShotAbility::Vengeance:
            return VENGEANCE_LOCALIZATION_ID;
        // Null tells callers that the ability has no word, and they then leave the text as it is.
        default:
            return nullptr;
    }
}

void CssText::Awake() {
    EnsureBuilt();
    GetTrellin()->SetActive(false);
}

// Built from the authored pose the first time the word wakes or is asked to play, whichever is first.
void CssText::EnsureBuilt() {
    if (isBuilt) return;
    isBuilt = true;
    Smeltry::Trellin* self = GetTrellin();
    Smeltry::Transform* moved = GetTransform();
    Smeltry::Text* text = targetText.Get();
    // The resting position has to be read before any tween moves the transform, because both the
    // rising pop and ResetToInitState return to it.
    initLocalPosition = moved->LocalPosition();

    // What differs between the pops: the length of the fade-in in seconds, and a function that
    // adds the movement to the animation it is given.
    struct Pop {
        float fadeIn;
        std::function<void(AnimationCollection&)> motion;
    };
    const glm::vec3 init = initLocalPosition;
    const std::array<Pop, TOTAL_ANIMATIONS> pops{{
        {0.1f,
         [moved](AnimationCollection& g) {
             // Unfolds from zero height while swinging in from 90 degrees. The turn takes 0.4
             // seconds longer than the scale, so the bounce plays out at full size.
             Build::Scale(g, moved, glm::vec3(1.0f, 0.0f, 1.0f), glm::vec3(1.0f), 0.7f, &Ease::Quad::Out);
             Build::RotateLocal(g, moved, glm::vec3(0.0f, 0.0f, 90.0f), glm::vec3(0.0f), 1.1f,
                                &Ease::Bounce::Out);
         }},
        {0.1f,
         [moved](AnimationCollection& g) {
             // The two scales drive the same transform, so they are nested in a sequence instead
             // of joining the parallel group directly. The word stretches tall and thin for 0.3
             // seconds, then settles to full size over 0.75.
             Build::Sequence(g, [moved](AnimationCollection& s) {
                 Build::Scale(s, moved, glm::vec3(0.3f, 0.05f, 1.0f), glm::vec3(0.2f, 1.2f, 1.0f), 0.3f,
                              &Ease::Quad::Out);
                 Build::Scale(s, moved, glm::vec3(0.2f, 1.2f, 1.0f), glm::vec3(1.0f), 0.75f,
                              &Ease::Back::Out);
             });
         }},
        {0.6f,
         [moved](AnimationCollection& g) {
             Build::Scale(g, moved, glm::vec3(1.5f, 1.5f, 1.0f), glm::vec3(1.0f), 1.2f, &Ease::Back::InOut);
         }},
        {0.4f,
         [moved](AnimationCollection& g) {
             Build::Scale(g, moved, glm::vec3(0.0f, 1.0f, 1.0f), glm::vec3(1.0f), 0.7f, &Ease::Quad::Out);
             // 960 degrees is two and two thirds turns about the vertical axis, ending at the
             // authored angle.
             Build::RotateLocal(g, moved, glm::vec3(0.0f, 960.0f, 0.0f), glm::vec3(0.0f), 0.9f,
                                &Ease::Back::Out);
         }},
        {0.8f,
         [moved, init](AnimationCollection& g) {
             // Rises half a unit into the resting position. The position is captured by value, so
             // this motion does not depend on the member later.
             Build::MoveLocal(g, moved, init - glm::vec3(0.0f, 0.5f, 0.0f), init, 1.0f, &Ease::Circ::Out);
         }},
    }};
    for (int i = 0; i < TOTAL_ANIMATIONS; ++i) {
        auto show = MakeUnscaledAnimation<VORN::Tween::ParalleledAnimation>();
        Build::Activate(*show, self, true);
        if (text != nullptr) Build::Fade(*show, text, 0.0f, 1.0f, pops[static_cast<std::size_t>(i)].fadeIn);
        pops[static_cast<std::size_t>(i)].motion(*show);
        // The wait runs beside the motion, the longest of which takes 1.2 seconds, so each pop
        // lasts 1.5 whatever its style. With the 1 second wait and 0.25 second fade of the hide, a
        // word stays for about 2.75 seconds.
        Build::Wait(*show, 1.5f);
        showAnimations[static_cast<std::size_t>(i)] = show;
    }
    // Builds the pop for the timed words. It is called twice, so penalty and bonus each own a
    // separate animation that can be played and aborted by itself.
    auto makeTimeWord = [&] {
        auto word = MakeUnscaledAnimation<VORN::Tween::ParalleledAnimation>();
        Build::Activate(*word, self, true);
        if (text != nullptr) Build::Fade(*word, text, 0.0f, 1.0f, 0.4f);
        Build::Scale(*word, moved, 0.0f, 1.0f, 0.9f, &Ease::Elastic::Out);
        Build::Wait(*word, 1.5f);
        return word;
    };
    penaltyAnimation = makeTimeWord();
    bonusAnimation = makeTimeWord();
    // This one is a sequence because order matters: hold, fade out, and only then deactivate the
    // object.
    hideAnimation = MakeUnscaledAnimation<VORN::Tween::SequencedAnimation>();
    Build::Wait(*hideAnimation, 1.0f);
    if (text != nullptr) Build::Fade(*hideAnimation, text, 1.0f, 0.0f, 0.25f);
    Build::Activate(*hideAnimation, self, false);
}

void CssText::StopAllAnimations() {
    // Before the build the animation pointers are null, so there is nothing to stop.
    if (!isBuilt) return;
    // Aborting the last played pop is enough, since every new pop is started only after the
    // previous one has been stopped here.
    showAnimations[static_cast<std::size_t>(lastPlayedShowAnimationIndex)]->Abort();
    hideAnimation->Abort();
    bonusAnimation->Abort();
    penaltyAnimation->Abort();
}

// An aborted pop can leave the word stretched, turned or displaced, so the pose is put back after
// the stop. In the other order a running tween could still overwrite it.
void CssText::ResetToInitState() {
    StopAllAnimations();
    Smeltry::Transform* self = GetTransform();
    self->SetLocalPosition(initLocalPosition);
    self->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    self->SetLocalScale(glm::vec3(1.0f));
}

void CssText::PlayThenHide(AnimationCollection& animation) {
    // The callback holds its own shared pointer to the hide animation and does not capture this
    // component.
    animation.Play([hide = hideAnimation] { hide->Play(); });
}

void CssText::ShowWord(CoolShotAbility ability) {
    const char* term = LocalizationIdFor(ability);
    if (term == nullptr) return;
    std::string word = Utils::LocalizationUtils::GetTranslation(term);
    // The standee's word is shown exactly as translated.
    if (ability != CoolShotAbility::Vengeance) word = WithLineBreaks(std::move(word));
    if (Smeltry::Text* text = targetText.Get()) text->SetText(std::move(word));
}

void CssText::PlayCssAnimation(CoolShotAbility ability) {
    EnsureBuilt();
    // Remembered even when the ability has no word, so RefreshTranslation then finds no term and
    // changes nothing.
    PreviousCss = ability;
    if (LocalizationIdFor(ability) == nullptr) return;
    ShowWord(ability);
    ResetToInitState();
    // Drawn after the reset, because the reset still needs the old index to know which pop to
    // abort.
    lastPlayedShowAnimationIndex = Smeltry::Random::Range(0, TOTAL_ANIMATIONS);
    PlayThenHide(*showAnimations[static_cast<std::size_t>(lastPlayedShowAnimationIndex)]);
}

void CssText::PlayTimeWord(const char* term, const std::string& value, AnimationCollection& animation,
                           std::uint32_t sound) {
    if (Smeltry::Text* text = targetText.Get()) {
        text->SetText(
            WithLineBreaks(ReplacePlaceholder(Utils::LocalizationUtils::GetTranslation(term), value)));
    }
    ResetToInitState();
    PlayThenHide(animation);
    // Zero means no sound. Otherwise the event is posted on the text's object, or on this one when
    // no text is assigned.
    if (sound != 0) {
        Smeltry::Text* text = targetText.Get();
        Smeltry::AudioEngine::PostEvent(sound, text != nullptr ? text->GetTrellin() : GetTrellin());
    }
}

// A penalty adds to the story clock but takes from an arcade run's remaining time, so the sign the
// player reads flips with the mode; a bonus is the other way round.
void CssText::PlayPenaltyAnimation(float seconds) {
    EnsureBuilt();
    // A penalty of 5 seconds reads "+5.0" in story mode and "-5.0" in an arcade run.
    const char* sign = Save::SaveGameData::Instance()->IsArcadeMode() ? "-" : "+";
    PlayTimeWord(PENALTY_LOCALIZATION_ID, fmt::format("{0}{1:.1f}", sign, seconds), *penaltyAnimation,
                 WiseIds::EVENTS::PLAY_UI_DUNDERKINPENALTY);
}

void CssText::PlayBonusAnimation(float seconds) {
    EnsureBuilt();
    const char* sign = Save::SaveGameData::Instance()->IsArcadeMode() ? "+" : "-";
    // The sign comes from the mode alone, so the amount's own sign is dropped first. A value of -3
    // gives "-3.0" in story mode and "+3.0" in arcade, where keeping it would print two signs.
    PlayTimeWord(BONUS_LOCALIZATION_ID, fmt::format("{0}{1:.1f}", sign, std::fabs(seconds)), *bonusAnimation,
                 WiseIds::EVENTS::PLAY_SFX_UI_CONFIRM);
}

void CssText::PlayDodgedAnimation() {
    EnsureBuilt();
    // A dodge reuses the penalty's pop, with no number to fill in and no sound.
    PlayTimeWord(MISS_LOCALIZATION_ID, {}, *penaltyAnimation, 0);
}

void CssText::PlayBossHitAnimation() {
    EnsureBuilt();
    PlayTimeWord(INTERRUPT_LOCALIZATION_ID, {}, *penaltyAnimation, 0);
}

// Replaces the text in the current language without playing anything, so a hidden word stays
// hidden.
void CssText::RefreshTranslation() {
    if (PreviousCss == CoolShotAbility::None) return;
    ShowWord(PreviousCss);
}

// Stops the tweens that hold raw pointers to this object's transform and text. If nothing was ever
// built, this does nothing.
void CssText::OnDestroy() {
    StopAllAnimations();
}

}  // namespace Grimhollow::Gameplay::UI::Gameplay
