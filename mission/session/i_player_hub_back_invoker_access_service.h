#pragma once

namespace Grimhollow::Hub {
class HubPlayerBackInvoker;
}

namespace Grimhollow::Gameplay {

// The back button of the hub's and the shooting range's rigs.
class IPlayerHubBackInvokerAccessService {
  public:
    virtual ~IPlayerHubBackInvokerAccessService() = default;
    virtual Hub::HubPlayerBackInvoker* BackInvoker() const = 0;
};

}  // namespace Grimhollow::Gameplay
