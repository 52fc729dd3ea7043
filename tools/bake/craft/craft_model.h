/// A spacecraft or vehicle of the 3D scenes, assembled in metres from a recipe of assets/source/craft and cut into
/// the named parts that a scene turns or spins. docs/spacecraft.md describes the steps.
#pragma once

#include "bake/imaging/recipe.h"
#include "bake/satellites/finishes.h"
#include "engine/base/mathf.h"
#include "engine/resources/mesh_data.h"

namespace Bake {

/// The box that a mesh's vertices span, in its own axes.
struct Bounds {
    Vector3 low = Vector3::One() * Engine::Mathf::INFINITE, high = -Vector3::One() * Engine::Mathf::INFINITE;
    Vector3 Centre() const { return (low + high) / 2; }
    float Radius() const { return (high - low).Magnitude() / 2; }
};

Bounds BoundsOf(const Engine::MeshData& mesh);

/// The places a craft is shown in; each has its own light.
enum class Place { Orbit, DeepSpace, Saturn, Moon, Mars };

std::optional<Place> PlaceNamed(std::string_view name);

/// The place on the Earth under a craft in orbit, in degrees, and the heading from north that its start view looks
/// along over it.
struct GroundBelow {
    float latitude = 22, longitude = 36, heading = 45;
};

/// The ground under the craft whose `model` step is `header`.
GroundBelow GroundBelowOf(const Step& header);

/// The radius, in scene units, of every wheel that a scene spins: its wheels turn once per 1.9163716 units driven.
constexpr float WHEEL_RADIUS = 0.305f;

/// From how far off, in metres from a part's bounds, a craft is drawn as `CraftModel::Read` builds it with `far`.
constexpr float FAR_FROM = 25;
/// How far, in metres, a round shape built for that camera may fall inside its true outline: under a pixel from
/// there in a window 1280 pixels tall.
constexpr float FAR_SAG = 0.015f;
/// From how far off, in metres from a part's bounds, a craft is drawn as `CraftModel::Read` builds it for the middle
/// distance, and how far its wheels' round shapes may then fall inside their true outline: under a pixel from there
/// in a window 720 pixels tall. The rovers' wheels are seen from the start view's few metres off.
constexpr float MIDDLE_FROM = 6;
constexpr float MIDDLE_SAG = 0.005f;

/// The distances a craft is built for: close by, from `MIDDLE_FROM` and from `FAR_FROM` metres.
enum class Sight { Near, Middle, Far };

/// The sub-meshes of a craft's meshes.
constexpr std::size_t MATT = 0, SHINY = 1;

struct CraftPart {
    std::string name;
    /// Empty for the body, which holds every step before the first `part`.
    std::string parent;
    /// In model units and axes. The part's mesh is around it, so that the part turns about it.
    Vector3 pivot;
    /// What a scene turns it about, in model axes; zero for a part that only stands apart.
    Vector3 axis;
    bool isWheel = false;
    /// Degrees a minute that a scene turns it about its axis, for a part that follows the Sun; 0 for one that stays.
    float rate = 0;
    /// Its shapes are wires and thin aerials, drawn at least a pixel wide however far the camera is, so that from afar
    /// they stay whole lines rather than break into dots.
    bool thin = false;
    /// The part for a camera at least `MIDDLE_FROM` and `FAR_FROM` metres from it, where that draws a good share
    /// fewer triangles.
    std::optional<Engine::MeshData> middle, far;
    /// Sub-mesh 0 is matt, 1 is foil and bare metal (`MATT`, `SHINY`); uv in the finish atlas; its colours are the
    /// light that reaches each vertex (1 in the open).
    Engine::MeshData mesh;
};

class CraftModel {
public:
    /// Fails with the file and line of the step at fault. `Sight::Far` builds it for a camera at least `FAR_FROM`
    /// metres off, where its wire wheels are drawn in fewer, longer runs, its round shapes in fewer sides and all of
    /// them in longer cells; `Sight::Middle` for one at least `MIDDLE_FROM` metres off, where only its wheels' round
    /// shapes are drawn in fewer sides, within `MIDDLE_SAG` of their outline, their cells as long as near by.
    static CraftModel Read(const Recipe& recipe, Sight sight = Sight::Near);

    const std::string& Name() const { return _name; }
    Place Where() const { return _place; }
    /// How the finishes' foils are laid in the craft's place.
    Finish::Foils Foils() const;
    /// Metres in one scene unit; wheels fix it, since their radius in units is fixed.
    float Unit() const { return _unit; }
    /// The ground's height under a craft that stands on it, in units.
    std::optional<float> Ground() const { return _ground; }
    /// From the craft, in model axes: for its picture.
    Vector3 ViewFrom() const { return _view; }
    Vector3 ToSun() const { return _toSun; }
    /// What the picture centres on and how far it reaches from there, in units; none to frame the whole craft.
    std::optional<std::pair<Vector3, float>> Frame() const { return _frame; }
    /// How near the camera in space may come to the point that it turns around, in units; none for the scene's own.
    std::optional<float> Nearest() const { return _nearest; }
    /// Whether its film is creased and aged by long years in orbit (`weathered=1`), rather than fresh from the clean
    /// room.
    bool Weathered() const { return _weathered; }
    /// In orbit, the ground under it (`over=latitude,longitude,heading`).
    GroundBelow Below() const { return _below; }

    const std::vector<CraftPart>& Parts() const { return _parts; }
    std::vector<CraftPart>& Parts() { return _parts; }
    /// Every part at its place, with the parts' two sub-meshes.
    Engine::MeshData Whole() const;

private:
    std::string _name;
    Place _place = Place::Orbit;
    /// In orbit, whether the craft's wings are the station's copper cells rather than a telescope's.
    bool _panelled = false;
    float _unit = 1;
    std::optional<float> _ground;
    Vector3 _view{1, 0.5f, -1}, _toSun{0.5f, 0.6f, -0.6f};
    std::optional<std::pair<Vector3, float>> _frame;
    std::optional<float> _nearest;
    bool _weathered = false;
    GroundBelow _below;
    std::vector<CraftPart> _parts;
};

/// Appends `mesh` to `into`, moved by `offset`, each sub-mesh to the same of `into`.
void AppendMesh(Engine::MeshData& into, const Engine::MeshData& mesh, Vector3 offset = {});

} // namespace Bake
