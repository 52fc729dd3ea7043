/*
 * Lays a feature's name out as flat text, whose own renderer stays off, and maps each vertex to a
 * longitude and latitude around the feature to make the mesh that is drawn. Activate must come
 * first, since the bend reads the feature, the size scale and the stretch. After that the mesh is
 * bent again when SetShape moves far enough or LateUpdate sees a new text revision, while a colour
 * change only recolours it.
 */
#include "scene/bodies/atlas/poi_item.h"

#include "engine/base/log.h"
#include "engine/graphics/material.h"
#include "engine/scene/scene.h"
#include "scene/bodies/atlas/poi_item_storage.h"

#include <cmath>
#include <numbers>

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

/// The em of the flat text, in pixels: only its sharpness depends on it, since the label is sized on the globe.
constexpr int FONT_SIZE = 40;

/// Labels float just above the surface, the larger ones higher, so that the relief does not cut into them.
float LiftFor(float drawSize) {
    return drawSize < 0.2f ? 1.015f : drawSize <= 1 ? 1.02f : 1.025f;
}

// Angles are in radians; the poles lie on the y axis, longitude 0 on +x and 90 degrees east on +z.
Vector3 Direction(double longitude, double latitude) {
    return {float(std::cos(latitude) * std::cos(longitude)), float(std::sin(latitude)),
            float(std::cos(latitude) * std::sin(longitude))};
}

} // namespace

void POIItem::RegisterTemplates() {
    Scene::RegisterTemplate(TEMPLATE, [](SceneObject& root) {
        root.AddComponent<POIItem>();
        TextStyle style;
        style.font = &Font::Find("Medium");
        style.fontSize = FONT_SIZE;
        // Only measured: the renderer below draws the bent copy.
        root.AddComponent<TextMesh>("", style, TextAnchor::MiddleCenter).SetEnabled(false);
        root.AddComponent<MeshRenderer>(nullptr, Material::Create("Surface/Label"));
    });
}

void POIItem::OnCreate() {
    _text = Object().GetComponent<TextMesh>();
    _renderer = Object().GetComponent<MeshRenderer>();
}

void POIItem::Activate(SceneObject& parent, const Space::Planets::FeatureData& feature) {
    data = feature;
    Object().SetParent(&parent, Keep::Local);
    Object().SetLayerRecursively(parent.Layer());
    Object().SetName(feature.name);
    _text->SetText(feature.name);
    Object().SetLocalPosition({});
    Object().SetLocalRotation({});
    Object().SetLocalScale(Vector3::One());
    Object().SetActive(true);
    // A reused label would otherwise keep the shape fitted to its last feature; both must be reset
    // before the bend.
    _sizeScale = 1;
    _stretch = 1;
    MakeSphericalMesh();
}

void POIItem::Deactivate() {
    Object().SetActive(false);
    OnDeactivate.Raise(*this);
    POIItemStorage::DeactivateItem(*this);
}

void POIItem::SetTextColor(Color color) {
    if (color == _text->GetColor())
        return;
    // The text keeps the colour too, because the next bend copies it from there.
    _text->SetColor(color);
    _renderer->OwnMesh().SetColor(color);
}

const Mesh& POIItem::SphericalMesh() const {
    return _renderer->OwnMesh();
}

float POIItem::TextAspect() const {
    const Mesh& flat = _text->GetMesh();
    if (flat.VertexCount() == 0)
        return 0;
    const Vector3 extent = flat.GetBounds().Max() - flat.GetBounds().Min();
    return extent.x > 0 ? extent.y / extent.x : 0;
}

void POIItem::SetShape(float sizeScale, float stretch) {
    constexpr float RESHAPE_AT = 0.03f;
    // Measured against the last shape applied, so slow drift still adds up: from 1, a scale of
    // 1.02 is ignored and 1.04 bends the mesh.
    if (std::abs(sizeScale / _sizeScale - 1) < RESHAPE_AT && std::abs(stretch / _stretch - 1) < RESHAPE_AT)
        return;
    _sizeScale = sizeScale;
    _stretch = stretch;
    MakeSphericalMesh();
}

float POIItem::HalfHeightDegrees() const {
    // Matches the height in MakeSphericalMesh before its cut for wide labels: drawSize 0.1, scale
    // 2, aspect 0.2 and stretch 1 give 0.01 radians, about 0.57 degrees.
    return data.drawSize * _sizeScale * 0.25f * TextAspect() * std::min(_stretch, 1.0f) * 180 /
           std::numbers::pi_v<float>;
}

void POIItem::LateUpdate() {
    if (_text->Revision() != _bentRevision)
        MakeSphericalMesh();
}

void POIItem::MakeSphericalMesh() {
    const Mesh& flat = _text->GetMesh();
    // Recorded before the empty check, so that LateUpdate does not retry an empty text every
    // frame.
    _bentRevision = _text->Revision();
    Mesh& bent = _renderer->OwnMesh();
    if (flat.VertexCount() == 0) {
        if (!data.name.empty())
            Log::Warning("MESH IS NULL ({})", data.name);
        bent.Clear();
        return;
    }

    constexpr double PI = std::numbers::pi;
    const double size = data.drawSize * _sizeScale;
    const double latitude = data.lat * PI / 180, longitude = data.lon * PI / 180;
    // The floor keeps the division below finite at the poles, where the cosine reaches 0.
    const double parallel = std::max(std::abs(std::cos(latitude)), 0.001);
    // Half the width in longitude, so that the label spans size / 2 radii along its parallel. One wider than half
    // the parallel would wrap round the pole: it gets half a turn, and loses height in proportion.
    const double halfWidth = size * 0.5 / (2 * parallel) / std::max(_stretch, 1.0f);
    // A halfWidth of PI, for example, is cut to PI / 2 and the height is then divided by 2.
    const bool tooWide = 2 * halfWidth > PI;
    const double halfSpan = tooWide ? PI / 2 : halfWidth;
    // Left at unit length, without the lift, as PlanetAtlas uses these as surface points and
    // normals.
    loc = {Direction(longitude - halfSpan, latitude), Direction(longitude, latitude),
           Direction(longitude + halfSpan, latitude)};

    const Bounds box = flat.GetBounds();
    const Vector3 low = box.Min(), extent = box.Max() - box.Min();
    double halfHeight = size * 0.25 * (extent.y / std::max(extent.x, 1e-6f)) * std::min(_stretch, 1.0f);
    if (tooWide)
        halfHeight /= 2 * halfWidth / PI;
    // Taken from the feature's size without the scale, so a label keeps its altitude when resized.
    const float lift = LiftFor(data.drawSize);

    MeshData& target = bent.Clear();
    const MeshData& source = flat.Data();
    target.vertices.reserve(source.vertices.size());
    for (const Vector3 vertex : source.vertices) {
        // A flat extent of zero puts the vertex in the middle instead of dividing by zero.
        const double u = extent.x > 0 ? (vertex.x - low.x) / extent.x : 0.5;
        const double v = extent.y > 0 ? (vertex.y - low.y) / extent.y : 0.5;
        target.vertices.push_back(
            Direction(longitude - halfSpan + 2 * halfSpan * u, latitude - halfHeight + 2 * halfHeight * v) * lift);
        target.normals.push_back(target.vertices.back().Normalized());
    }
    target.uv = source.uv;
    target.colors.assign(source.vertices.size(), Color32::From(_text->GetColor()));
    // Vertices keep their source order and count, so the texture coordinates and submeshes carry
    // over unchanged.
    target.subMeshes = source.subMeshes;
}

} // namespace Orvane::Skyloom
