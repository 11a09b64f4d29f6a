/*
 * Stores the player's audio, comfort, control and graphics settings with their defaults. Most
 * setters only store the value: nothing reaches the sound or the renderer until `Init` hands the
 * object to the installed applier. Skin tone, zombie hands, dominant hand and weapon tilt also
 * raise events, so listeners can follow them at once. Values are stored as given, with no range
 * check, so callers must pass sensible ones.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/config/external_types.h"
#include "engine/event/event.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Save {

// The numbers are written out here and below so that reordering the names doesn't change what a
// stored number means.
enum class MixMode : std::int32_t { Speakers = 0, Headphones = 1 };
enum class BodyPosition : std::int32_t { Sitting = 0, Standing = 1 };
enum class SecondaryWeaponSide : std::int32_t { Default = 0, Left = 1, Right = 2 };
enum class WeaponTiltMode : std::int32_t { Default = 0, Relative = 1, Absolute = 2 };
// Potato to Ultra run from -1 to 3 and can be compared as a ladder. Custom is outside it: 256 is
// greater than Ultra by number, but it is not a higher quality, so handle it before comparing.
enum class PresetGraphicsLevel : std::int32_t {
    Potato = -1,
    Low = 0,
    Medium = 1,
    High = 2,
    Ultra = 3,
    Custom = 256
};
enum class ShadowQuality : std::int32_t { Disabled = 0, Low = 1, Medium = 2, High = 3, Ultra = 4 };
enum class AnisotropicFiltering : std::int32_t { Disable = 0, Enable = 1, ForceEnable = 2 };

// The player's settings: the game's only preferences store.
class OptionsData {
  public:
    static constexpr const char* GRAPHICS_SAFE_MODE_ARG = "-graphics-safe-mode";
    // The hands are given as the platform layer numbers them.
    static constexpr Platform::HandType kRightHand = static_cast<Platform::HandType>(1);

    float MasterVolume() const { return masterVolume; }
    void SetMasterVolume(float v) { masterVolume = v; }
    float MusicVolume() const { return musicVolume; }
    void SetMusicVolume(float v) { musicVolume = v; }
    float SfxVolume() const { return sfxVolume; }
    void SetSfxVolume(float v) { sfxVolume = v; }
    float VoiceoverVolume() const { return voiceoverVolume; }
    void SetVoiceoverVolume(float v) { voiceoverVolume = v; }
    Save::MixMode MixMode() const { return mixMode; }
    void SetMixMode(Save::MixMode v) { mixMode = v; }
    Save::BodyPosition BodyPosition() const { return bodyPosition; }
    void SetBodyPosition(Save::BodyPosition v) { bodyPosition = v; }
    float SittingModeHeightBoostInches() const { return sittingModeHeightBoostInches; }
    void SetSittingModeHeightBoostInches(float v) { sittingModeHeightBoostInches = v; }
    // An inch is 0.0254 metres, so the default boost of 14 inches gives 0.3556.
    float SittingModeHeightBoostMeters() const { return sittingModeHeightBoostInches * 0.0254f; }
    int SkinToneIndex() const { return skinToneIndex; }
    // Raises `OnSkinToneIndexChanged` even when the index is the same as before.
    void SetSkinToneIndex(int index);
    Platform::HandType DominantHand() const { return dominantHand; }
    void SetDominantHand(Platform::HandType hand);
    bool IsBloodEnabled() const { return isBloodEnabled; }
    void SetBloodEnabled(bool v) { isBloodEnabled = v; }
    bool IsVibrationEnabled() const { return isVibrationEnabled; }
    void SetVibrationEnabled(bool v) { isVibrationEnabled = v; }
    bool HasUnlockedZombieHands() const { return hasUnlockedZombieHands; }
    // Unlocking doesn't switch the zombie hands on; that is a separate flag with its own setter.
    // There is no way back to locked in this class.
    void UnlockZombieHands() { hasUnlockedZombieHands = true; }
    bool IsZombieHandsEnabled() const { return isZombieHandsEnabled; }
    // Raises the skin tone event with the stored index, as there is no event of its own for this
    // flag.
    void SetZombieHandsEnabled(bool on);
    bool AreSubtitlesEnabled() const { return areSubtitlesEnabled; }
    void SetSubtitlesEnabled(bool v) { areSubtitlesEnabled = v; }
    bool CurrentTournamentEnabled() const { return currentTournamentEnabled; }
    void SetCurrentTournamentEnabled(bool v) { currentTournamentEnabled = v; }
    const std::string& RemoteConfigTournamentCode() const { return remoteConfigTournamentCode; }
    // Taken by value and moved in, so a caller that passes a temporary pays for no extra copy.
    void SetRemoteConfigTournamentCode(std::string code) { remoteConfigTournamentCode = std::move(code); }
    float BeltHeightOffset() const { return beltHeightOffset; }
    void SetBeltHeightOffset(float v) { beltHeightOffset = v; }
    Save::SecondaryWeaponSide SecondaryWeaponSide() const { return secondaryWeaponSide; }
    void SetSecondaryWeaponSide(Save::SecondaryWeaponSide v) { secondaryWeaponSide = v; }
    float SecondaryWeaponHeightOffset() const { return secondaryWeaponHeightOffset; }
    void SetSecondaryWeaponHeightOffset(float v) { secondaryWeaponHeightOffset = v; }
    Save::WeaponTiltMode WeaponTiltMode() const { return weaponTiltMode; }
    void SetWeaponTiltMode(Save::WeaponTiltMode mode);
    float WeaponTiltAngle() const { return weaponTiltAngle; }
    void SetWeaponTiltAngle(float angle);
    Save::PresetGraphicsLevel PresetGraphicsLevel() const { return presetGraphicsLevel; }
    // Stores the level alone. The render scale, MSAA, shadow and other graphics values below keep
    // what they had, so whoever picks a preset must set them too.
    void SetPresetGraphicsLevel(Save::PresetGraphicsLevel v) { presetGraphicsLevel = v; }
    int RenderScalePercentage() const { return renderScalePercentage; }
    void SetRenderScalePercentage(int v) { renderScalePercentage = v; }
    int Msaa() const { return msaa; }
    void SetMsaa(int v) { msaa = v; }
    Save::ShadowQuality ShadowQuality() const { return shadowQuality; }
    void SetShadowQuality(Save::ShadowQuality v) { shadowQuality = v; }
    bool PostProcessing() const { return postProcessing; }
    void SetPostProcessing(bool v) { postProcessing = v; }
    bool Ssao() const { return ssao; }
    void SetSsao(bool v) { ssao = v; }
    Save::AnisotropicFiltering AnisotropicFiltering() const { return anisotropicFiltering; }
    void SetAnisotropicFiltering(Save::AnisotropicFiltering v) { anisotropicFiltering = v; }
    bool HasBeenCalibrated() const { return hasBeenCalibrated; }
    void SetHasBeenCalibrated(bool v) { hasBeenCalibrated = v; }

    // Pushes the stored settings into the audio mix and the renderer through the installed hook.
    // Start-up installs it once the sound engine runs; before that there is nothing to push to.
    void Init();
    using Applier = std::function<void(OptionsData&)>;
    // Static, so one hook serves whichever object `Init` is called on. The hook outlives the call
    // that installs it, so anything it captures by reference must live until it is replaced.
    static void SetApplier(Applier applier);

    // Arguments are the skin tone index and whether zombie hands are enabled, in that order. Both
    // setters raise it with the full pair.
    Smeltry::Event<int, bool> OnSkinToneIndexChanged;
    Smeltry::Event<Platform::HandType> OnDominantHandChanged;
    // Raised for a new mode as well as a new angle; listeners read both values from the object.
    Smeltry::Event<> OnWeaponTiltChanged;

    static void Describe(Smeltry::TypeBuilder<OptionsData>& t);

  private:
    // The volumes start at 1; the setters don't clamp them.
    float masterVolume = 1.0f;
    float musicVolume = 1.0f;
    float sfxVolume = 1.0f;
    float voiceoverVolume = 1.0f;
    Save::MixMode mixMode = Save::MixMode::Speakers;
    Save::BodyPosition bodyPosition = Save::BodyPosition::Standing;
    // Kept in inches; `SittingModeHeightBoostMeters` converts on each call, so there is no second
    // value to keep in step.
    float sittingModeHeightBoostInches = 14.0f;
    int skinToneIndex = 0;
    // The right hand, numbered 1 as the platform layer has it, and not the zero value a plain `{}`
    // would give.
    Platform::HandType dominantHand = kRightHand;
    bool isBloodEnabled = true;
    bool isVibrationEnabled = true;
    bool hasUnlockedZombieHands = false;
    bool isZombieHandsEnabled = false;
    bool areSubtitlesEnabled = true;
    bool currentTournamentEnabled = false;
    std::string remoteConfigTournamentCode;
    float beltHeightOffset = 0.0f;
    Save::SecondaryWeaponSide secondaryWeaponSide = Save::SecondaryWeaponSide::Default;
    float secondaryWeaponHeightOffset = 0.0f;
    Save::WeaponTiltMode weaponTiltMode = Save::WeaponTiltMode::Default;
    float weaponTiltAngle = 0.0f;
    // The graphics defaults from here to the anisotropic filtering belong together: a test pins
    // the level along with the scale, MSAA, shadow and filtering values, so change them as a set.
    Save::PresetGraphicsLevel presetGraphicsLevel = Save::PresetGraphicsLevel::High;
    // A percentage as a whole number, so 120 means 1.2 times the base scale.
    int renderScalePercentage = 120;
    int msaa = 2;
    Save::ShadowQuality shadowQuality = Save::ShadowQuality::High;
    bool postProcessing = true;
    bool ssao = true;
    Save::AnisotropicFiltering anisotropicFiltering = Save::AnisotropicFiltering::ForceEnable;
    bool hasBeenCalibrated = false;
};

}  // namespace Grimhollow::Save
