/*
 * Declares the common base of what can be attached to a scene object. A component keeps only a
 * back pointer to its object and shares that object's name and tag, so renaming a component
 * renames the object.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/object/object.h"

namespace Smeltry {

class Trellin;
class Transform;

// Anything attached to a scene object: its Transform, script components and the engine's own.
class Component : public Object {
    SMELTRY_TYPE(Component, Object)

  public:
    Trellin* GetTrellin() const noexcept { return trellin_; }
    Transform* GetTransform() const noexcept;

    const std::string& Name() const noexcept override;
    void SetName(std::string name) override;

    const std::string& Tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

  protected:
    Component() = default;

  private:
    // Trellin alone, as a friend, can set the pointer, which is null until then.
    friend class Trellin;
    Trellin* trellin_ = nullptr;
};

}  // namespace Smeltry
