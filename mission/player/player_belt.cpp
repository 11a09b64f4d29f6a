/*
 * Keeps the belt near the player's waist and manages what hangs on it: the holster slot and one
 * magazine reloader per gun id. Awake stores the slot's authored position, which PlaceHolster
 * later combines with the saved options. Update eases the belt toward a pose worked out from the
 * rig, the head and the main hand. Reloaders are cloned from a template, kept in a map, and report
 * their visibility to a shared counter that switches the backdrop.
 */
#include "mission/player/player_belt.h"

#include "combat/guns/magazine_reloader.h"
#include "core/config/perk_type.h"
#include "core/save/loadout.h"
#include "core/save/save_game_data.h"
#include "core/vr/vr_player_rig.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/utils/math_utils.h"
#include "mission/player/gameplay_player_rig.h"
#include "mission/session/i_loadout_service.h"

namespace Grimhollow::Gameplay {
namespace {

using Smeltry::Vector3;

// Drops the height so that directions and distances are measured on the ground plane.
glm::vec3 Flat(const glm::vec3& v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

void PlayerBelt::Describe(Smeltry::TypeBuilder<PlayerBelt>& t) {
    t.Inject("loadoutService", &PlayerBelt::loadoutService);
    t.Field("gameplayPlayerRig", &PlayerBelt::gameplayPlayerRig);
    t.Field("magazineReloaderTemplate", &PlayerBelt::magazineReloaderTemplate);
    t.Field("backgroundSprite", &PlayerBelt::backgroundSprite);
    t.Field("secondaryWeaponSlot", &PlayerBelt::secondaryWeaponSlot);
    t.Field("beltRotationCurve", &PlayerBelt::beltRotationCurve);
    t.Field("headTiltHeightOffset", &PlayerBelt::headTiltHeightOffset);
    t.Field("handDistStrengthCurve", &PlayerBelt::handDistStrengthCurve);
    t.Field("handDistRange", &PlayerBelt::handDistRange);
    t.Field("beltFollowHeadStrength", &PlayerBelt::beltFollowHeadStrength);
    t.Field("beltHeightWaistProportionRange", &PlayerBelt::beltHeightWaistProportionRange);
    t.Field("beltHeightOffsetRange", &PlayerBelt::beltHeightOffsetRange);
    t.Field("beltHeightSittingModeBoost", &PlayerBelt::beltHeightSittingModeBoost);
    t.Field("secondaryWeaponHeightRange", &PlayerBelt::secondaryWeaponHeightRange);
}

void PlayerBelt::Awake() {
    if (Weapons::MagazineReloader* reloaderTemplate = magazineReloaderTemplate.Get()) {
        // The template stays inactive and serves only as the source for clones, which
        // CreateReloader activates.
        reloaderTemplate->GetTrellin()->SetActive(false);
    }
    if (Smeltry::SpriteRenderer* backdrop = backgroundSprite.Get()) backdrop->SetEnabled(false);
    if (Smeltry::Transform* slot = secondaryWeaponSlot.Get()) {
        // Must be stored before PlaceHolster first moves the slot, since every later placement
        // starts from this value.
        secondaryWeaponSlotOriginalLocalPosition = slot->LocalPosition();
    }
}

void PlayerBelt::OnEnable() {
    PlaceHolster();
}

// Perks are switched on for the reloaders in the map at the time of the call; entries whose object
// is gone are skipped.
void PlayerBelt::HandleDependencyInjectionComplete() {
    const ILoadoutService* service = loadoutService.Get();
    if (service == nullptr) return;
    const bool finalBullet = service->HasPerk(Config::PerkType::FinalBullet);
    const bool infiniteAmmo = service->HasPerk(Config::PerkType::InfiniteSecondaryAmmo);
    if (!finalBullet && !infiniteAmmo) return;
    for (auto& [gunId, entry] : magazineReloaders) {
        Weapons::MagazineReloader* reloader = entry.Get();
        if (reloader == nullptr) continue;
        if (finalBullet) reloader->EnableLastBulletPerk();
        if (infiniteAmmo) reloader->EnableInfiniteAmmoPerk();
    }
}

void PlayerBelt::SetQuickdrawMode(bool enabled) {
    isQuickdrawMode = enabled;
    PlaceHolster();
}

// Works from the authored position and not the current one, so repeated calls never add up:
// leaving quickdraw mode restores the normal place. The two belt height values are refreshed even
// when there is no slot, because FollowBody uses them.
void PlayerBelt::PlaceHolster() {
    const Save::OptionsData& options = Save::SaveGameData::Instance()->OptionsData();
    beltHeightOffsetOptionValue = options.BeltHeightOffset();
    beltHeightBoost =
        options.BodyPosition() == Save::BodyPosition::Sitting ? beltHeightSittingModeBoost : 0.0f;
    Smeltry::Transform* slot = secondaryWeaponSlot.Get();
    if (slot == nullptr) return;

    const glm::vec3& authored = secondaryWeaponSlotOriginalLocalPosition;
    float x = authored.x;
    // Quickdraw centres the holster and, further down, doubles its authored depth; the saved side
    // is then ignored.
    if (isQuickdrawMode) {
        x = 0.0f;
    } else {
        // The authored x counts as the left side. With x = -0.2, Left keeps -0.2 and Right gives
        // 0.2, while Default gives 0.2 only for a left dominant hand.
        switch (options.SecondaryWeaponSide()) {
            case Save::SecondaryWeaponSide::Left:
                break;
            case Save::SecondaryWeaponSide::Right:
                x = -authored.x;
                break;
            case Save::SecondaryWeaponSide::Default:
                // The holster hangs on the side of the hand that does not hold the primary gun.
                if (options.DominantHand() == Platform::HandType::Left) x = -authored.x;
                break;
            default:
                throw Smeltry::ArgumentOutOfRangeException("secondaryWeaponSide");
        }
    }
    // The height comes entirely from the option mapped through the range; the authored y is not
    // used.
    const float y = secondaryWeaponHeightRange.Evaluate(options.SecondaryWeaponHeightOffset());
    const float z = isQuickdrawMode ? authored.z * 2.0f : authored.z;
    slot->SetLocalPosition({x, y, z});
}

Weapons::MagazineReloader* PlayerBelt::CreateReloader(const std::string& gunName, int gunId,
                                                      const Config::MagazineConfig& magazineConfig,
                                                      Smeltry::Transform* gunTransform) {
    // One reloader per gun id. Both checks throw before anything is cloned, so a failed call
    // leaves the map as it was.
    if (magazineReloaders.count(gunId) != 0) throw Smeltry::InvalidOperationException(kReloaderExistsMessage);
    Weapons::MagazineReloader* reloaderTemplate = magazineReloaderTemplate.Get();
    if (reloaderTemplate == nullptr) {
        throw Smeltry::InvalidOperationException("The belt has no magazine reloader template");
    }
    Weapons::MagazineReloader* reloader =
        Smeltry::Instantiate(reloaderTemplate, reloaderTemplate->GetTransform()->Parent());
    // Needed because Awake switched the template off.
    reloader->GetTrellin()->SetActive(true);
    magazineReloaders[gunId] = reloader;
    reloader->Init(gunName, gunId, magazineConfig, gunTransform);
    reloader->OnVisibilityChanged.Add(this, &PlayerBelt::HandleReloaderVisibilityChanged);
    return reloader;
}

// An unknown id is ignored. Erasing the entry frees the id, so CreateReloader accepts it again.
void PlayerBelt::DestroyReloader(int gunId) {
    auto found = magazineReloaders.find(gunId);
    if (found == magazineReloaders.end()) return;
    if (Weapons::MagazineReloader* reloader = found->second.Get()) reloader->Dispose();
    magazineReloaders.erase(found);
}

// Returns null for an unknown id as well as for an entry whose reloader no longer exists.
Weapons::MagazineReloader* PlayerBelt::GetReloader(int gunId) const {
    auto found = magazineReloaders.find(gunId);
    return found != magazineReloaders.end() ? found->second.Get() : nullptr;
}

// Counts visible reloaders, so the backdrop goes only with the last one: with two showing, hiding
// one leaves 1 and the backdrop stays. This relies on each reloader reporting changes only, since
// a repeated "visible" would count twice.
void PlayerBelt::HandleReloaderVisibilityChanged(bool visible) {
    totalVisibleReloaders += visible ? 1 : -1;
    if (Smeltry::SpriteRenderer* backdrop = backgroundSprite.Get())
        backdrop->SetEnabled(totalVisibleReloaders > 0);
}

void PlayerBelt::EnableHolster() {
    if (Smeltry::Transform* slot = secondaryWeaponSlot.Get()) slot->GetTrellin()->SetActive(true);
}

void PlayerBelt::DisableHolster() {
    if (Smeltry::Transform* slot = secondaryWeaponSlot.Get()) slot->GetTrellin()->SetActive(false);
}

void PlayerBelt::Update() {
    FollowBody();
}

// Computes a target position and rotation in world space and moves part of the way there. Without
// a rig, head or main hand the belt stays where it is.
void PlayerBelt::FollowBody() {
    const GameplayPlayerRig* rig = gameplayPlayerRig.Get();
    const Core::VR::Rig::VrPlayerRig* tracked = rig != nullptr ? rig->MainRig() : nullptr;
    if (tracked == nullptr || tracked->Head() == nullptr || tracked->MainHand() == nullptr) return;
    const Smeltry::Transform* head = tracked->Head();

    const glm::vec3 standingPoint = rig->GetTransform()->Position();
    const glm::vec3 headPosition = head->Position();
    const glm::vec3 handPosition = tracked->MainHand()->Position();
    const float pitch =
        VORN::Utils::MathUtils::NormalizeAngle180(Smeltry::Quaternion::EulerAngles(head->Rotation()).x);
    const glm::vec3 rigForward = Vector3::Normalize(Flat(rig->GetTransform()->Forward()));
    const glm::vec3 headForward = Vector3::Normalize(Flat(head->Forward()));
    const glm::vec3 toHand = Flat(handPosition - headPosition);
    const float handDistance = Vector3::Magnitude(toHand);
    const glm::vec3 handDirection = Vector3::Normalize(toHand);

    const float follow = Smeltry::Mathf::Clamp01(beltFollowHeadStrength);
    // Measured from the rig's origin, so a rig standing on raised ground gives the same belt
    // proportion.
    const float headHeight = headPosition.y - standingPoint.y;
    const float proportion = beltHeightWaistProportionRange.Evaluate(headHeight) +
                             beltHeightOffsetRange.Evaluate(beltHeightOffsetOptionValue);
    // Sideways, the belt moves from the standing point toward the head: follow = 0.5 with the head
    // 0.4 away gives 0.2. Vertically, a head height of 1.6 and a proportion of 0.6 give 0.96 above
    // the standing point, before the tilt offset and the sitting boost are added.
    const glm::vec3 target{
        standingPoint.x + (headPosition.x - standingPoint.x) * follow,
        standingPoint.y + headHeight * proportion + headTiltHeightOffset.Evaluate(pitch) + beltHeightBoost,
        standingPoint.z + (headPosition.z - standingPoint.z) * follow};
    Smeltry::Transform* own = GetTransform();
    // Covers a fixed fraction of the remaining gap on each call; a fraction of 0.25 would shrink a
    // gap of 0.4 to 0.3.
    own->SetPosition(Vector3::Lerp(own->Position(), target, kFollowFraction));

    // The signed yaw of the head against the rig drives both curves below. The first turns it into
    // the belt's own turn away from the rig's forward, so the belt need not copy the head one to
    // one.
    const float headYaw = Vector3::SignedAngle(rigForward, headForward, Vector3::up());
    const glm::quat bodyRotation =
        Smeltry::Quaternion::AngleAxis(beltRotationCurve.Evaluate(headYaw), Vector3::up()) *
        Smeltry::Quaternion::LookRotation(rigForward);
    // Both factors must be above zero for the hand to pull the belt round: 0.5 from the distance
    // and 0.6 from the yaw curve give a weight of 0.3, while a weight of 0 leaves the body
    // rotation alone.
    const float handWeight =
        handDistRange.InverseLerp(handDistance) * handDistStrengthCurve.Evaluate(headYaw);
    const glm::quat targetRotation = Smeltry::Quaternion::Slerp(
        bodyRotation, Smeltry::Quaternion::LookRotation(handDirection), handWeight);
    own->SetRotation(Smeltry::Quaternion::Slerp(own->Rotation(), targetRotation, kFollowFraction));
}

}  // namespace Grimhollow::Gameplay
