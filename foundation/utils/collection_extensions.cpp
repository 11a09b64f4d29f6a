/*
 * Turns type information into readable names and builds the error thrown for a random pick from an
 * empty collection.
 */
#include "foundation/utils/collection_extensions.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

namespace VORN::Utils {

namespace detail {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so std::free must release it; on failure the
    // mangled name is returned.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace detail

void CollectionExtensions::ThrowEmpty(const std::type_info& type) {
    throw Smeltry::IndexOutOfRangeException(detail::TypeName(type) +
                                            ": Cannot get a random element from an empty collection!");
}

}  // namespace VORN::Utils
