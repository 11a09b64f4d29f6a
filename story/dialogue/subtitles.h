#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/config/npc.h"
#include "core/config/sprite_reference.h"
#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"
#include "foundation/update/timer.h"
#include "foundation/utils/ranged_value.h"
#include "story/dialogue/subtitle_sentence.h"

namespace Smeltry {
class Renderer;
class SpriteRenderer;
class Text;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace VORN::Tween {
class AnimationCollection;
}

namespace Grimhollow::Gameplay {
class TimeService;
}

namespace Grimhollow::Dialogue {

class DialogueService;

// The panel in front of the player's eyes while a line is spoken: the speaker's icon and the line's
// translated text, one timed sentence after another. It sits on the headset camera, which outlives
// scenes, so each session injects it and its hold on that session's line player and clock ends
// when the session's services are destroyed. Its fades run on real time; a pause holds only the
// sentence timer.
class Subtitles final : public Smeltry::Cogwork,
                        public Sockwell::IDependencyInjectionCompleteHandler,
                        public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(Subtitles, Smeltry::Cogwork)

  public:
    static constexpr const char* kOpacityProperty = "_Opacity";
    static constexpr const char* kTermPrefix = "DialogueLines/";
    // The name the panel gives the translation facility in its messages.
    static constexpr const char* kLocalizationFacilityName = "LocalizationManager";

    Subtitles();
    ~Subtitles() override;
    static void Describe(Smeltry::TypeBuilder<Subtitles>& t);

    // Shows the line of the key for the character; used by cutscenes as the line player does.
    void ForceStartSubtitle(Config::Npc npc, const std::string& key);
    // Hides the panel after its hide delay, when it shows.
    void ForceStopSubtitle();
    // Translates the line shown again (the language changed), keeping the sentence on display.
    void UpdateQueuedSubtitlesTranslation();

    const std::vector<SubtitleSentence>& QueuedSentences() const { return queuedSentences; }
    int CurrentSentenceIndex() const { return currentSentenceIndex; }
    const Config::SpriteReference& CurrentIcon() const { return currentIcon; }
    bool IsSentenceTimerRunning() const { return queueTimer.IsRunning(); }

    void SetParts(Smeltry::Text* text, Smeltry::SpriteRenderer* icon, Smeltry::Renderer* panelBackground);

    void HandleDependencyInjectionComplete() override;
    void HandleDependenciesDestroyed() override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void HandleLineStart(Config::Npc npc, const std::string& key);
    void HandleLineStop();
    void HandlePause();
    void HandleResume();
    void ShowLine(Config::Npc npc, const std::string& key);
    void ShowNextSentence();
    void ChangeText(const SubtitleSentence& sentence);
    void LayOut();
    void SetAlphas(float textAlpha, float iconOpacity, float backgroundOpacity);
    void BuildAnimations();
    void AbortAnimations();
    void Unsubscribe();
    Smeltry::Task<> RetranslateAsync();

    Smeltry::Ref<DialogueService> dialogueService;
    Smeltry::Ref<Gameplay::TimeService> timeService;
    Smeltry::Ref<Smeltry::Text> subtitleText;
    Smeltry::Ref<Smeltry::SpriteRenderer> npcIconRenderer;
    Smeltry::Ref<Smeltry::Renderer> background;
    float fadeDuration = 0.2f;
    float hideDelay = 0.5f;
    float backgroundAlpha = 0.92f;
    Tarsk::Utils::RangedValue textSizeRange{0.2f, 0.4f};
    std::vector<SubtitleSentence> queuedSentences;
    VORN::Utils::Timer queueTimer{0.0f};
    std::shared_ptr<VORN::Tween::AnimationCollection> showAnimation;
    std::shared_ptr<VORN::Tween::AnimationCollection> hideAnimation;
    std::shared_ptr<VORN::Tween::AnimationCollection> lineSwitchAnimation;
    Smeltry::Action lineSwitchCallback;
    int currentSentenceIndex = 0;
    Config::SpriteReference currentIcon;
    // The session's dialogue and time, heard until its end even if the panel outlives them.
    Smeltry::Subscriptions sessionSubscriptions;
    Smeltry::Subscription languageChanged;
};

}  // namespace Grimhollow::Dialogue
