/*
 * Declares the word component with its localization terms, its play methods and the animations
 * they share. Callers only pick a play method; building the tweens, stopping the previous word and
 * hiding afterwards happen inside. One text and one transform serve every kind of word, so a new
 * call replaces the word on screen and nothing is queued.
 */
#pragma once

#include <array>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "core/config/cool_shot_ability.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Text;
}

namespace VORN::Tween {
class AnimationCollection;
}

namespace Grimhollow::Gameplay::UI::Gameplay {

// The short word over a zombie: the cool shot it just gave, a Dunderkin kill's time penalty or bonus,
// or Miss when it dodged. Every word pops in with one of five motions and fades out after a second.
class CssText : public Smeltry::Cogwork {
    SMELTRY_TYPE(CssText, Smeltry::Cogwork)

  public:
    // Sizes showAnimations as well as the table of pops in EnsureBuilt, so a new motion means
    // raising this number and adding its entry there.
    static constexpr int TOTAL_ANIMATIONS = 5;
    static constexpr const char* DOUBLE_TAP_LOCALIZATION_ID = "Menus/Double Tap";
    static constexpr const char* HEAD_HUNT_LOCALIZATION_ID = "Menus/Head Hunt";
    static constexpr const char* SHATTERED_LOCALIZATION_ID = "Menus/Shattered";
    static constexpr const char* KILLING_BLOW_LOCALIZATION_ID = "Menus/Killing Blow";
    static constexpr const char* HOT_FURY_LOCALIZATION_ID = "Menus/Hot Fury";
    static constexpr const char* SHUTDOWN_LOCALIZATION_ID = "Menus/Shutdown";
    static constexpr const char* LAST_HOPE_LOCALIZATION_ID = "Menus/Last Hope";
    static constexpr const char* EXECUTION_LOCALIZATION_ID = "Menus/Execution";
    static constexpr const char* VENGEANCE_LOCALIZATION_ID = "Menus/Vengeance";
    // This term and the bonus term take a signed number of seconds, which replaces the {0} in
    // their translation.
    static constexpr const char* PENALTY_LOCALIZATION_ID = "Menus/Penalty {0} Sec";
    static constexpr const char* BONUS_LOCALIZATION_ID = "Menus/Bonus {0} Sec";
    static constexpr const char* MISS_LOCALIZATION_ID = "Menus/Miss";
    static constexpr const char* INTERRUPT_LOCALIZATION_ID = "Menus/Interrupt";

    CssText();
    ~CssText() override;
    static void Describe(Smeltry::TypeBuilder<CssText>& t);

    void PlayCssAnimation(Config::CoolShotAbility ability);
    // Takes seconds as a positive amount, because the sign is put in front of the number as text.
    void PlayPenaltyAnimation(float seconds);
    // Accepts either sign and shows the magnitude, with the sign chosen by the game mode.
    void PlayBonusAnimation(float seconds);
    void PlayDodgedAnimation();
    void PlayBossHitAnimation();
    // Stops whatever is playing and restores position, rotation and scale. It leaves the text and
    // the object's active state alone.
    void ResetToInitState();
    void StopAllAnimations();
    void RefreshTranslation();

    // The term of an ability's word, or null for an ability that has none.
    static const char* LocalizationIdFor(Config::CoolShotAbility ability);

    int LastPlayedShowAnimationIndex() const { return lastPlayedShowAnimationIndex; }

    Smeltry::Ref<Smeltry::Text> targetText;
    // The last ability passed to PlayCssAnimation, kept so that its word can be translated again.
    // Timed words do not change it.
    Config::CoolShotAbility PreviousCss = Config::CoolShotAbility::None;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // Runs its body once; later calls return at the flag.
    void EnsureBuilt();
    void ShowWord(Config::CoolShotAbility ability);
    // The value may be empty for words without a number, and a sound of 0 plays nothing.
    void PlayTimeWord(const char* term, const std::string& value, VORN::Tween::AnimationCollection& animation,
                      std::uint32_t sound);
    void PlayThenHide(VORN::Tween::AnimationCollection& animation);

    // Null until the build, then one complete pop per motion, each with its own activation, fade
    // and wait.
    std::array<std::shared_ptr<VORN::Tween::AnimationCollection>, TOTAL_ANIMATIONS> showAnimations;
    // Also played for misses and interrupts, which have no animation of their own.
    std::shared_ptr<VORN::Tween::AnimationCollection> penaltyAnimation;
    std::shared_ptr<VORN::Tween::AnimationCollection> bonusAnimation;
    // Shared by all the pops, each of which starts it on completion.
    std::shared_ptr<VORN::Tween::AnimationCollection> hideAnimation;
    // Starts at 0, a valid index, so stopping before the first cool shot word aborts an idle pop.
    int lastPlayedShowAnimationIndex = 0;
    // The authored local position, valid only once isBuilt is true.
    glm::vec3 initLocalPosition{0.0f};
    bool isBuilt = false;
};

}  // namespace Grimhollow::Gameplay::UI::Gameplay
