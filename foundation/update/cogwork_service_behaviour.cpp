/*
 * Passes engine callbacks on to function slots that its creator fills after adding the component.
 * Each slot is tested before the call, because calling an empty std::function throws.
 */
#include "foundation/update/cogwork_service_behaviour.h"

#include "engine/object/exceptions.h"

namespace VORN::Utils {

void CogworkServiceBehaviour::Awake() {
    // Checked before anything is changed, so a refused second component neither replaces the first
    // nor subscribes to scene loads.
    if (instance) throw Smeltry::InvalidOperationException("There must only one service at a time");
    instance = this;
    sceneLoadedSubscriptions.Add(
        Smeltry::SceneManager::SceneLoaded().Subscribe(this, &CogworkServiceBehaviour::HandleSceneLoaded));
}

void CogworkServiceBehaviour::Update() {
    if (OnUpdate) OnUpdate();
}

void CogworkServiceBehaviour::LateUpdate() {
    if (OnLateUpdate) OnLateUpdate();
}

void CogworkServiceBehaviour::FixedUpdate() {
    if (OnFixedUpdate) OnFixedUpdate();
}

void CogworkServiceBehaviour::OnApplicationPause(bool paused) {
    if (ApplicationPause) ApplicationPause(paused);
}

void CogworkServiceBehaviour::OnApplicationFocus(bool focused) {
    if (ApplicationFocus) ApplicationFocus(focused);
}

void CogworkServiceBehaviour::OnApplicationQuit() {
    if (ApplicationQuit) ApplicationQuit();
}

void CogworkServiceBehaviour::HandleSceneLoaded(Smeltry::Scene /*scene*/, Smeltry::LoadSceneMode /*mode*/) {
    if (OnLevelLoaded) OnLevelLoaded();
}

}  // namespace VORN::Utils
