#pragma once

namespace Grimhollow::Gameplay {

// Told when the session ends, before the scene change that destroys it.
class ISessionEndedEventReceiver {
  public:
    virtual ~ISessionEndedEventReceiver() = default;
    virtual void HandleSessionEnd() = 0;
};

}  // namespace Grimhollow::Gameplay
