/*
 * Shows spoken lines as subtitles, one timed sentence after another. A line start is translated,
 * parsed into queuedSentences and faded in; queueTimer then steps through the queue, with a
 * cross-fade between sentences, and a line stop fades the panel out and deactivates it. The three
 * animations are built once per injection and share the same opacities, so starting or stopping a
 * line aborts those that would compete. Session events are resubscribed at each injection, while
 * the language subscription lasts until OnDestroy and swaps the queue in place.
 */
#include "story/dialogue/subtitles.h"

#include <algorithm>

#include "core/config/content_library.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/async/waits.h"
#include "engine/localization/localization_manager.h"
#include "engine/object/debug.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/text.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/sequenced_animation.h"
#include "mission/session/time_service.h"
#include "story/dialogue/dialogue_service.h"

namespace Grimhollow::Dialogue {

namespace C = VORN::Tween::AnimationCollectionExtensions;
using VORN::Tween::Easings::Ease;

namespace {

// Asked when a line starts or the language changes, so turning the option off does not take down a
// line already on show.
bool SubtitlesEnabled() {
    return Save::SaveGameData::Instance()->OptionsData().AreSubtitlesEnabled();
}

// The translation of the key, or false when the facility has none.
bool TryTranslate(const std::string& key, std::string& text) {
    text = Smeltry::LocalizationManager::GetTranslation(Subtitles::kTermPrefix + key);
    // A missing term is told by the words in the returned text, not by a status.
    return text.find("Missing Translation") == std::string::npos;
}

void SetOpacity(Smeltry::Renderer* renderer, float value) {
    if (renderer != nullptr) renderer->material().SetFloat(Subtitles::kOpacityProperty, value);
}

void SetTextAlpha(Smeltry::Text* text, float alpha) {
    if (text == nullptr) return;
    Smeltry::Color color = text->color();
    color.a = alpha;
    text->SetColor(color);
}

}  // namespace

Subtitles::Subtitles() {
    queuedSentences.reserve(10);
}

Subtitles::~Subtitles() = default;

void Subtitles::Describe(Smeltry::TypeBuilder<Subtitles>& t) {
    t.Inject("dialogueService", &Subtitles::dialogueService);
    t.Inject("timeService", &Subtitles::timeService);
    t.Field("subtitleText", &Subtitles::subtitleText);
    t.Field("npcIconRenderer", &Subtitles::npcIconRenderer);
    t.Field("background", &Subtitles::background);
    t.Field("fadeDuration", &Subtitles::fadeDuration);
    t.Field("hideDelay", &Subtitles::hideDelay);
    t.Field("backgroundAlpha", &Subtitles::backgroundAlpha);
    t.Field("textSizeRange", &Subtitles::textSizeRange);
}

// Set the parts before injection completes: BuildAnimations captures them then, and fades built
// earlier keep the old ones.
void Subtitles::SetParts(Smeltry::Text* text, Smeltry::SpriteRenderer* icon,
                         Smeltry::Renderer* panelBackground) {
    subtitleText = text;
    npcIconRenderer = icon;
    background = panelBackground;
}

// The panel starts hidden; the language subscription is kept apart from sessionSubscriptions so
// that a session's end does not drop it.
void Subtitles::Awake() {
    GetTrellin()->SetActive(false);
    languageChanged = Smeltry::LocalizationManager::LanguageChanged().Add(
        this, [this] { UpdateQueuedSubtitlesTranslation(); });
}

void Subtitles::OnDestroy() {
    // The timer and the sentence switch call back into this object, so both are stopped before it
    // goes.
    AbortAnimations();
    queueTimer.Stop();
    Unsubscribe();
    languageChanged = {};
}

void Subtitles::HandleDependencyInjectionComplete() {
    // A new session's services replace the last one's.
    Unsubscribe();
    if (DialogueService* dialogue = dialogueService.Get()) {
        sessionSubscriptions.Add(dialogue->OnLineStart.Subscribe(this, &Subtitles::HandleLineStart));
        sessionSubscriptions.Add(dialogue->OnLineStop.Subscribe(this, &Subtitles::HandleLineStop));
    }
    // Abort before building: the build replaces the pointers, after which a fade of the last
    // session could no longer be reached from here and might go on changing the same parts.
    AbortAnimations();
    BuildAnimations();
    SetAlphas(0.0f, 0.0f, 0.0f);
    GetTrellin()->SetActive(false);
    // Either service may be absent; the other's events are still connected and the animations are
    // still built.
    if (Gameplay::TimeService* time = timeService.Get()) {
        sessionSubscriptions.Add(time->OnPause.Subscribe(this, &Subtitles::HandlePause));
        sessionSubscriptions.Add(time->OnResume.Subscribe(this, &Subtitles::HandleResume));
    }
}

// Drops the events without hiding the panel or stopping a sentence timer already running.
void Subtitles::HandleDependenciesDestroyed() {
    Unsubscribe();
}

void Subtitles::Unsubscribe() {
    sessionSubscriptions.Clear();
}

void Subtitles::HandleLineStart(Config::Npc npc, const std::string& key) {
    ShowLine(npc, key);
}
void Subtitles::ForceStartSubtitle(Config::Npc npc, const std::string& key) {
    ShowLine(npc, key);
}
void Subtitles::HandleLineStop() {
    ForceStopSubtitle();
}

void Subtitles::ForceStopSubtitle() {
    // A hidden panel has nothing to fade, so the hide is not played on it.
    if (!IsActiveAndEnabled()) return;
    queueTimer.Stop();
    if (showAnimation) showAnimation->Abort();
    if (lineSwitchAnimation) lineSwitchAnimation->Abort();
    // The hide first waits hideDelay, so the text stays readable for a moment. With the timer
    // stopped, no further sentence can come up during the wait.
    if (hideAnimation) hideAnimation->Play({});
}

void Subtitles::HandlePause() {
    // Holds the sentence's remaining time. The fades use the unscaled driver and are not paused
    // here.
    if (queueTimer.IsRunning()) queueTimer.Pause();
}

void Subtitles::HandleResume() {
    if (queueTimer.IsPaused()) queueTimer.Resume();
}

void Subtitles::ShowLine(Config::Npc npc, const std::string& key) {
    if (!SubtitlesEnabled()) return;
    std::string text;
    if (!TryTranslate(key, text)) {
        // Logged rather than thrown: the line start comes from the line player, often inside the
        // game event that spoke, which must not be unwound by a missing text.
        Smeltry::Debug::LogError(
            "Failed to get Dialogue Line " + key + " translation from " + kLocalizationFacilityName, this);
        return;
    }
    // An empty translation leaves the panel and the queue as they were.
    if (text.empty()) return;
    if (Config::ContentLibrary* library = Core::CoreScene::ContentLibrary()) {
        Config::SpriteReference icon;
        if (library->IconLibrary().TryGetNpcIcon(npc, icon)) currentIcon = icon;
    }
    queuedSentences = SubtitleSentence::Parse(text, key);
    currentSentenceIndex = 0;
    ShowNextSentence();
    // A hide left over from the last line would end by deactivating the panel under the new one.
    if (hideAnimation) hideAnimation->Abort();
    // An unfinished switch would still put a sentence of the old line into the text at its
    // midpoint.
    if (lineSwitchAnimation) lineSwitchAnimation->Abort();
    if (showAnimation) showAnimation->Play({});
}

void Subtitles::ShowNextSentence() {
    queueTimer.Stop();
    // Past the last sentence nothing is changed, so its text stays until the line stops. After a
    // closing tag the last sentence is empty, so "Hi<2>" is cleared about 2 seconds on.
    if (currentSentenceIndex >= static_cast<int>(queuedSentences.size())) return;
    const SubtitleSentence sentence = queuedSentences[static_cast<std::size_t>(currentSentenceIndex)];
    // The first sentence is set at once, since ShowLine plays the show fade for it; later ones
    // change in the middle of the switch fade.
    if (currentSentenceIndex == 0) {
        ChangeText(sentence);
        return;
    }
    // The animation was built beforehand and calls whatever this member holds. The sentence is
    // captured by value because the queue may be replaced before the midpoint.
    lineSwitchCallback = [this, sentence] { ChangeText(sentence); };
    if (lineSwitchAnimation) lineSwitchAnimation->Play({});
}

void Subtitles::ChangeText(const SubtitleSentence& sentence) {
    if (Smeltry::Text* text = subtitleText.Get()) {
        text->SetText(sentence.text);
        // The mesh is brought up to date before LayOut reads the preferred width.
        text->ForceMeshUpdate();
    }
    LayOut();
    // The time runs from the moment the text changes. With 0 or less no timer starts and the index
    // stays, which holds the sentence: "A<2>B" shows A for 2 seconds, then B until the stop.
    if (sentence.duration > 0.0f) {
        ++currentSentenceIndex;
        queueTimer.Start(sentence.duration, [this] { ShowNextSentence(); });
    }
}

void Subtitles::LayOut() {
    Smeltry::Text* text = subtitleText.Get();
    // Without a text the width is 0 before clamping, so the panel takes the nearest width the
    // range allows.
    const float width = textSizeRange.Clamp(text != nullptr ? text->preferredWidth() : 0.0f);
    if (Smeltry::Renderer* panel = background.Get()) {
        Smeltry::Transform* transform = panel->GetTrellin()->GetTransform();
        glm::vec3 scale = transform->LocalScale();
        scale.x = width;
        transform->SetLocalScale(scale);
    }
    if (Smeltry::SpriteRenderer* icon = npcIconRenderer.Get()) {
        Smeltry::Transform* transform = icon->GetTrellin()->GetTransform();
        const Smeltry::Transform* parent = transform->Parent();
        glm::vec3 position = transform->LocalPosition();
        // Puts the icon at the panel's left edge and takes out its parent's own offset: with width
        // 4 and the parent at x 0.5, the local x is -2 - 0.5 = -2.5.
        position.x = -width / 2.0f - (parent != nullptr ? parent->LocalPosition().x : 0.0f);
        transform->SetLocalPosition(position);
    }
}

void Subtitles::SetAlphas(float textAlpha, float iconOpacity, float backgroundOpacity) {
    SetTextAlpha(subtitleText.Get(), textAlpha);
    SetOpacity(npcIconRenderer.Get(), iconOpacity);
    SetOpacity(background.Get(), backgroundOpacity);
}

// Durations and opacities are copied in as they stand, so later changes to those fields have no
// effect on the fades until the next build.
void Subtitles::BuildAnimations() {
    const auto driver = VORN::Tween::UnscaledAnimationDriver::Instance();
    Smeltry::Text* text = subtitleText.Get();
    // References rather than raw pointers: the fades look the renderer up at each step, and
    // SetOpacity skips one that is null.
    const Smeltry::Ref<Smeltry::Renderer> icon(npcIconRenderer.Get());
    const Smeltry::Ref<Smeltry::Renderer> panel(background.Get());
    const auto iconOpacity = [icon](float v) { SetOpacity(icon.Get(), v); };
    const auto panelOpacity = [panel](float v) { SetOpacity(panel.Get(), v); };
    const float fade = fadeDuration;
    const float shown = backgroundAlpha;

    showAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    showAnimation->SetAnimationDriver(driver);
    // Activation comes first, so the fade plays on a visible panel.
    C::Activate(*showAnimation, GetTrellin(), true);
    C::Parallel(*showAnimation, [&](VORN::Tween::AnimationCollection& c) {
        if (text != nullptr) C::FadeTo(c, text, 1.0f, fade);
        C::Custom(c, iconOpacity, 0.0f, 1.0f, fade);
        C::Custom(c, panelOpacity, 0.0f, shown, fade);
    });

    hideAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    hideAnimation->SetAnimationDriver(driver);
    C::Wait(*hideAnimation, hideDelay);
    C::Parallel(*hideAnimation, [&](VORN::Tween::AnimationCollection& c) {
        if (text != nullptr) C::FadeTo(c, text, 0.0f, fade);
        C::Custom(c, iconOpacity, 1.0f, 0.0f, fade);
        C::Custom(c, panelOpacity, shown, 0.0f, fade);
    });
    // Last in the sequence, so the panel goes only after the fade; an abort before this step
    // leaves it active.
    C::Activate(*hideAnimation, GetTrellin(), false);

    lineSwitchAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    lineSwitchAnimation->SetAnimationDriver(driver);
    const Smeltry::Ref<Smeltry::Text> textRef(text);
    // The values run out and back within one fade duration, so the text is invisible halfway. The
    // inner sequence waits for that point: with a fade of 0.4 the sentence changes at 0.2.
    C::Parallel(*lineSwitchAnimation, [&](VORN::Tween::AnimationCollection& c) {
        C::Custom(
            c, [textRef](float v) { SetTextAlpha(textRef.Get(), v); }, 1.0f, 0.0f, fade,
            Ease::PingPong::Linear);
        C::Custom(c, iconOpacity, 1.0f, 0.0f, fade, Ease::PingPong::Sine);
        C::Custom(c, panelOpacity, shown, 0.0f, fade, Ease::PingPong::Sine);
        C::Sequence(c, [&](VORN::Tween::AnimationCollection& s) {
            C::Wait(s, fade * 0.5f);
            C::Invoke(s, [this] {
                if (lineSwitchCallback) lineSwitchCallback();
            });
        });
    });
}

void Subtitles::AbortAnimations() {
    for (const auto& animation : {showAnimation, hideAnimation, lineSwitchAnimation}) {
        // The pointers are null until the first injection.
        if (animation) animation->Abort();
    }
}

void Subtitles::UpdateQueuedSubtitlesTranslation() {
    // RetranslateAsync reads the front of the queue, so an empty one must stop here. A stopped
    // line stays queued and is translated again too.
    if (!SubtitlesEnabled() || queuedSentences.empty()) return;
    RetranslateAsync().Forget(this);
}

Smeltry::Task<> Subtitles::RetranslateAsync() {
    // The sentences of a line share one key, so the first one's serves for the whole queue.
    const std::string key = queuedSentences.front().localisationId;
    std::string text;
    if (!TryTranslate(key, text))
        throw Smeltry::Exception("No Translation found for current queued line " + key);
    std::vector<SubtitleSentence> sentences = SubtitleSentence::Parse(text, key);
    const std::string shown = subtitleText.Get() != nullptr ? subtitleText.Get()->text() : std::string();
    // The place is found by the text on show, since currentSentenceIndex has already moved on for
    // a timed sentence. With the second of three showing, the position is 1; of equal sentences
    // the first is taken.
    const auto match = std::find_if(queuedSentences.begin(), queuedSentences.end(),
                                    [&shown](const SubtitleSentence& s) { return s.text == shown; });
    const auto position = static_cast<std::size_t>(match - queuedSentences.begin());
    // The index and the running timer are left alone: the sentence on show keeps its old time, and
    // the next one comes from the new queue.
    queuedSentences = std::move(sentences);
    // Past the end of the new text (it has fewer sentences, or none matched): the shown text stays.
    if (position < queuedSentences.size()) {
        if (Smeltry::Text* label = subtitleText.Get()) label->SetText(queuedSentences[position].text);
    }
    co_await Smeltry::NextFrame();
    // The label is fetched again after the wait, as it may have gone in the meantime; the layout
    // then fits the panel to the new text's width.
    if (Smeltry::Text* label = subtitleText.Get()) label->ForceMeshUpdate();
    LayOut();
}

}  // namespace Grimhollow::Dialogue
