#pragma once

#include <memory>

#include "engine/object/object.h"

namespace Smeltry {

// An engine lifetime for something that is not an engine object but starts flows (a save record,
// an input player, a process-wide loader): flows filed under the token are dropped once it ends,
// exactly as they are once an owning object is destroyed. Each holder has a lifetime of its own:
// a token copied or moved into a new holder begins a new one, and assigning to a token ends the
// lifetime it had (the holder now holds other state, so flows that touched the old one must go).
class LifetimeToken {
  public:
    LifetimeToken() noexcept;
    ~LifetimeToken();
    LifetimeToken(const LifetimeToken&) noexcept;
    LifetimeToken& operator=(const LifetimeToken&) noexcept;

    // Ends the lifetime now and begins a new one: every flow filed so far is dropped.
    void Renew() noexcept;
    // The engine object the holder's flows are filed under, made when first asked for. It is not
    // counted as an engine object left over at shutdown: holders may live as long as the process.
    const Object* Owner() const;
    // True for the object behind a token.
    static bool IsTokenObject(const Object& object) noexcept;

  private:
    mutable std::unique_ptr<Object> anchor_;
};

}  // namespace Smeltry
