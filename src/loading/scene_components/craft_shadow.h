/// The shadow that a craft which moves casts in the sunlight on the ground, as a stand-still craft's is baked into the
/// ground's map. Its silhouette, seen from the Sun, is laid flat on the craft's own ground plane in a small mask,
/// drawn again only when the Sun's direction turns in the craft's axes (as a rover turns on its drive), on a thread of
/// its own while the frame is drawn, and shown from the next frame on; the ground's triangles round the craft are
/// copied into a mesh of its own whenever the craft moves, each vertex looking up the mask where its ray towards the
/// Sun crosses that plane. So the shadow lies on the ground and its rocks, whatever their slope, and falls exactly
/// where the Sun's rays are stopped. Drawn with a shader that takes away the Sun's share of the light where the mask
/// covers, which leaves the place's even light as the baked shadows do.
#pragma once

#include "engine/graphics/mesh.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/texture.h"

#include <future>
#include <vector>

namespace Orvane {

class CraftShadow final : public Engine::Renderer {
public:
    /// The mask's side in texels, by default; a craft that stands still may take a finer one, drawn once.
    static constexpr int MASK = 256;
    /// The grid that the ground's triangles are sorted into, in units.
    static constexpr float BUCKET = 2;

    /// The craft's triangles in its own axes; the ground's, in its object's.
    Engine::MeshPtr caster, ground;
    Engine::Handle<Engine::SceneObject> craft, groundObject, sun;
    /// The height of the craft's ground plane in its own axes.
    float base = 0;
    /// The mask's side in texels: the finer, the sharper an edge it holds, at the cost of drawing it.
    int side = MASK;
    /// How many texels the shadow's edge is blurred over, on each side, where the craft meets the ground: none for
    /// the knife edge of vacuum, in a mask fine enough that its texels, a few centimetres, are smoothed by the
    /// texture's filtering; more for the soft shadows of a dusty sky.
    float blur = 1;
    /// How much wider the penumbra grows, on each side, for each unit of height of what casts it over the ground:
    /// the Sun's own half-width (a radian's 0.0047 seen from the Moon), or more in a dusty sky that spreads its light.
    float spread = 0;

    /// The mask, null before the component starts; and where the ground looks it up.
    const Engine::TexturePtr& Mask() const { return _mask; }
    const Engine::Mesh& Receiver() const { return *_mesh; }
    /// How much of the Sun a point of the world is hidden from by the craft, 0 to 1, as the mask holds it.
    float Cover(Engine::Vector3 world) const;

    std::optional<Engine::Bounds> LocalBounds() const override;

private:
    void Start() override;
    void LateUpdate() override;
    void Draw(const Engine::Camera& camera, const Engine::Material& material, int index) override;

    /// A mask drawn, with its rectangle on the craft's plane and the Sun it was drawn for.
    struct Silhouette {
        std::vector<float> cover;
        std::vector<std::uint8_t> pixels;
        Engine::Vector2 corner, size;
        Engine::Vector3 sun;
        bool drawn = false;
    };

    Engine::Vector3 ToSun() const;
    /// The mask's texture coordinates of a point of the world.
    Engine::Vector2 MaskUv(Engine::Vector3 world) const;
    /// The same of a point in the craft's axes.
    Engine::Vector2 MaskUvOf(Engine::Vector3 local) const;
    /// Works on its arguments alone, so that it may run on another thread.
    static Silhouette DrawSilhouette(const Engine::MeshData* caster, Engine::Vector3 localSun, float base, float blur,
                                     float spread, int side);
    /// Makes a drawn mask the one that the ground looks up.
    void Show(Silhouette drawing);
    void Gather();

    Engine::TexturePtr _mask;
    std::vector<float> _cover;
    Engine::MeshPtr _mesh = Engine::Mesh::Create();
    /// The ground in the world, and which triangles touch each square of the grid.
    std::vector<Engine::Vector3> _points, _normals;
    std::vector<std::uint32_t> _triangles;
    std::vector<std::vector<std::uint32_t>> _buckets;
    Engine::Vector2 _low;
    int _columns = 0, _rows = 0;
    /// The mask's rectangle on the craft's plane, in its axes (x, z): corner and size.
    Engine::Vector2 _corner, _size;
    Engine::Vector3 _maskSun, _askedSun, _gatheredAt;
    Engine::Quaternion _gatheredTurn;
    bool _drawn = false, _shownOnce = false;
    std::optional<Engine::Bounds> _bounds;
    /// The next mask, while it is drawn aside; waited for when the component goes.
    std::future<Silhouette> _drawing;
};

} // namespace Orvane
