/*
 * Relays the calls of one forwarding component to process-wide events and ticks the joined timers
 * after the update listeners. Each timer remembers its slot, so leaving is a single null write,
 * and the gaps are closed later, when no update is walking the list.
 */
#include "foundation/update/cogwork_service.h"

#include <algorithm>

#include "engine/app/application.h"
#include "engine/scene/trellin.h"
#include "foundation/update/timer.h"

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
    behaviour->OnUpdate = [this] { RunUpdate(); };
    behaviour->OnLateUpdate = [this] { OnLateUpdate.Invoke(); };
    behaviour->OnFixedUpdate = [this] { OnFixedUpdate.Invoke(); };
    behaviour->ApplicationPause = [this](bool paused) { ApplicationPause.Invoke(paused); };
    behaviour->ApplicationQuit = [this] { ApplicationQuit.Invoke(); };
    behaviour->ApplicationFocus = [this](bool focused) { ApplicationFocus.Invoke(focused); };
    behaviour->OnLevelLoaded = [this] { OnLevelLoaded.Invoke(); };
}

void CogworkService::RunUpdate() {
    struct Walk {
        CogworkService& hub;
        // Runs on an exception too, so the depth comes back down. In a nested update only the
        // outermost walk compacts.
        ~Walk() {
            if (--hub.updateDepth == 0 && hub.vacatedSlots != 0) hub.CompactTimers();
        }
    };
    ++updateDepth;
    const Walk walk{*this};
    // Timers that join from here on, by a listener or by another timer, wait for the next frame.
    const std::size_t due = timers.size();
    OnUpdate.Invoke();
    // Slots are read by index because a timer that joins during the walk may make the vector
    // reallocate.
    for (std::size_t i = 0; i < due; ++i) {
        if (Timer* timer = timers[i]) timer->OnUpdateHandler();
    }
}

void CogworkService::JoinTimer(Timer& timer) {
    // Reuses gaps before growing: with capacity 4, four slots and one gap, compaction leaves three
    // and the new timer takes slot 3.
    if (updateDepth == 0 && vacatedSlots != 0 && timers.size() == timers.capacity()) CompactTimers();
    timer.hubSlot = timers.size();
    timers.push_back(&timer);
}

void CogworkService::LeaveTimer(Timer& timer) {
    timers[timer.hubSlot] = nullptr;
    ++vacatedSlots;
}

void CogworkService::CompactTimers() {
    const auto kept = std::remove(timers.begin(), timers.end(), nullptr);
    timers.erase(kept, timers.end());
    // The order is kept but positions shift: in {A, null, B}, B moves from slot 2 to 1 and must
    // learn that before it leaves.
    for (std::size_t i = 0; i < timers.size(); ++i) timers[i]->hubSlot = i;
    vacatedSlots = 0;
}

}  // namespace VORN::Utils
