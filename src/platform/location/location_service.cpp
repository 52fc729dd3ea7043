/*
 * Keeps the state that the location services share and answers the place given in the settings.
 * SettingsLocationService::Init reads the settings once into _configured, and its later answers,
 * from IsLocationServiceAllowed to Update, rest on that copy, so Init has to come first. Update
 * hands the place to SetCurrentLocation, which stores it before raising OnLocationUpdated, so a
 * handler that asks for CurrentLocation sees the new one.
 */
#include "platform/location/location_service.h"

#include "core/state/player_prefs_ex.h"
#include "engine/base/log.h"
#include "engine/host/host.h"

#include <cmath>

namespace Orvane::LocationService {

namespace {

constexpr std::string_view PERMISSION_PREFERENCE = "LocationPermissionWasRequested";

} // namespace

void BaseLocationService::Init() {
    _permissionWasRequested = PlayerPrefsEx::GetBool(PERMISSION_PREFERENCE);
}

void BaseLocationService::SetPermissionWasRequested(bool value) {
    if (value == _permissionWasRequested)
        return;
    _permissionWasRequested = value;
    PlayerPrefsEx::SetBool(PERMISSION_PREFERENCE, value);
    PlayerPrefsEx::Save();
}

void BaseLocationService::SetCurrentLocation(const std::optional<Location>& location) {
    // Two empty values compare equal, so the second test keeps a missing place from passing as an
    // unchanged one: it goes on to OnError, and the place known before stays.
    if (location == _currentLocation && location)
        return;
    if (!location) {
        OnError.Raise("Unable to detemine device location.");
        return;
    }
    _currentLocation = location;
    OnLocationUpdated.Raise(*location);
}

void SettingsLocationService::Init() {
    BaseLocationService::Init();
    _configured = Configured();
}

bool SettingsLocationService::Update() {
    if (!_configured)
        return false;
    SetCurrentLocation(_configured);
    return true;
}

std::optional<Location> SettingsLocationService::Configured() {
    const Engine::Settings& settings = Engine::Host::Current().settings;
    const bool hasLatitude = settings.Has("location.latitude");
    const bool hasLongitude = settings.Has("location.longitude");
    // Settings with neither key return quietly; a lone key, or a latitude of 91, gets the warning
    // below.
    if (!hasLatitude && !hasLongitude)
        return std::nullopt;
    const auto latitude = settings.Number("location.latitude");
    const auto longitude = settings.Number("location.longitude");
    // NaN compares as not above 90 or 180, so the range tests alone would let it through.
    if (!latitude || !longitude || !std::isfinite(*latitude) || !std::isfinite(*longitude) ||
        std::abs(*latitude) > 90 || std::abs(*longitude) > 180) {
        Engine::Log::Warning("The settings location.latitude and location.longitude need a latitude in -90..90 and a "
                             "longitude in -180..180 degrees: no location is known");
        return std::nullopt;
    }
    return Location(*latitude, *longitude, 0, Location::Type::User);
}

} // namespace Orvane::LocationService
