#include "platform/location/location_manager.h"

#include "engine/scene/time.h"

namespace Orvane::LocationService {

LocationManager::LocationManager() : LocationManager(std::make_unique<SettingsLocationService>()) {}

LocationManager::LocationManager(std::unique_ptr<ILocationService> service) : service(std::move(service)) {
    Subscribe();
}

LocationManager::~LocationManager() {
    Unsubscribe();
}

void LocationManager::Subscribe() {
    _started = service->OnStarted.Connect([this] {
        _isUpdating = true;
        updateTimer = BaseLocationService::TimeOut;
        OnStarted.Raise();
    });
    _stopped = service->OnStopped.Connect([this] {
        _isUpdating = false;
        OnStopped.Raise();
    });
    _updated = service->OnLocationUpdated.Connect([this](const Location& location) {
        _timeOuts = 0;
        OnLocationUpdated.Raise(location);
    });
    _error = service->OnError.Connect([this](const std::string& message) { OnError.Raise(message); });
}

void LocationManager::Unsubscribe() {
    _started.Disconnect();
    _stopped.Disconnect();
    _error.Disconnect();
    _updated.Disconnect();
}

void LocationManager::OnCreate() {
    service->Init();
}

void LocationManager::OnDestroy() {
    Unsubscribe();
    Singleton::OnDestroy();
}

void LocationManager::RequestLocation(bool userRequest) {
    if (!service->IsLocationServiceAllowed()) {
        if (service->RequestLocation(userRequest))
            return;
        if (!userRequest && !service->IsLocationServiceAllowed())
            return;
        if (!service->IsLocationServiceEnabledByUser()) {
            OnError.Raise("User not allowed location service");
            return;
        }
    }
    if (!_isUpdating) {
        needUpdate = true;
        _timeOuts = 0;
    }
}

void LocationManager::Update() {
    if (needUpdate) {
        _isUpdating = true;
        needUpdate = false;
        service->Start();
    }
    if (!_isUpdating || service->Update())
        return;
    if (updateTimer <= 0) {
        service->Stop();
        OnError.Raise("Can't initialize location: time out");
        // A service that never answers is not restarted for ever: after a few tries the next request starts over.
        if (++_timeOuts < MAX_TIME_OUTS)
            service->Start();
    } else {
        updateTimer -= Engine::Time::DeltaTime();
    }
}

void LocationManager::OnPause(bool paused) {
    if (!paused && service->PermissionWasRequested())
        RequestLocation(false);
}

} // namespace Orvane::LocationService
