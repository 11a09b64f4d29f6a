#pragma once

namespace Grimhollow::Gameplay {

// A session service called every frame by its session, in registration order.
class IUpdateReceiver {
  public:
    virtual ~IUpdateReceiver() = default;
    virtual void Update() = 0;
};

}  // namespace Grimhollow::Gameplay
