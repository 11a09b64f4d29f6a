#include "foundation/update/cogwork_service.h"

#include "engine/app/application.h"
#include "engine/scene/trellin.h"

namespace VORN::Utils {

CogworkService& CogworkService::Hub() {
    static CogworkService service;
    return service;
}

CogworkService& CogworkService::Instance() {
    CogworkService& service = Hub();
    if (!service.serviceInstance) service.CreateForwarder();
    return service;
}

void CogworkService::CreateForwarder() {
    Smeltry::Trellin* host = Smeltry::Trellin::Create("CogworkService");
    if (Smeltry::Application::isPlaying()) Smeltry::Object::DontDestroyOnLoad(host);
    CogworkServiceBehaviour* behaviour = host->AddComponent<CogworkServiceBehaviour>();
    serviceInstance = behaviour;
    behaviour->OnUpdate = [this] { OnUpdate.Invoke(); };
    behaviour->OnLateUpdate = [this] { OnLateUpdate.Invoke(); };
    behaviour->OnFixedUpdate = [this] { OnFixedUpdate.Invoke(); };
    behaviour->ApplicationPause = [this](bool paused) { ApplicationPause.Invoke(paused); };
    behaviour->ApplicationQuit = [this] { ApplicationQuit.Invoke(); };
    behaviour->ApplicationFocus = [this](bool focused) { ApplicationFocus.Invoke(focused); };
    behaviour->OnLevelLoaded = [this] { OnLevelLoaded.Invoke(); };
}

}  // namespace VORN::Utils
