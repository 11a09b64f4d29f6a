/*
 * Runs a cutscene through a director and announces its start and end with two events. The enabled
 * flag doubles as the playing flag: StartPlayback sets it, and Update compares the director's time
 * with the authored length until EndPlayback clears it. A pause stops the director, the subtitle
 * timer and the global time scale together.
 */
#include "story/cutscenes/cutscene_control.h"

#include "core/cameras/headset_camera.h"
#include "engine/object/time.h"
#include "engine/reflect/type_registry.h"
#include "engine/timeline/playable_director.h"
#include "story/dialogue/subtitles.h"

namespace Grimhollow::Cutscene {

namespace {

Dialogue::Subtitles* Panel() {
    Core::Cameras::HeadsetCamera* camera = Core::Cameras::HeadsetCamera::Instance();
    return camera != nullptr ? camera->Subtitles() : nullptr;
}

}  // namespace

CutsceneControl::CutsceneControl() = default;
CutsceneControl::~CutsceneControl() = default;

void CutsceneControl::Describe(Smeltry::TypeBuilder<CutsceneControl>& t) {
    t.Field("playableDirector", &CutsceneControl::playableDirector);
    t.Field("playbackDuration", &CutsceneControl::playbackDuration);
}

void CutsceneControl::Awake() {
    // The end check runs only while a cutscene plays.
    SetEnabled(false);
}

void CutsceneControl::StartPlayback() {
    if (Smeltry::PlayableDirector* director = playableDirector.Get()) director->Play();
    SetEnabled(true);
    OnCutsceneStarted.Invoke();
}

void CutsceneControl::Update() {
    const Smeltry::PlayableDirector* director = playableDirector.Get();
    // With a length of 6.0, a frame at 5.875 goes on and one at 6.0 ends it. Without a director,
    // only an outside call to EndPlayback ends the cutscene.
    if (director != nullptr && director->time() >= playbackDuration) EndPlayback();
}

void CutsceneControl::EndPlayback() {
    // A skip comes from the paused state, where the scale is 0, so the end has to restore it.
    Smeltry::Time::SetTimeScale(1.0f);
    SetEnabled(false);
    if (Dialogue::Subtitles* panel = Panel()) panel->ForceStopSubtitle();
    OnCutsceneStopped.Invoke();
}

void CutsceneControl::Pause() {
    if (Smeltry::PlayableDirector* director = playableDirector.Get()) director->Pause();
    // The timer counts real time, so a time scale of 0 alone would not hold it.
    if (subtitleTimer.IsRunning()) subtitleTimer.Pause();
    Smeltry::Time::SetTimeScale(0.0f);
}

void CutsceneControl::Resume() {
    if (Smeltry::PlayableDirector* director = playableDirector.Get()) director->Resume();
    if (subtitleTimer.IsPaused()) subtitleTimer.Resume();
    Smeltry::Time::SetTimeScale(1.0f);
}

void CutsceneControl::DisplaySubtitle(Config::Npc npc, const std::string& localisationId, float duration) {
    if (Dialogue::Subtitles* panel = Panel()) panel->ForceStartSubtitle(npc, localisationId);
    subtitleTimer.Start(duration, [] {
        // Looks the panel up again, since the camera may be gone when the timer fires.
        if (Dialogue::Subtitles* panel = Panel()) panel->ForceStopSubtitle();
    });
}

void CutsceneControl::OnDestroy() {
    subtitleTimer.Stop();
}

}  // namespace Grimhollow::Cutscene
