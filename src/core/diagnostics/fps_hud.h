/// Shows the frame rate in the top-left corner, in builds with assertions only.
#pragma once

#include "engine/graphics/camera.h"
#include "engine/text/text_mesh.h"

namespace Orvane {

class FPSHUD final : public Engine::Component {
public:
    /// 0 until the first interval has passed.
    float Fps() const { return _fps; }

    /// Seconds over which the rate is averaged. Below 30 frames a second the average keeps running.
    float updateInterval = 0.5f;

private:
    void Start() override;
    void Update() override;

    void BuildBox();
    void StartInterval();

    Engine::Handle<Engine::Camera> _camera;
    Engine::Handle<Engine::TextMesh> _text;
    float _accum = 0;
    int _frames = 0;
    float _timeLeft = 0;
    float _fps = 0;
};

} // namespace Orvane
