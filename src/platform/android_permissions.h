/// The runtime permissions that the app uses. It remembers nothing: callers decide when to ask. Main thread only.
#pragma once

#include "engine/base/event.h"
#include "engine/host/permissions.h"

#include <array>

namespace Orvane::AndroidPermissions {

template <std::size_t N>
using Set = std::array<std::string_view, N>;

inline constexpr Set<2> CONTACT{"android.permission.READ_CONTACTS", "android.permission.WRITE_CONTACTS"};
inline constexpr Set<1> CAMERA{"android.permission.CAMERA"};
inline constexpr Set<1> PHONE{"android.permission.READ_PHONE_STATE"};
inline constexpr Set<1> LOCATION_COARSE{"android.permission.ACCESS_COARSE_LOCATION"};
inline constexpr Set<1> LOCATION_FINE{"android.permission.ACCESS_FINE_LOCATION"};
inline constexpr Set<1> READ_STORAGE{"android.permission.READ_EXTERNAL_STORAGE"};
inline constexpr Set<1> WRITE_STORAGE{"android.permission.WRITE_EXTERNAL_STORAGE"};
inline constexpr Set<2> STORAGE{READ_STORAGE[0], WRITE_STORAGE[0]};
inline constexpr Set<1> RECORD_AUDIO{"android.permission.RECORD_AUDIO"};

/// Comes back with the answer, to tell requests apart.
enum class RequestCode {
    CONTACT = 0,
    CAMERA = 1,
    PHONE = 2,
    LOCATION_COARSE = 5,
    LOCATION_FINE = 6,
    STORAGE = 10,
    RECORD_AUDIO = 11
};
using Result = Engine::PermissionResult;

/// Whether all of them are held.
bool HasPermissions(Engine::Permissions::Names permissions);
/// The answer comes through OnPermissionResult, in a later frame.
void RequestPermissions(Engine::Permissions::Names permissions, RequestCode code);
Engine::Event<RequestCode, Result>& OnPermissionResult();

/// Makes what this file keeps for a run; the run's list calls it.
void MakeAndroidPermissionsParts();

} // namespace Orvane::AndroidPermissions
