/*
 * Holds the setters that notify listeners, the hook that applies the settings and the list of
 * described fields. A setter stores its value first and then raises its event, so a listener that
 * reads the object back sees the new state. The hook is one per process, shared by all option
 * objects, and `Init` passes it the object it was called on.
 */
#include "core/save/options_data.h"

namespace Grimhollow::Save {

namespace {
// A local static is built on first use, so it is ready even when start-up code in another source
// file asks for it. It starts empty.
OptionsData::Applier& CurrentApplier() {
    static OptionsData::Applier applier;
    return applier;
}
}  // namespace

void OptionsData::SetSkinToneIndex(int index) {
    skinToneIndex = index;
    // Sends both the index and the zombie flag, since a listener needs the pair to choose the
    // hands.
    OnSkinToneIndexChanged.Invoke(index, isZombieHandsEnabled);
}

void OptionsData::SetDominantHand(Platform::HandType hand) {
    dominantHand = hand;
    OnDominantHandChanged.Invoke(hand);
}

void OptionsData::SetZombieHandsEnabled(bool on) {
    isZombieHandsEnabled = on;
    // Shares the skin event: with index 3 stored, switching zombie hands on sends (3, true).
    OnSkinToneIndexChanged.Invoke(skinToneIndex, on);
}

void OptionsData::SetWeaponTiltMode(Save::WeaponTiltMode mode) {
    weaponTiltMode = mode;
    // Mode and angle share this event, which says only that one of them was set.
    OnWeaponTiltChanged.Invoke();
}

void OptionsData::SetWeaponTiltAngle(float angle) {
    weaponTiltAngle = angle;
    OnWeaponTiltChanged.Invoke();
}

void OptionsData::Init() {
    // Calling an empty `std::function` throws `std::bad_function_call`, hence the test first.
    if (CurrentApplier()) CurrentApplier()(*this);
}

void OptionsData::SetApplier(Applier applier) {
    // Replaces the earlier hook; passing `nullptr` leaves it empty and turns `Init` into a no-op.
    CurrentApplier() = std::move(applier);
}

void OptionsData::Describe(Smeltry::TypeBuilder<OptionsData>& t) {
    t.Field("masterVolume", &OptionsData::masterVolume);
    t.Field("musicVolume", &OptionsData::musicVolume);
    t.Field("sfxVolume", &OptionsData::sfxVolume);
    t.Field("voiceoverVolume", &OptionsData::voiceoverVolume);
    t.Field("mixMode", &OptionsData::mixMode);
    t.Field("bodyPosition", &OptionsData::bodyPosition);
    t.Field("sittingModeHeightBoostInches", &OptionsData::sittingModeHeightBoostInches);
    t.Field("skinToneIndex", &OptionsData::skinToneIndex);
    t.Field("dominantHand", &OptionsData::dominantHand);
    t.Field("isBloodEnabled", &OptionsData::isBloodEnabled);
    t.Field("isVibrationEnabled", &OptionsData::isVibrationEnabled);
    t.Field("hasUnlockedZombieHands", &OptionsData::hasUnlockedZombieHands);
    t.Field("isZombieHandsEnabled", &OptionsData::isZombieHandsEnabled);
    t.Field("areSubtitlesEnabled", &OptionsData::areSubtitlesEnabled);
    t.Field("currentTournamentEnabled", &OptionsData::currentTournamentEnabled);
    t.Field("remoteConfigTournamentCode", &OptionsData::remoteConfigTournamentCode);
    t.Field("beltHeightOffset", &OptionsData::beltHeightOffset);
    t.Field("secondaryWeaponSide", &OptionsData::secondaryWeaponSide);
    t.Field("secondaryWeaponHeightOffset", &OptionsData::secondaryWeaponHeightOffset);
    t.Field("weaponTiltMode", &OptionsData::weaponTiltMode);
    t.Field("weaponTiltAngle", &OptionsData::weaponTiltAngle);
    t.Field("presetGraphicsLevel", &OptionsData::presetGraphicsLevel);
    t.Field("renderScalePercentage", &OptionsData::renderScalePercentage);
    t.Field("msaa", &OptionsData::msaa);
    t.Field("shadowQuality", &OptionsData::shadowQuality);
    t.Field("postProcessing", &OptionsData::postProcessing);
    t.Field("ssao", &OptionsData::ssao);
    t.Field("anisotropicFiltering", &OptionsData::anisotropicFiltering);
    t.Field("hasBeenCalibrated", &OptionsData::hasBeenCalibrated);
}

}  // namespace Grimhollow::Save
