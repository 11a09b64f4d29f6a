/*
 * Carries a thrown object from a zombie's hand to the player and reports how it ended. Init
 * activates it and listens for the player moving, a socket holds it, Launch fixes the path and
 * Update flies it. Arrival, a bullet, an explosion or removal from the socket sets isDone, breaks
 * it into its pieces and reports a result through Complete. Once the player leaves or is
 * repositioned, the object and its pieces are destroyed.
 */
#include "combat/enemies/special/zombie_projectile.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "combat/damage/explosion_impact_info.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/weapons/bullet.h"
#include "engine/audio/audio_engine.h"
#include "engine/math/quaternion.h"
#include "engine/object/time.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/utils/headset_camera_locator.h"
#include "mission/navigation/player_movement_service.h"
#include "scoring/coolshots/cool_shot_service.h"

namespace Grimhollow::Gameplay::Enemies {

namespace {
glm::vec3 Direction(const glm::vec3& v) {
    const float length = glm::length(v);
    // A zero vector has no direction and stays zero, instead of becoming NaN by dividing by its
    // length.
    return length > 0.0f ? v / length : glm::vec3(0.0f);
}
}  // namespace

void ZombieProjectile::Describe(Smeltry::TypeBuilder<ZombieProjectile>& t) {
    t.Inject("coolShotService", &ZombieProjectile::coolShotService);
    t.Inject("playerMovementService", &ZombieProjectile::playerMovementService);
    t.Field("throwingHand", &ZombieProjectile::throwingHand);
    t.Field("delay", &ZombieProjectile::delay);
    t.Field("parabolicHeight", &ZombieProjectile::parabolicHeight);
    t.Field("flightSpeed", &ZombieProjectile::flightSpeed);
    t.Field("rotationSpeed", &ZombieProjectile::rotationSpeed);
    t.Field("cssDangerPercentage", &ZombieProjectile::cssDangerPercentage);
    t.Field("beforeHitCollider", &ZombieProjectile::beforeHitCollider);
    t.Field("beforeHitObjectRenderer", &ZombieProjectile::beforeHitObjectRenderer);
    t.Field("rigidbodyParts", &ZombieProjectile::rigidbodyParts);
    t.Field("materialSwitch", &ZombieProjectile::materialSwitch);
    t.Field("bodyPartThrowingPoints", &ZombieProjectile::bodyPartThrowingPoints);
}

void ZombieProjectile::Init() {
    GetTrellin()->SetActive(true);
    PlayerMovementService* movement = playerMovementService.Get();
    // Subscriptions already held are kept, so a second Init does not make one move of the player
    // count twice.
    if (movement == nullptr || !playerSubscriptions.Empty()) return;
    playerSubscriptions.Add(movement->OnLeft.Subscribe(this, &ZombieProjectile::HandlePlayerMoved));
    playerSubscriptions.Add(movement->OnRepositioned.Subscribe(this, &ZombieProjectile::HandlePlayerMoved));
}

void ZombieProjectile::AttachToSocket(ZombieSocket* socket) {
    if (socket != nullptr) GetTransform()->SetParent(socket->GetTransform(), false);
}

void ZombieProjectile::HandleThrowingHandChanged(Damage::BodyPartType bodyPart) {
    throwingHand = bodyPart;
    ZombieRig* rig = GetComponentInParent<ZombieRig>(true);
    ZombieSockets* sockets = rig != nullptr ? rig->GetComponentInChildren<ZombieSockets>(true) : nullptr;
    ZombieSocket* socket = sockets != nullptr ? sockets->GetSocket(bodyPart) : nullptr;
    // Without a matching socket the new hand is remembered, but the object stays where it hangs.
    if (socket == nullptr) return;
    GetTransform()->SetParent(socket->GetTransform(), false);
    GetTransform()->SetLocalPosition(glm::vec3(0.0f));
    GetTransform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void ZombieProjectile::Launch() {
    if (isFlying || isDone) return;
    isFlying = true;
    isDone = false;
    GetTransform()->SetParent(nullptr, true);
    startingPosition = previousPosition = GetTransform()->Position();
    const Smeltry::Transform* camera = Utils::HeadsetCameraLocator::CurrentCameraTransform();
    // The target is fixed at launch and does not follow the player's head. Without a camera it is
    // the starting point, which gives a flight of no time.
    targetPosition = camera != nullptr ? camera->Position() : startingPosition;
    rotationAxis = GetTransform()->Right();
    flightTime = flightSpeed > 0.0f ? glm::distance(startingPosition, targetPosition) / flightSpeed : 0.0f;
    elapsedTime = 0.0f;
    cssDangerComplete = false;
    // Thrown from where it is to be: it has arrived, rather than dividing by a flight of no time.
    if (!(flightTime > 0.0f)) {
        isFlying = false;
        isDone = true;
        Break(glm::vec3(0.0f));
        Complete(ProjectileResult::HitTarget);
    }
}

void ZombieProjectile::Update() {
    if (!isFlying) return;
    const float delta = Smeltry::Time::deltaTime();
    elapsedTime += delta;
    // The share of the flight time that has passed: 0.5 s into a flight of 2 s gives 0.25.
    const float t = elapsedTime / flightTime;
    Smeltry::Transform* transform = GetTransform();
    if (t >= 1.0f) {
        isFlying = false;
        isDone = true;
        // Points from the last position back to the one before, so the pieces are pushed back the
        // way the object came. If the first update already arrives, both positions are equal and
        // the impulse is zero.
        const glm::vec3 impulse = Direction(previousPosition - transform->Position()) * flightSpeed;
        Break(impulse);
        Complete(ProjectileResult::HitTarget);
    } else {
        previousPosition = transform->Position();
        // Runs from -1 to 1 over the flight, so the lift is zero at both ends and greatest
        // halfway. With a parabolicHeight of 2, t = 0.25 gives arc = -0.5 and a lift of 2 * 0.75 =
        // 1.5.
        const float arc = 2.0f * t - 1.0f;
        const glm::vec3 position = startingPosition +
                                   (targetPosition - startingPosition) * std::clamp(t, 0.0f, 1.0f) +
                                   glm::vec3(0.0f, parabolicHeight * (1.0f - arc * arc), 0.0f);
        transform->SetPosition(position);
        transform->SetRotation(Smeltry::Quaternion::AngleAxis(rotationSpeed * delta, rotationAxis) *
                               transform->Rotation());
    }
    // Compared with t, so 0.5 means half of the flight time. The check also runs on the arriving
    // frame, so a long frame that jumps past the threshold still notifies, and the flag keeps it
    // to once a flight.
    if (!cssDangerComplete && t >= cssDangerPercentage) {
        cssDangerComplete = true;
        if (CoolShots::CoolShotService* coolShots = coolShotService.Get())
            coolShots->NotifyProjectileDanger(transform->Position());
    }
}

void ZombieProjectile::Break(const glm::vec3& force) {
    if (Smeltry::Collider* collider = beforeHitCollider.Get()) collider->SetEnabled(false);
    if (Smeltry::Renderer* renderer = beforeHitObjectRenderer.Get()) renderer->GetTrellin()->SetActive(false);
    const glm::vec3 position = GetTransform()->Position();
    for (const Smeltry::Ref<Smeltry::Rigidbody>& entry : rigidbodyParts) {
        Smeltry::Rigidbody* piece = entry.Get();
        if (piece == nullptr) continue;
        piece->GetTrellin()->SetActive(true);
        piece->GetTransform()->SetParent(nullptr, true);
        piece->AddForceAtPosition(force, position, Smeltry::ForceMode::Impulse);
        piece->AddTorque(force, Smeltry::ForceMode::Impulse);
    }
}

void ZombieProjectile::Complete(ProjectileResult result) {
    OnProjectileCompleted.Invoke(result);
}

void ZombieProjectile::RemoveFromSocket(const glm::vec3& direction) {
    // A socket keeps its last item after the throw.
    if (isDone) return;
    isDone = true;
    GetTransform()->SetParent(nullptr, true);
    Break(direction);
    Complete(ProjectileResult::DestroyedBeforeLaunch);
}

void ZombieProjectile::HandleBulletHit(Weapons::Bullet* bullet, const Smeltry::RaycastHit& hit) {
    // The pellets of one shell are one hit.
    if (bullet != nullptr && !bulletHits.Pass(bullet->DetonationID())) return;
    // Comes before the isDone check, so a shot at an already broken object still sets the material
    // and posts the sound.
    materialSwitch.SetValue(GetTrellin());
    Smeltry::AudioEngine::PostEvent(BULLET_IMPACT_SOUND, GetTrellin());
    if (isDone) return;
    // Set before Complete, so a listener that causes another hit or explosion gets no second
    // result.
    isDone = true;
    // Kept before isFlying is cleared, since it decides between an interception and a destruction
    // before launch.
    const bool wasFlying = isFlying;
    isFlying = false;
    Break(-hit.normal * (bullet != nullptr ? bullet->ImpactForce() : 0.0f));
    Complete(wasFlying ? ProjectileResult::FlightIntercepted : ProjectileResult::DestroyedBeforeLaunch);
}

void ZombieProjectile::ReceiveExplosion(Damage::ExplosionImpactInfo info) {
    if (isDone) return;
    isDone = true;
    const bool wasFlying = isFlying;
    isFlying = false;
    // The pieces fly away from the blast's centre.
    Break(Direction(GetTransform()->Position() - info.ExplosionPosition) * info.Force);
    Complete(wasFlying ? ProjectileResult::FlightIntercepted : ProjectileResult::DestroyedBeforeLaunch);
}

void ZombieProjectile::HandlePlayerMoved() {
    // An inactive or disabled projectile ignores the move and keeps its subscriptions.
    if (!IsActiveAndEnabled()) return;
    playerSubscriptions.Clear();
    // A projectile that has already ended gave its result then, so only the cleanup is left; one
    // still held or flying reports a miss.
    const bool reported = isDone;
    isFlying = false;
    isDone = true;
    if (!reported) Complete(ProjectileResult::MissedTarget);
    GetTrellin()->SetActive(false);
    // Break takes the pieces off their parent, so they are destroyed one by one as well as the
    // object itself.
    for (const Smeltry::Ref<Smeltry::Rigidbody>& entry : rigidbodyParts) {
        if (Smeltry::Rigidbody* piece = entry.Get()) Smeltry::Object::Destroy(piece->GetTrellin());
    }
    Smeltry::Object::Destroy(GetTrellin());
}

}  // namespace Grimhollow::Gameplay::Enemies
