#pragma once

#include "engine/async/task.h"
#include "foundation/actions/action_context.h"

namespace Tarsk::Utils::AsyncActions {

// A step that runs at once.
class IAction {
  public:
    virtual ~IAction() = default;
    virtual void Exec(ActionContext& context) = 0;
};

// A step that is awaited. The context comes by value (flows keep their parameters in their frame);
// copies share the run's data.
class IAsyncAction {
  public:
    virtual ~IAsyncAction() = default;
    virtual Smeltry::Task<> Exec(ActionContext context) = 0;
};

}  // namespace Tarsk::Utils::AsyncActions
