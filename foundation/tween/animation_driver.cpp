/*
 * Connects tweens to the frame loop: a driver subscribes its `Tick` to the hub when constructed,
 * and each tick passes the time from its own `DeltaTime` to the functions registered through
 * `Add`. The subclasses differ only in where that time comes from.
 */
#include "foundation/tween/animation_driver.h"

#include "engine/app/application.h"
#include "engine/object/exceptions.h"
#include "engine/object/time.h"
#include "foundation/update/cogwork_service.h"

namespace VORN::Tween {

BaseAnimationDriver::BaseAnimationDriver()
    : tickSubscription(Utils::CogworkService::Hub().OnUpdate.Add(this, &BaseAnimationDriver::Tick)) {}

BaseAnimationDriver::~BaseAnimationDriver() = default;

void BaseAnimationDriver::Add(const UpdateFunction& updateFunction) {
    // The hub's forwarder goes away with the engine; make sure one exists while tweens run.
    if (Smeltry::Application::IsInitialized()) Utils::CogworkService::Instance();
    updateList.Add(updateFunction);
}

void BaseAnimationDriver::Remove(const UpdateFunction& updateFunction) {
    updateList.Remove(updateFunction);
}

void BaseAnimationDriver::Tick() {
    updateList.Update(DeltaTime());
}

const std::shared_ptr<UnscaledAnimationDriver>& UnscaledAnimationDriver::Instance() {
    // Created on the first call and shared from then on. The constructor is private, so
    // `std::make_shared` could not reach it.
    static const std::shared_ptr<UnscaledAnimationDriver> instance(new UnscaledAnimationDriver());
    return instance;
}

float UnscaledAnimationDriver::DeltaTime() const {
    return Smeltry::Time::unscaledDeltaTime();
}

const std::shared_ptr<ScaledAnimationDriver>& ScaledAnimationDriver::Instance() {
    static const std::shared_ptr<ScaledAnimationDriver> instance(new ScaledAnimationDriver());
    return instance;
}

float ScaledAnimationDriver::DeltaTime() const {
    return Smeltry::Time::deltaTime();
}

ClockAnimationDriver::ClockAnimationDriver(std::function<float()> deltaTime) : clock(std::move(deltaTime)) {
    // Checked here because `DeltaTime` calls the clock unconditionally, and calling an empty
    // `std::function` throws, which would otherwise happen in the middle of a frame.
    if (!clock) throw Smeltry::ArgumentNullException("deltaTime");
}

float ClockAnimationDriver::DeltaTime() const {
    return clock();
}

}  // namespace VORN::Tween
