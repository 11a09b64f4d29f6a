#pragma once

#include "core/config/dialogue_line.h"

namespace Grimhollow::Dialogue {

// A component that speaks a fixed list of lines and lets the character set-up swap one of them for
// the line that fits the context.
class IDialogueLinesHolder {
  public:
    virtual ~IDialogueLinesHolder() = default;
    virtual void SetDialogueLine(int index, const DialogueLine& line) = 0;
};

}  // namespace Grimhollow::Dialogue
