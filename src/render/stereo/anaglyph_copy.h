/// While it exists, the mesh on its object is drawn once for each eye of an anaglyph: itself on the left eye's layer
/// with its shader's "_L" variant, and a child that follows it on the right eye's layer with "_R".
/// The object's material must be its own.
#pragma once

#include "engine/graphics/mesh_renderer.h"

namespace Orvane {

class AnaglyphCopy final : public Engine::Component {
public:
    static constexpr int LEFT_LAYER = 20;
    static constexpr int RIGHT_LAYER = 21;

    /// Adds the component to an object with a mesh renderer, or removes it. Null is ignored.
    static void Set(Engine::SceneObject* object, bool anaglyph);

private:
    /// After whatever changes the material in this frame.
    int Priority() const override { return 1000; }
    void LateUpdate() override;
    void OnDestroy() override;

    Engine::Handle<Engine::MeshRenderer> _left, _right;
    Engine::ShaderPtr _leftShader, _rightShader;
};

} // namespace Orvane
