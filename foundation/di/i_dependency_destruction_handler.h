#pragma once

namespace Sockwell {

// Told when the container that holds it goes away: where it unsubscribes and clears its events.
class IDependencyDestructionHandler {
  public:
    virtual ~IDependencyDestructionHandler() = default;
    virtual void HandleDependenciesDestroyed() = 0;
};

}  // namespace Sockwell
