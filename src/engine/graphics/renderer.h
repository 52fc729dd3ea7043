/// The base of the components that cameras draw. A camera culls a renderer by its layer and bounds, and asks it to
/// draw once for each of its materials, in the order of queue, distance (far first) and place
/// in the scene tree (parents first).
#pragma once

#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/graphics/assets.h"
#include "engine/scene/scene_object.h"

namespace Engine {

class Camera;

class Renderer : public Component {
public:
    Renderer() = default;

    int MaterialCount() const { return int(_materials.size()); }
    /// The material in use; changing it changes everything that shares it. Null when there is none.
    const MaterialPtr& SharedMaterial(int index = 0) const;
    void SetSharedMaterial(MaterialPtr material, int index = 0);
    void SetSharedMaterials(std::vector<MaterialPtr> materials);
    /// The same, after replacing it (once) with a copy that only this renderer uses.
    const MaterialPtr& OwnMaterial(int index = 0);

    /// The slot of Lightmaps that the lit shaders multiply this renderer's light by, at its second texture
    /// coordinates × (x, y) + (z, w); −1 for none.
    int LightmapIndex() const { return _lightmapIndex; }
    Vector4 LightmapScaleOffset() const { return _lightmapScaleOffset; }
    void SetLightmap(int index, Vector4 scaleOffset = {1, 1, 0, 0}) {
        _lightmapIndex = index;
        _lightmapScaleOffset = scaleOffset;
    }

    /// In the object's own space; none while there is nothing to draw.
    virtual std::optional<Bounds> LocalBounds() const = 0;
    /// Of no size, at the object, while there is nothing to draw.
    Bounds WorldBounds() const;
    /// Whether a camera had it in view in the last frame that was rendered.
    bool IsVisible() const { return _visible; }

    /// Raised for each camera that has it in view, before that camera draws anything.
    Event<Camera&> WillRender;
    /// Raised after the frame in which IsVisible changed, and when a visible renderer is switched off.
    Event<bool> VisibilityChanged;

protected:
    /// For Clone: shared materials stay shared, own ones are copied.
    Renderer(const Renderer& other);

    /// Draws the part that material `index` is for, with Graphics::DrawMesh.
    virtual void Draw(const Camera& camera, const Material& material, int index) = 0;

    /// An override must call these.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class DrawList;
    friend class Stage;

    struct Slot {
        MaterialPtr material;
        bool own = false;
    };

    void SetVisible(bool visible);

    std::vector<Slot> _materials;
    int _lightmapIndex = -1;
    Vector4 _lightmapScaleOffset{1, 1, 0, 0};
    bool _seen = false;
    bool _visible = false;
};

} // namespace Engine
