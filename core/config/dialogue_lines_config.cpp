/*
 * Ties the asset key dialogueLines to the config's one list of lines.
 */
#include "core/config/dialogue_lines_config.h"

#include "engine/reflect/type_registry.h"

namespace Grimhollow::Config {

void DialogueLinesConfig::Describe(Smeltry::TypeBuilder<DialogueLinesConfig>& t) {
    t.Field("dialogueLines", &DialogueLinesConfig::dialogueLines);
}

}  // namespace Grimhollow::Config
