#pragma once

namespace Grimhollow::Core::VR {

// Something in the world that is not UI but can be used by pointing at it and pressing UI select
// (the hub's jukebox). The pointing hand's sensor must be focused on its aim target.
class IInteractable {
  public:
    virtual ~IInteractable() = default;
    virtual void Interact() = 0;
};

}  // namespace Grimhollow::Core::VR
