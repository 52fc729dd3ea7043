/// One camera of the scene, which a left and a right eye replace while the picture is in stereo. Meanwhile the main
/// camera's object is inactive.
#pragma once

#include "engine/graphics/camera.h"

#include <array>

namespace Orvane::Skyloom {

class SolarCamera {
public:
    SolarCamera() = default;
    explicit SolarCamera(Engine::Camera* main) : _main(main) {}

    Engine::Camera* Main() const { return _main; }
    /// Null unless stereo.
    Engine::Camera* Left() const { return _eyes[0]; }
    Engine::Camera* Right() const { return _eyes[1]; }
    /// The cameras that draw now: both eyes, or the main one.
    std::vector<Engine::Camera*> Cameras() const;

    bool IsStereo() const { return Left() != nullptr; }
    void SetStereo(bool stereo);

    /// A camera beside `source`, with its settings and its name followed by `suffix`.
    static Engine::Camera& CreateCamera(const Engine::Camera& source, const std::string& suffix);

private:
    void TurnStereoOn();
    void TurnStereoOff();

    Engine::Handle<Engine::Camera> _main;
    std::array<Engine::Handle<Engine::Camera>, 2> _eyes;
};

} // namespace Orvane::Skyloom
