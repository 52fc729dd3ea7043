/// The contract of a location service, the base that keeps its state and events, the service that never knows a
/// place, and the desktop's, which answers the place set in the settings. Main thread only.
#pragma once

#include "engine/base/event.h"
#include "platform/location/location.h"

#include <optional>

namespace Orvane::LocationService {

class ILocationService {
public:
    virtual ~ILocationService() = default;

    Engine::Event<> OnStarted;
    Engine::Event<> OnStopped;
    Engine::Event<std::string> OnError;
    Engine::Event<Location> OnLocationUpdated;

    virtual bool PermissionWasRequested() const = 0;
    virtual bool IsLocationServiceAllowed() const = 0;
    virtual bool IsLocationServiceEnabledByUser() const = 0;
    /// None until a place is known.
    virtual const std::optional<Location>& CurrentLocation() const = 0;
    virtual void Init() = 0;
    virtual void RequestPermission() = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    /// Answers true when nothing more needs to be done to get the place.
    virtual bool RequestLocation(bool userRequest) = 0;
    /// Answers true once the service has what it was started for.
    virtual bool Update() = 0;
};

class BaseLocationService : public ILocationService {
public:
    /// Seconds that a started service may take to answer.
    static constexpr float TIME_OUT = 60;

    /// Reads whether permission was asked for before. A desktop has no compass to switch on.
    void Init() override;
    bool PermissionWasRequested() const override { return _permissionWasRequested; }
    /// Stores a change in the preferences at once.
    void SetPermissionWasRequested(bool value);
    const std::optional<Location>& CurrentLocation() const override { return _currentLocation; }
    /// An equal place does nothing; none is reported as an error.
    void SetCurrentLocation(const std::optional<Location>& location);
    void RequestPermission() override { SetPermissionWasRequested(true); }
    void Start() override { OnStarted.Raise(); }
    void Stop() override { OnStopped.Raise(); }
    void Error(const std::string& message) { OnError.Raise(message); }

private:
    bool _permissionWasRequested = false;
    std::optional<Location> _currentLocation;
};

/// Knows no place, and asks for none.
class EmptyLocationService final : public BaseLocationService {
public:
    bool IsLocationServiceAllowed() const override { return false; }
    bool IsLocationServiceEnabledByUser() const override { return false; }
    void Init() override {}
    bool RequestLocation(bool) override { return true; }
    bool Update() override { return true; }
};

/// The place in the settings `location.latitude` and `location.longitude` (degrees, north and east positive), read
/// when the service starts. Without both, or with one out of range (which is logged), it is the empty service. Nothing
/// is asked of the network.
class SettingsLocationService final : public BaseLocationService {
public:
    bool IsLocationServiceAllowed() const override { return _configured.has_value(); }
    bool IsLocationServiceEnabledByUser() const override { return _configured.has_value(); }
    void Init() override;
    bool RequestLocation(bool) override { return !_configured; }
    /// Reports the configured place.
    bool Update() override;

    /// Null when the settings name no valid place.
    static std::optional<Location> Configured();

private:
    std::optional<Location> _configured;
};

} // namespace Orvane::LocationService
