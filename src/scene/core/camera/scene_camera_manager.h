/// The camera rig of a spacecraft scene, whose cameras the scene supplies; each may be absent.
#pragma once

#include "scene/core/camera/base_camera_manager.h"

namespace Orvane::Skyloom {

class SceneCameraManager final : public BaseCameraManager {
public:
    SceneCameraManager(Engine::Camera* main, Engine::Camera* stars, Engine::Camera* hud) {
        _main = SolarCamera(main);
        _stars = SolarCamera(stars);
        _hud = SolarCamera(hud);
        for (Engine::Camera* camera : {main, stars})
            if (camera)
                _externalCameras.emplace_back(camera);
        _deviceCameras = _externalCameras;
        if (hud)
            _deviceCameras.emplace_back(hud);
    }
};

} // namespace Orvane::Skyloom
