#pragma once

namespace Sockwell {

// Told once its injected fields are filled: where services and components subscribe to each
// other's events.
class IDependencyInjectionCompleteHandler {
  public:
    virtual ~IDependencyInjectionCompleteHandler() = default;
    virtual void HandleDependencyInjectionComplete() = 0;
};

}  // namespace Sockwell
