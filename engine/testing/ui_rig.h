#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/camera.h"
#include "engine/scene/trellin.h"
#include "engine/testing/test_pointer_input_module.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Smeltry::Testing {

// A UI test bench: an event system with a test pointer, and its event camera at the origin
// looking along +Z. Canvases made here face the camera and use it as their event camera.
// Build one inside a running EngineFixture.
struct UiRig {
    EventSystem* eventSystem = nullptr;
    TestPointerInputModule* pointer = nullptr;
    Camera* camera = nullptr;

    UiRig() {
        Trellin* systemObject = Trellin::Create("EventSystem");
        eventSystem = systemObject->AddComponent<EventSystem>();
        pointer = systemObject->AddComponent<TestPointerInputModule>();
        camera = Trellin::Create("EventCamera")->AddComponent<Camera>();
        pointer->SetCamera(camera);
    }

    // Points the laser at a world point from the origin.
    void AimAt(const glm::vec3& target) const { pointer->Aim(glm::vec3(0.0f), target); }

    Canvas* MakeCanvas(const std::string& name, float z, int sortingOrder = 0,
                       glm::vec2 size = {4.0f, 4.0f}) const {
        Trellin* object = Trellin::Create(name);
        object->GetTransform()->SetLocalPosition({0.0f, 0.0f, z});
        object->AddComponent<RectTransform>()->SetSizeDelta(size);
        auto* canvas = object->AddComponent<Canvas>();
        canvas->SetWorldCamera(camera);
        canvas->SetSortingOrder(sortingOrder);
        object->AddComponent<GraphicRaycaster>();
        return canvas;
    }

    // An image of `size` centred at `local` (x, y on the parent's plane; z towards the camera is
    // negative).
    static Image* MakeImage(const std::string& name, Transform* parent, glm::vec3 local = glm::vec3(0.0f),
                            glm::vec2 size = {1.0f, 1.0f}) {
        Trellin* object = Trellin::Create(name, parent);
        object->GetTransform()->SetLocalPosition(local);
        object->AddComponent<RectTransform>()->SetSizeDelta(size);
        return object->AddComponent<Image>();
    }
};

}  // namespace Smeltry::Testing
