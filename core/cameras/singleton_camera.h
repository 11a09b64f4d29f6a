#pragma once

#include <utility>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/cameras/dummy_camera.h"
#include "core/cameras/i_singleton_camera.h"
#include "engine/event/event.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/time.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/tween/ease.h"

namespace Grimhollow::Core::Cameras {

// The one camera of its kind in the running game. It survives scene changes and is moved from
// scene to scene: attached to a scene's placeholder camera, at once or fused onto it over a few
// frames (its local pose eases to the placeholder's and its clip planes blend to the
// placeholder's camera's), or detached while scenes change.
template <class T>
class SingletonCamera : public Smeltry::Cogwork, public ISingletonCamera {
    SMELTRY_TYPE(SingletonCamera, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<SingletonCamera>& t) {
        t.Field("targetCamera", &SingletonCamera::targetCamera);
    }

    static constexpr const char* kSecondInstanceMessage = "You should not have more than 1 Singleton Camera!";
    static constexpr const char* kDetachWithoutParentMessage = "You should not spam this function.";

    // Null until the camera has been created, and again once it is destroyed (or the engine
    // restarts).
    static T* Instance() { return instance.Get(); }
    static Smeltry::Camera* CurrentCamera() {
        T* self = Instance();
        return self != nullptr ? self->targetCamera.Get() : nullptr;
    }
    static bool IsAvailable() { return Instance() != nullptr; }
    static bool IsLocked() {
        T* self = Instance();
        return self != nullptr && self->isLocked;
    }

    void AttachTo(DummyCamera* target, float duration, Smeltry::Action onTransitionComplete) override {
        if (target == nullptr) throw Smeltry::ArgumentNullException("target");
        if (isLocked) {
            // Only the latest request waits for Unlock.
            nextTarget = target;
            nextTargetDuration = duration;
            nextOnTransitionCompleteCallback = std::move(onTransitionComplete);
            return;
        }
        dummy = target;
        onTransitionCompleteCallback = std::move(onTransitionComplete);
        Smeltry::Transform* transform = GetTransform();
        if (duration <= 0.0f) {
            transform->SetParent(target->GetTransform(), false);
            FinaliseFusionAnimation();
            return;
        }
        transform->SetParent(target->GetTransform(), true);
        fusionTimer = 0.0f;
        fusionDuration = duration;
        fusionStartPosition = transform->LocalPosition();
        fusionStartRotation = transform->LocalRotation();
        if (const Smeltry::Camera* camera = targetCamera.Get()) {
            fusionStartNearClipPlane = camera->nearClipPlane();
            fusionStartFarClipPlane = camera->farClipPlane();
        }
    }

    void Lock() { isLocked = true; }
    // Performs the attach requested while locked, if any.
    void Unlock() {
        isLocked = false;
        DummyCamera* target = nextTarget.Get();
        const float duration = nextTargetDuration;
        Smeltry::Action callback = std::move(nextOnTransitionCompleteCallback);
        nextTarget = nullptr;
        nextTargetDuration = 0.0f;
        nextOnTransitionCompleteCallback = {};
        if (target != nullptr) AttachTo(target, duration, std::move(callback));
    }

    // Takes the camera off whatever it is attached to, stopping a fusion without finishing it.
    // Without `worldPositionStays` it is put back at the world origin.
    void Detach(bool worldPositionStays) {
        Smeltry::Transform* transform = GetTransform();
        if (transform->Parent() == nullptr) {
            Smeltry::Debug::LogWarning(kDetachWithoutParentMessage, this);
            return;
        }
        dummy = nullptr;
        fusionDuration = 0.0f;
        transform->SetParent(nullptr, worldPositionStays);
        if (!worldPositionStays) {
            transform->SetPosition(glm::vec3(0.0f));
            transform->SetRotation(Smeltry::Quaternion::identity());
            transform->SetLocalScale(glm::vec3(1.0f));
        }
        Smeltry::Object::DontDestroyOnLoad(GetTrellin());
    }

    DummyCamera* Dummy() const { return dummy.Get(); }
    bool IsFusing() const { return fusionDuration > 0.0f; }
    void SetTargetCamera(Smeltry::Camera* camera) { targetCamera = camera; }

  protected:
    SingletonCamera() = default;

    void Awake() override {
        if (T* existing = Instance(); existing != nullptr && existing != this) {
            throw Smeltry::InvalidOperationException(kSecondInstanceMessage);
        }
        instance = static_cast<T*>(this);
        Smeltry::Object::DontDestroyOnLoad(GetTrellin());
    }

    void OnDestroy() override {
        // A second camera refused at its creation must not take the first one's place away.
        if (instance == static_cast<T*>(this)) instance = nullptr;
    }

    // The fusion clock is game time: it slows with slow motion and stops at time scale 0.
    void LateUpdate() override {
        if (fusionDuration <= 0.0f) return;
        fusionTimer += Smeltry::Time::deltaTime();
        const float progress = fusionTimer / fusionDuration;
        if (progress >= 1.0f) {
            FinaliseFusionAnimation();
        } else {
            UpdateFusionAnimation(progress);
        }
    }

    virtual void UpdateFusionAnimation(float progress) {
        const float p = VORN::Tween::Easings::Ease::Cubic::InOut(progress);
        Smeltry::Transform* transform = GetTransform();
        transform->SetLocalPosition(fusionStartPosition +
                                    (glm::vec3(0.0f) - fusionStartPosition) * Smeltry::Mathf::Clamp01(p));
        transform->SetLocalRotation(
            Smeltry::Quaternion::Slerp(fusionStartRotation, Smeltry::Quaternion::identity(), p));
        Smeltry::Camera* camera = targetCamera.Get();
        const DummyCamera* target = dummy.Get();
        const Smeltry::Camera* targetView = target != nullptr ? target->Camera() : nullptr;
        if (camera != nullptr && targetView != nullptr) {
            camera->SetNearClipPlane(
                Smeltry::Mathf::Lerp(fusionStartNearClipPlane, targetView->nearClipPlane(), p));
            camera->SetFarClipPlane(
                Smeltry::Mathf::Lerp(fusionStartFarClipPlane, targetView->farClipPlane(), p));
        }
    }

    virtual void FinaliseFusionAnimation() {
        fusionDuration = -1.0f;
        Smeltry::Transform* transform = GetTransform();
        transform->SetLocalPosition(glm::vec3(0.0f));
        transform->SetLocalRotation(Smeltry::Quaternion::identity());
        Smeltry::Camera* camera = targetCamera.Get();
        const DummyCamera* target = dummy.Get();
        if (const Smeltry::Camera* targetView = target != nullptr ? target->Camera() : nullptr;
            camera != nullptr && targetView != nullptr) {
            camera->SetNearClipPlane(targetView->nearClipPlane());
            camera->SetFarClipPlane(targetView->farClipPlane());
            camera->SetCullingMask(targetView->cullingMask());
        }
        // Cleared before the call: the callback may well attach the camera again with a new one.
        Smeltry::Action callback = std::move(onTransitionCompleteCallback);
        onTransitionCompleteCallback = {};
        if (callback) callback();
    }

    Smeltry::Ref<Smeltry::Camera> targetCamera;

  private:
    static inline Smeltry::Ref<T> instance;

    Smeltry::Ref<DummyCamera> dummy;
    float fusionTimer = 0.0f;
    float fusionDuration = 0.0f;
    glm::vec3 fusionStartPosition{0.0f};
    glm::quat fusionStartRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fusionStartNearClipPlane = 0.0f;
    float fusionStartFarClipPlane = 0.0f;
    Smeltry::Action onTransitionCompleteCallback;
    bool isLocked = false;
    Smeltry::Ref<DummyCamera> nextTarget;
    float nextTargetDuration = 0.0f;
    Smeltry::Action nextOnTransitionCompleteCallback;
};

}  // namespace Grimhollow::Core::Cameras
