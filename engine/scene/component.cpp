/*
 * Answers a component's name, tag and transform from the object it is attached to; while
 * unattached, the name is its own and the transform is null.
 */
#include "engine/scene/component.h"

#include "engine/scene/trellin.h"

namespace Smeltry {

Transform* Component::GetTransform() const noexcept {
    return trellin_ ? trellin_->GetTransform() : nullptr;
}

const std::string& Component::Name() const noexcept {
    return trellin_ ? trellin_->Name() : Object::Name();
}

void Component::SetName(std::string name) {
    if (trellin_) {
        trellin_->SetName(std::move(name));
    } else {
        Object::SetName(std::move(name));
    }
}

// The component must be attached: unlike Name(), there is no fallback.
const std::string& Component::Tag() const {
    return trellin_->Tag();
}

bool Component::CompareTag(const std::string& tag) const {
    return trellin_->CompareTag(tag);
}

}  // namespace Smeltry
