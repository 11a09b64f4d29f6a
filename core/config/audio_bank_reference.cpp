/*
 * Binds the content field "name" to the struct's one member through the type builder.
 */
#include "core/config/audio_bank_reference.h"

#include "engine/reflect/type_registry.h"

namespace Grimhollow::Config {

void AudioBankReference::Describe(Smeltry::TypeBuilder<AudioBankReference>& t) {
    t.Field("name", &AudioBankReference::name);
}

}  // namespace Grimhollow::Config
