#pragma once

#include <vector>

#include "core/config/dialogue_line.h"
#include "engine/data/asset.h"
#include "engine/object/type_macro.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Config {

// One set of lines that a pool hands out together, spoken one after another.
class DialogueLinesConfig : public Smeltry::Asset {
    SMELTRY_TYPE(DialogueLinesConfig, Smeltry::Asset)
  public:
    static void Describe(Smeltry::TypeBuilder<DialogueLinesConfig>& t);

    const std::vector<Dialogue::DialogueLine>& DialogueLines() const { return dialogueLines; }

    std::vector<Dialogue::DialogueLine> dialogueLines;
};

}  // namespace Grimhollow::Config
