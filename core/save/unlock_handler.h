#pragma once

#include "core/config/unlock_config.h"

namespace Grimhollow::Save {

struct SaveContent;

// Applies an unlockable reward to the save. It does not mark the reward's entry processed: the
// flows that show rewards do that, and save.
class UnlockHandler {
  public:
    static void ProcessUnlock(const Config::UnlockConfig& config, const SaveContent& content);
};

}  // namespace Grimhollow::Save
