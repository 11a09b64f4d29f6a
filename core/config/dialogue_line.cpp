/*
 * Ties a dialogue line's members to their keys in the asset.
 */
#include "core/config/dialogue_line.h"

#include "engine/reflect/type_registry.h"

namespace Grimhollow::Dialogue {

void DialogueLine::Describe(Smeltry::TypeBuilder<DialogueLine>& t) {
    t.Field("id", &DialogueLine::id);
    t.Field("npc", &DialogueLine::npc);
    t.Field("akEvent", &DialogueLine::akEvent);
    t.Field("subtitlesLine", &DialogueLine::subtitlesLine);
    t.Field("isRadio", &DialogueLine::isRadio);
    // Zero is the lowest delay declared here; a line that leaves the key out keeps 0.3.
    t.Field("initialDelay", &DialogueLine::initialDelay).Min(0);
    t.Field("lipSyncAnimationClip", &DialogueLine::lipSyncAnimationClip);
}

}  // namespace Grimhollow::Dialogue
