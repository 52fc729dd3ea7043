/// One atlas label: a feature's name, written on its body's globe. The text is laid out flat and its mesh is then bent
/// onto the sphere around the feature, in the body's own frame, so that the label turns with the globe.
#pragma once

#include "engine/graphics/mesh_renderer.h"
#include "engine/text/text_mesh.h"
#include "scene/bodies/atlas/feature_data.h"

#include <array>

namespace Orvane::Skyloom {

class POIItem final : public Engine::Component {
public:
    static constexpr const char* TEMPLATE = "POIItem";
    static void RegisterTemplates();

    /// The feature shown.
    Space::Planets::FeatureData data;
    /// Unit directions of the label's left end, centre and right end, on its feature's parallel.
    std::array<Engine::Vector3, 3> loc{};
    Engine::Event<POIItem&> OnDeactivate;

    /// Under `parent`, a frame in which the body's radius is 1.
    void Activate(Engine::SceneObject& parent, const Space::Planets::FeatureData& feature);
    void Deactivate();
    /// Builds the bent mesh from the text's flat one.
    void MakeSphericalMesh();

    const Engine::TextMesh& Text() const { return *_text; }
    Engine::Color TextColor() const { return _text->GetColor(); }
    void SetTextColor(Engine::Color color);
    /// The bent mesh, in the frame of the label's parent.
    const Engine::Mesh& SphericalMesh() const;
    /// The flat text's height over its width; 0 before it is laid out.
    float TextAspect() const;
    /// How much larger than its feature's size the label is written, so that it reads on the screen. A change of a
    /// few percent bends the mesh again.
    float SizeScale() const { return _sizeScale; }
    void SetSizeScale(float scale) { SetShape(scale, _stretch); }
    /// How much taller for its width the label is drawn than its text, so that the globe's curve does not squash it
    /// on the screen: above 1 it is narrowed, below 1 lowered, never enlarged.
    float Stretch() const { return _stretch; }
    /// Both at once; a change of a few percent in either bends the mesh again.
    void SetShape(float sizeScale, float stretch);
    /// Half the height of the line, in degrees of latitude.
    float HalfHeightDegrees() const;

private:
    void OnCreate() override;
    /// The text is laid out again when the glyph atlas is rebuilt.
    void LateUpdate() override;

    Engine::Handle<Engine::TextMesh> _text;
    Engine::Handle<Engine::MeshRenderer> _renderer;
    /// Of the flat mesh that was bent last.
    int _bentRevision = -1;
    float _sizeScale = 1;
    float _stretch = 1;
};

} // namespace Orvane::Skyloom
