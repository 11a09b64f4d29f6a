#pragma once

#include <string>

#include "core/config/npc.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/update/timer.h"

namespace Smeltry {
class PlayableDirector;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Cutscene {

// Plays a cutscene's timeline and counts it over at its authored length or on a skip; pauses and
// resumes it with the game's clock and shows its timed subtitles on the headset camera's panel.
class CutsceneControl : public Smeltry::Cogwork {
    SMELTRY_TYPE(CutsceneControl, Smeltry::Cogwork)

  public:
    CutsceneControl();
    ~CutsceneControl() override;
    static void Describe(Smeltry::TypeBuilder<CutsceneControl>& t);

    void StartPlayback();
    // The end, and the skip: normal speed again, the panel stopped, OnCutsceneStopped.
    void EndPlayback();
    void Pause();
    void Resume();
    // Shows the line of `localisationId` for `duration` seconds of real time, not counting pauses.
    void DisplaySubtitle(Config::Npc npc, const std::string& localisationId, float duration);

    bool IsSubtitleTimerRunning() const { return subtitleTimer.IsRunning(); }
    bool IsSubtitleTimerPaused() const { return subtitleTimer.IsPaused(); }

    Smeltry::Event<> OnCutsceneStarted;
    Smeltry::Event<> OnCutsceneStopped;

    Smeltry::Ref<Smeltry::PlayableDirector> playableDirector;
    double playbackDuration = 0.0;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    VORN::Utils::Timer subtitleTimer{0.0f};
};

}  // namespace Grimhollow::Cutscene
