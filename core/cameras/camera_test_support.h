#pragma once

#include "core/cameras/camera_blackout.h"
#include "core/cameras/dummy_camera.h"
#include "core/cameras/headset_camera.h"
#include "core/platform/platform_utility.h"
#include "core/save/save_game_data.h"
#include "engine/async/shared_task.h"
#include "engine/object/ref.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/utils/headset_camera_locator.h"

namespace Grimhollow::Core::Cameras::Testing {

// Frames of 1/8 s keep tween and fusion times exact. The platform layer and the save start over
// with every run; the camera's own static reads null once the engine restarts.
class CameraFixture : public Smeltry::Testing::EngineFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s;
        s.frameDelta = 0.125f;
        return s;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        Platform::PlatformUtility::Reset();
        Save::SaveGameData::ResetInstance();
        runner = Smeltry::Trellin::Create("Runner");
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Platform::PlatformUtility::Reset();
        Save::SaveGameData::ResetInstance();
        Utils::HeadsetCameraLocator::SetSource(nullptr);
    }

    // A headset camera as the core scene holds it: the camera beside it, the blackout quad on a child.
    static HeadsetCamera* MakeHeadset(const char* name = "HeadsetCamera") {
        Smeltry::Trellin* object = Smeltry::Trellin::Create(name);
        object->SetActive(false);
        auto* camera = object->AddComponent<Smeltry::Camera>();
        auto* headset = object->AddComponent<HeadsetCamera>();
        headset->SetTargetCamera(camera);
        Smeltry::Trellin* quad = Smeltry::Trellin::Create("Blackout", object->GetTransform());
        auto* renderer = quad->AddComponent<Smeltry::Renderer>();
        auto* blackout = object->AddComponent<CameraBlackout>();
        blackout->SetMeshRenderer(renderer);
        headset->SetCameraBlackout(blackout);
        object->SetActive(true);
        return headset;
    }

    // A placeholder whose camera has its own clip planes and culled layers.
    static DummyCamera* MakeDummy(const char* name, const glm::vec3& position, const glm::quat& rotation) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create(name);
        object->SetActive(false);
        object->GetTransform()->SetPositionAndRotation(position, rotation);
        auto* camera = object->AddComponent<Smeltry::Camera>();
        camera->SetNearClipPlane(0.05f);
        camera->SetFarClipPlane(500.0f);
        camera->SetCullingMask(0x21);
        auto* dummy = object->AddComponent<DummyCamera>();
        dummy->SetCamera(camera);
        object->SetActive(true);
        return dummy;
    }

    template <class T>
    Smeltry::SharedTask<T> Run(Smeltry::Task<T> task) {
        return std::move(task).Start(runner.Get());
    }

    Smeltry::Ref<Smeltry::Trellin> runner;
};

}  // namespace Grimhollow::Core::Cameras::Testing
