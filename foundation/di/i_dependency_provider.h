/*
 * Looks up an object by its reflected type key, through a const call returning a raw pointer.
 */
#pragma once

#include "engine/reflect/type_key.h"

namespace Smeltry {
class Object;
}

namespace Sockwell {

class IDependencyProvider {
  public:
    virtual ~IDependencyProvider() = default;
    virtual Smeltry::Object* GetDependency(const Smeltry::TypeKey& type) const = 0;
};

}  // namespace Sockwell
