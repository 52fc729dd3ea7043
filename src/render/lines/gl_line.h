/// A polyline in its object's space, such as an orbit. When it is created it joins the scene's first
/// GLLineRenderer, which draws it from then on, whether or not its object is active.
#pragma once

#include "engine/base/vector.h"
#include "engine/scene/component.h"
#include "render/color_byte.h"

#include <vector>

namespace Orvane {

class GLLine final : public Engine::Component {
public:
    /// Shared with their owner, which may rewrite them between frames. Several lines may share one array.
    std::shared_ptr<const std::vector<Engine::Vector3>> Data;
    std::shared_ptr<const std::vector<ColorByte>> Colors;

    /// `count` vertices are drawn from `start` on, with the colours from `colors_start` on; as far as both exist.
    std::int64_t start = 0, count = 0;
    int colors_start = 0;

    /// Multiplies the vertices' colours. The renderer moves its alpha towards TargetAlpha, by 1 a second.
    Engine::Color color = Engine::Color::White();
    float TargetAlpha = 1;

private:
    void OnCreate() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GLLine>(*this); }
};

} // namespace Orvane
