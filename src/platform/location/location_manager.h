/// Starts and watches the location service, with a time-out. Nothing in the app makes it yet; made, it stays idle
/// until something asks for the place. Main thread only.
#pragma once

#include "core/lifecycle/singleton.h"
#include "platform/location/location_service.h"

#include <memory>

namespace Orvane::LocationService {

class LocationManager final : public Singleton<LocationManager> {
public:
    /// Time-outs in a row after which the manager stops trying until the next request.
    static constexpr int MAX_TIME_OUTS = 3;

    LocationManager();
    /// For tests: a service of their own.
    explicit LocationManager(std::unique_ptr<ILocationService> service);
    ~LocationManager() override;

    Engine::Event<> OnStarted;
    Engine::Event<> OnStopped;
    Engine::Event<std::string> OnError;
    Engine::Event<Location> OnLocationUpdated;

    bool PermissionWasRequested() const { return _service->PermissionWasRequested(); }
    bool IsLocationServiceAllowed() const { return _service->IsLocationServiceAllowed(); }
    const std::optional<Location>& CurrentLocation() const { return _service->CurrentLocation(); }
    bool IsUpdating() const { return _isUpdating; }

    /// Starts the service in the next frame, unless it needs the user first.
    void RequestLocation(bool userRequest);

private:
    void OnCreate() override;
    void Update() override;
    void OnPause(bool paused) override;
    void OnDestroy() override;

    void Subscribe();
    void Unsubscribe();

    std::unique_ptr<ILocationService> _service;
    Engine::Connection _started, _stopped, _error, _updated;
    bool _needUpdate = false;
    float _updateTimer = 0;
    bool _isUpdating = false;
    int _timeOuts = 0;
};

} // namespace Orvane::LocationService
