/*
 * Ties the single headset camera to the rest of the game: it publishes the view's transform
 * through a locator, finishes its setup once the platform layer is up, and moves the view onto a
 * new parent. Attachment to placeholders and the single-instance rule come from the base class,
 * whose Awake and OnDestroy the overrides here must call.
 */
#include "core/cameras/headset_camera.h"

#include "core/cameras/camera_blackout.h"
#include "core/platform/platform_utility.h"
#include "core/save/save_game_data.h"
#include "engine/async/waits.h"
#include "engine/math/quaternion.h"
#include "foundation/utils/headset_camera_locator.h"
#include "story/dialogue/subtitles.h"

namespace Grimhollow::Core::Cameras {
namespace {

// Looks the camera up on each call instead of storing a transform, and gives null when there is
// none.
Smeltry::Transform* CurrentCameraTransform() {
    Smeltry::Camera* camera = HeadsetCamera::CurrentCamera();
    return camera != nullptr ? camera->GetTransform() : nullptr;
}

// A plain function whose address can be handed to WaitUntil as its condition.
bool IsAvailableNow() {
    return HeadsetCamera::IsAvailable();
}

bool IsPlatformInitialized() {
    return Platform::PlatformUtility::IsInitialized();
}

}  // namespace

Dialogue::Subtitles* HeadsetCamera::Subtitles() const {
    return subtitles.Get();
}

void HeadsetCamera::SetSubtitles(Dialogue::Subtitles* value) {
    subtitles = value;
}

void HeadsetCamera::Describe(Smeltry::TypeBuilder<HeadsetCamera>& t) {
    t.Field("cameraOrigin", &HeadsetCamera::cameraOrigin);
    t.Field("cameraBlackout", &HeadsetCamera::cameraBlackout);
    t.Field("subtitles", &HeadsetCamera::subtitles);
}

void HeadsetCamera::Awake() {
    // Runs first, so if the base throws for a second camera, the locator is left alone.
    SingletonCamera::Awake();
    // The foundation's followers and the recording camera find the view through the locator.
    Utils::HeadsetCameraLocator::SetSource(&CurrentCameraTransform);
}

void HeadsetCamera::OnDestroy() {
    // Read before the base teardown, which can clear the instance; a refused duplicate must not
    // reset the locator of the live camera.
    const bool wasInstance = Instance() == this;
    SingletonCamera::OnDestroy();
    if (wasInstance) Utils::HeadsetCameraLocator::SetSource(nullptr);
}

void HeadsetCamera::Start() {
    StartAsync().Forget(this);
}

Smeltry::Task<> HeadsetCamera::StartAsync() {
    // The refresh below returns early while the platform is not initialised, so calling it without
    // this wait could do nothing.
    co_await Smeltry::WaitUntil(&IsPlatformInitialized);
    // Pointing at the interface goes through the VR input module, not through this camera.
    if (Smeltry::Camera* camera = targetCamera.Get()) camera->SetEventMask(0);
    RefreshPostProcessingSettings();
}

Smeltry::Task<> HeadsetCamera::AwaitAvailable() {
    co_await Smeltry::WaitUntil(&IsAvailableNow);
}

void HeadsetCamera::RefreshPostProcessingSettings() {
    Smeltry::Camera* camera = CurrentCamera();
    if (camera == nullptr || !Platform::PlatformUtility::IsInitialized()) return;
    // The platform test comes first, so the save data isn't read on other platforms.
    const bool enabled =
        Platform::PlatformUtility::IsPC() && Save::SaveGameData::Instance()->OptionsData().PostProcessing();
    camera->SetRenderPostProcessing(enabled);
}

void HeadsetCamera::AttachToNewParent(Smeltry::Transform* parent) {
    Smeltry::Transform* transform = GetTransform();
    // Passing false skips keeping the world pose, which the three resets below would overwrite
    // anyway.
    transform->SetParent(parent, false);
    transform->SetLocalPosition(glm::vec3(0.0f));
    transform->SetLocalRotation(Smeltry::Quaternion::identity());
    transform->SetLocalScale(glm::vec3(1.0f));
    OnReParent.Invoke();
}

void HeadsetCamera::SetCameraBlackout(Core::Cameras::CameraBlackout* value) {
    cameraBlackout = value;
}

}  // namespace Grimhollow::Core::Cameras
