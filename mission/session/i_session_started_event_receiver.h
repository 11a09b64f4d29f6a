#pragma once

namespace Grimhollow::Gameplay {

// Told when play begins in the session's scene (the session's Start).
class ISessionStartedEventReceiver {
  public:
    virtual ~ISessionStartedEventReceiver() = default;
    virtual void HandleSessionStarted() = 0;
};

}  // namespace Grimhollow::Gameplay
