/*
 * Keeps a renderer's material slots, works out its bounds in the world, and enters it in the
 * current stage's list while it is enabled. The `own` flag of a slot links the methods:
 * OwnMaterial sets it with the copy that it makes, and copying a renderer clones just the flagged
 * materials. Setting a different material clears the flag.
 */
#include "engine/graphics/renderer.h"

#include "engine/base/log.h"
#include "engine/graphics/internal/stage.h"
#include "engine/graphics/material.h"

namespace Engine {
namespace {

const MaterialPtr NO_MATERIAL;

} // namespace

Renderer::Renderer(const Renderer& other)
    : Component(other), _materials(other._materials), _lightmapIndex(other._lightmapIndex),
      _lightmapScaleOffset(other._lightmapScaleOffset) {
    for (Slot& slot : _materials)
        if (slot.own)
            slot.material = slot.material->Clone();
}

const MaterialPtr& Renderer::SharedMaterial(int index) const {
    return index >= 0 && index < MaterialCount() ? _materials[index].material : NO_MATERIAL;
}

void Renderer::SetSharedMaterial(MaterialPtr material, int index) {
    if (index >= MaterialCount())
        _materials.resize(index + 1);
    // Setting the material that is already there leaves the slot alone, so an own copy stays
    // marked as own.
    if (Slot& slot = _materials.at(index); slot.material != material)
        slot = {std::move(material)};
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
    _materials.resize(materials.size());
    for (int index = 0; index < MaterialCount(); ++index)
        SetSharedMaterial(std::move(materials[index]), index);
}

const MaterialPtr& Renderer::OwnMaterial(int index) {
    if (SharedMaterial(index) && !_materials[index].own)
        _materials[index] = {SharedMaterial(index)->Clone(), true};
    return SharedMaterial(index);
}

Bounds Renderer::WorldBounds() const {
    const Bounds local = LocalBounds().value_or(Bounds{});
    const Matrix4x4& matrix = Object().LocalToWorld();
    // How far a turned box reaches along the world's axes: an extent of 2 on a column (0, 0, −1)
    // gives (0, 0, 2).
    const auto reach = [&](int axis, float extent) {
        const Vector3 along = matrix.GetColumn(axis).XYZ() * extent;
        return Vector3::Max(along, -along);
    };
    return {matrix.MultiplyPoint3x4(local.center),
            reach(0, local.extents.x) + reach(1, local.extents.y) + reach(2, local.extents.z)};
}

void Renderer::OnEnable() {
    Stage::Current().renderers.push_back(this);
}

void Renderer::OnDisable() {
    std::erase(Stage::Current().renderers, this);
    _seen = false;
    SetVisible(false);
}

void Renderer::SetVisible(bool visible) {
    // The state is stored before the event, so a handler that reads IsVisible gets the new one.
    if (std::exchange(_visible, visible) != visible)
        Log::Guarded(Object().Name(), [&] { VisibilityChanged.Raise(visible); });
}

} // namespace Engine
