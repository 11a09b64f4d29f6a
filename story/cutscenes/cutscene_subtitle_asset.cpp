/*
 * Turns a dialogue line's id on a timeline clip into a subtitle on screen. The asset resolves the
 * scene's control, the speaker and the localisation id when it creates the behaviour, so the
 * behaviour only has to pass them on when the clip starts.
 */
#include "story/cutscenes/cutscene_subtitle_asset.h"

#include "core/config/content_library.h"
#include "core/startup/core_scene.h"
#include "engine/reflect/type_registry.h"
#include "story/cutscenes/cutscene_control.h"

namespace Grimhollow::Cutscene {

void CutsceneSubtitleBehaviour::OnBehaviourPlay(double duration) {
    if (CutsceneControl* control = cutsceneControl.Get())
        control->DisplaySubtitle(npc, localisationId, static_cast<float>(duration));
}

void CutsceneSubtitleAsset::Describe(Smeltry::TypeBuilder<CutsceneSubtitleAsset>& t) {
    t.Field("cutsceneControl", &CutsceneSubtitleAsset::cutsceneControl);
    t.Field("dialogueLine", &CutsceneSubtitleAsset::dialogueLine);
}

std::unique_ptr<Smeltry::PlayableBehaviour> CutsceneSubtitleAsset::CreateBehaviour(
    Smeltry::PlayableDirector& director) {
    auto behaviour = std::make_unique<CutsceneSubtitleBehaviour>();
    behaviour->cutsceneControl = cutsceneControl.Resolve<CutsceneControl>(director);
    // Without a library the behaviour is still returned, with its default speaker and id.
    if (const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary()) {
        const Config::DialogueLibrary& lines = library->DialogueLibrary();
        const Dialogue::DialogueLine& line = lines.GetDialogueFromId(dialogueLine);
        behaviour->npc = line.npc;
        // The subtitle text is keyed by the name of the line's audio event, not by the dialogue
        // id.
        behaviour->localisationId = lines.GetSonorelIDNameByID(line.akEvent.Value());
    }
    return behaviour;
}

}  // namespace Grimhollow::Cutscene
