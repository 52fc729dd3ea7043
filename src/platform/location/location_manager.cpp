/*
 * Drives a location service and passes its events on to the manager's own subscribers. A request
 * only sets a flag; the next Update starts the service, then polls it and counts down until it
 * answers or times out. The service's started and stopped events keep `_isUpdating` in step.
 */
#include "platform/location/location_manager.h"

#include "engine/scene/time.h"

namespace Orvane::LocationService {

LocationManager::LocationManager() : LocationManager(std::make_unique<SettingsLocationService>()) {}

LocationManager::LocationManager(std::unique_ptr<ILocationService> service) : _service(std::move(service)) {
    Subscribe();
}

LocationManager::~LocationManager() {
    Unsubscribe();
}

// The handlers capture `this`, so the connections are cut both in OnDestroy and in the destructor.
void LocationManager::Subscribe() {
    _started = _service->OnStarted.Connect([this] {
        _isUpdating = true;
        _updateTimer = BaseLocationService::TIME_OUT;
        OnStarted.Raise();
    });
    _stopped = _service->OnStopped.Connect([this] {
        _isUpdating = false;
        OnStopped.Raise();
    });
    _updated = _service->OnLocationUpdated.Connect([this](const Location& location) {
        // A location that arrives clears the count, so only time-outs in a row add up to the
        // limit.
        _timeOuts = 0;
        OnLocationUpdated.Raise(location);
    });
    _error = _service->OnError.Connect([this](const std::string& message) { OnError.Raise(message); });
}

void LocationManager::Unsubscribe() {
    _started.Disconnect();
    _stopped.Disconnect();
    _error.Disconnect();
    _updated.Disconnect();
}

void LocationManager::OnCreate() {
    _service->Init();
}

void LocationManager::OnDestroy() {
    Unsubscribe();
    Singleton::OnDestroy();
}

void LocationManager::RequestLocation(bool userRequest) {
    if (!_service->IsLocationServiceAllowed()) {
        if (_service->RequestLocation(userRequest))
            return;
        // The permission is checked again because the request above may have changed it. A call
        // not made by the user gives up quietly if it is still missing; a user's call goes on and
        // may get an error.
        if (!userRequest && !_service->IsLocationServiceAllowed())
            return;
        if (!_service->IsLocationServiceEnabledByUser()) {
            OnError.Raise("User not allowed location service");
            return;
        }
    }
    // While an update is under way, a further request changes nothing, not even the time-out
    // count.
    if (!_isUpdating) {
        _needUpdate = true;
        _timeOuts = 0;
    }
}

void LocationManager::Update() {
    if (_needUpdate) {
        // Set before Start, so that a stop raised from inside Start has the last word.
        _isUpdating = true;
        _needUpdate = false;
        _service->Start();
    }
    // A true result from the service ends the frame without touching the countdown.
    if (!_isUpdating || _service->Update())
        return;
    if (_updateTimer <= 0) {
        _service->Stop();
        OnError.Raise("Can't initialize location: time out");
        // A service that never answers is not restarted for ever: after a few tries the next request starts over.
        if (++_timeOuts < MAX_TIME_OUTS)
            _service->Start();
    } else {
        _updateTimer -= Engine::Time::DeltaTime();
    }
}

void LocationManager::OnPause(bool paused) {
    if (!paused && _service->PermissionWasRequested())
        RequestLocation(false);
}

} // namespace Orvane::LocationService
