/*
 * Demangles C++ type names and writes them with dots.
 */
#include "core/diagnostics/type_name.h"

#include "engine/base/strings.h"

#include <cxxabi.h>
#include <memory>

namespace Orvane {

std::string FullTypeName(const std::type_info& type) {
    // The demangler allocates with malloc, hence std::free; on failure it returns null and the raw
    // name is used.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    return Engine::Strings::ReplaceAll(name ? name.get() : type.name(), "::", ".");
}

std::string ShortTypeName(const std::type_info& type) {
    const std::string name = FullTypeName(type);
    // Without a dot, npos + 1 wraps to 0 and keeps the whole name.
    return name.substr(name.rfind('.') + 1);
}

} // namespace Orvane
