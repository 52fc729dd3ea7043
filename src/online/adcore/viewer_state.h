/// The anonymous id that the house-advert service knows this installation by: a random GUID, made once and kept in
/// the preferences. A stored id that is not a GUID is replaced, since it goes into a request header as it stands.
#pragma once

#include <string>

namespace Orvane::Service::Core::ViewerState {

// NOLINTNEXTLINE(readability-identifier-naming): the service client's own name for the key
inline constexpr std::string_view IdKey = "ViewerState.Id";

std::string Id();
/// 32 lowercase hexadecimal digits in groups of 8, 4, 4, 4 and 12, joined by hyphens.
bool IsGuid(std::string_view text);
/// For tests: forgets the id of this run, so that the next Id reads the preferences again.
void Forget();

} // namespace Orvane::Service::Core::ViewerState
