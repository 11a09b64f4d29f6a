// Feeds arbitrary text to the input-script reader. Scripts are files a developer or a test hands
// to the runner: a bad one must be refused with an InputScriptException naming the entry, never
// crash or throw anything else.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "engine/xr/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        (void)Smeltry::InputScript::Parse(text, "fuzz.json");
    } catch (const Smeltry::InputScriptException&) {
    } catch (...) {
        std::abort();
    }
    return 0;
}
