/*
 * Turns a type's mangled name into readable text, or returns it unchanged when demangling fails.
 */
#include "engine/reflect/type_key.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Smeltry {

std::string DemangledName(const std::type_info& type) {
    return DemangledName(std::type_index(type));
}

std::string DemangledName(std::type_index type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, so the buffer must go to free, not delete.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace Smeltry
