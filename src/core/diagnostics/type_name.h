/// The names of types, for log lines and object names.
#pragma once

#include <string>
#include <typeinfo>

namespace Orvane {

/// "Orvane.Dispatcher".
std::string FullTypeName(const std::type_info& type);
/// "Dispatcher".
std::string ShortTypeName(const std::type_info& type);

} // namespace Orvane
