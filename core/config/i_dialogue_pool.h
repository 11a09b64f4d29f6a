#pragma once

#include <span>

#include "core/config/dialogue_line.h"

namespace Grimhollow::Dialogue {

// Something that hands out one entry of lines at a time. The lines stay owned by the records that
// hold them; an entry handed out is valid while those records are loaded.
class IDialoguePool {
  public:
    virtual ~IDialoguePool() = default;
    // The next entry, or false with an empty entry when there is none to give.
    virtual bool TryGetNextDialogue(std::span<const DialogueLine>& lines) = 0;
};

}  // namespace Grimhollow::Dialogue
