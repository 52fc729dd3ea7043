/// Draws a mesh at its object: material i on sub-mesh i, and any further materials over the last sub-mesh.
#pragma once

#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/renderer.h"

namespace Engine {

class MeshRenderer : public Renderer {
public:
    explicit MeshRenderer(MeshPtr mesh = nullptr, MaterialPtr material = nullptr);

    /// The mesh renderer of an object, which gets one if it has none.
    static MeshRenderer& On(SceneObject& object);

    const MeshPtr& SharedMesh() const { return _mesh; }
    void SetSharedMesh(MeshPtr mesh);
    /// A mesh that only this renderer uses: at first a copy of the shared one, or an empty one. A clone of the
    /// renderer gets a copy of it.
    Mesh& OwnMesh();

    /// A coarser mesh drawn in place of the shared one where the camera stands farther than `beyond`, in the
    /// scene's units, from the renderer's bounds: for the many small things that a camera sees a few pixels across
    /// from there. The bounds stay those of the shared mesh, which must hold the coarser ones.
    struct FarMesh {
        float beyond = 0;
        MeshPtr mesh;
    };
    /// Nearest first; none by default.
    void SetFarMeshes(std::vector<FarMesh> far) { _far = std::move(far); }
    const std::vector<FarMesh>& FarMeshes() const { return _far; }
    /// The mesh that a camera at `eye`, in the scene, draws.
    const Mesh* MeshSeenFrom(Vector3 eye) const;

    std::optional<Bounds> LocalBounds() const override;

protected:
    MeshRenderer(const MeshRenderer& other);

    void Draw(const Camera& camera, const Material& material, int index) override;
    std::unique_ptr<Component> Clone() const override;

private:
    MeshPtr _mesh;
    std::vector<FarMesh> _far;
    bool _ownsMesh = false;
};

} // namespace Engine
