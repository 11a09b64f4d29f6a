#include "core/vr/vr_canvas.h"

#include <glm/geometric.hpp>

#include "core/cameras/headset_camera.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"

namespace Grimhollow::Core::VR {

void VRCanvas::OnEnable() {
    if (!canvas) canvas = Smeltry::Ref<Smeltry::Canvas>(GetComponent<Smeltry::Canvas>());
    if (Smeltry::Canvas* own = canvas.Get()) own->SetRenderMode(Smeltry::RenderMode::WorldSpace);

    // Without a headset camera there is nothing to stand in front of: the canvas stays where it is.
    const Smeltry::Camera* view = Cameras::HeadsetCamera::CurrentCamera();
    if (view == nullptr) return;
    const Smeltry::Transform* head = view->GetTransform();
    const glm::vec3 p = head->Position();
    glm::vec3 f = head->Forward();
    f.y = 0.0f;
    const float length = glm::length(f);
    // Looking straight up or down leaves no level direction; face world forward rather than write
    // a position of no number.
    f = length > 1e-5f ? f / length : Smeltry::Vector3::forward();

    Smeltry::Transform* transform = GetTransform();
    transform->SetLocalScale(glm::vec3(scale));
    transform->SetPosition(p + f * distance);
    transform->SetRotation(Smeltry::Quaternion::LookRotation(f));
}

}  // namespace Grimhollow::Core::VR
