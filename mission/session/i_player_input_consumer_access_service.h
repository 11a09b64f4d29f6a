#pragma once

namespace Grimhollow::Core::Input {
class InputConsumer;
}

namespace Grimhollow::Gameplay {

// The input consumer of the rig the player plays with. Every session needs one: the session turns
// the player's input off from its Init until its Start.
class IPlayerInputConsumerAccessService {
  public:
    virtual ~IPlayerInputConsumerAccessService() = default;
    virtual Core::Input::InputConsumer* InputConsumer() const = 0;
};

}  // namespace Grimhollow::Gameplay
