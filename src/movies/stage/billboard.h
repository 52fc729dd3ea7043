/// A flat quad centred on its object in its XY plane, facing along its Z axis; it does not turn towards the camera.
#pragma once

#include "engine/graphics/assets.h"
#include "engine/scene/component.h"

namespace Orvane::Skyloom::Movies {

class Billboard final : public Engine::Component {
public:
    /// Given to the object's mesh renderer when the billboard is created, unless the renderer has a material by then;
    /// set it before that.
    Engine::MaterialPtr material;
    float width = 1, height = 1;

    /// Rebuilds the quad from `width` and `height`: (-w/2, -h/2) to (w/2, h/2), texture coordinates 0 to 1.
    void UpdateMesh();

private:
    void OnCreate() override;
};

} // namespace Orvane::Skyloom::Movies
