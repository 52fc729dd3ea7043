/*
 * Registers, by name, the functions that build the objects of bodies, markers and cut-aways. A
 * body grows in layers: Barycentre dresses the root, a "Tilt" child comes under it, and the
 * surface, halo and rings hang from that. The names of templates and children are a contract:
 * planet_loader.cpp asks for "_Planets/" and a shape, and BuildBodyParts finds "Surface" again by
 * its name. Renaming one means changing both sides.
 */
#include "scene/bodies/building/body_templates.h"

#include "core/device/features_availability.h"
#include "core/utils/pixel_scale.h"
#include "engine/effects/collider.h"
#include "engine/scene/scene.h"
#include "engine/text/text_mesh.h"
#include "render/sun/detail_rotate.h"
#include "scene/bodies/atlas/moon_craters.h"
#include "scene/bodies/atlas/poi_item.h"
#include "scene/bodies/parts/body_halo.h"
#include "scene/bodies/parts/body_rings.h"
#include "scene/bodies/parts/comet_tail.h"
#include "scene/bodies/parts/hud_object.h"
#include "scene/bodies/planet.h"
#include "scene/scene_layers.h"

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

// Scales the globe's y axis only, so that the poles come in by about a tenth while the equator
// keeps its size.
constexpr float SATURN_POLAR_RATIO = 0.902f;
/// In points.
constexpr float MARKER_SIZE = 16, CAPTION_SIZE = 13, CAPTION_OFFSET = -10;
// The whole animation. CutAway gives the first sixth, 0.2 s, to shrinking the sector and the
// remaining 1 s to turning it.
constexpr float CUT_AWAY_SECONDS = 1.2f;

MaterialPtr Textured(std::string_view shader, std::string_view texture) {
    MaterialPtr material = Material::Create(shader);
    material->SetMainTexture(Texture::Load(texture, {.mipmaps = true}));
    return material;
}

// This is all that "_Planets/Fake" has: a body model and its line, with no surface to see or hit.
// The other "_Planets" templates start from it too.
void Barycentre(SceneObject& root) {
    root.AddComponent<Planet>();
    root.AddChild("Line").AddComponent<GLLine>();
}

// The collider is the same sphere whatever the meshes, so an irregular moon is hit as if it were a
// ball.
void AddSurface(SceneObject& tilt, std::vector<std::string> meshes) {
    SceneObject& surface = tilt.AddChild("Surface");
    surface.AddComponent<BodySurface>().MeshLods = std::move(meshes);
    surface.AddComponent<SphereCollider>(1);
}

/// Answers the tilt object.
SceneObject& Body(SceneObject& root, std::vector<std::string> meshes) {
    Barycentre(root);
    SceneObject& tilt = root.AddChild("Tilt");
    AddSurface(tilt, std::move(meshes));
    return tilt;
}

// Four levels, from the coarsest to the finest. The device changes only which mesh is last, not
// how many there are.
std::vector<std::string> GlobeMeshes() {
    return {"Models/Planet360", "Models/Planet728", "Models/Planet1224",
            FeaturesAvailability::UseDetailedPlanetMeshes() ? "Models/Planet4096" : "Models/Planet2400"};
}

// Two files fill the four levels that a globe has: "Phobos" gives PhobosLo twice, then PhobosHi
// twice. Both files must exist for each name registered this way.
void Model(SceneObject& root, const std::string& name) {
    const std::string model = "Models/" + name;
    Body(root, {model + "Lo", model + "Lo", model + "Hi", model + "Hi"});
}

void AddHalo(SceneObject& tilt, std::string_view shader = "Halo/Lit", std::string_view texture = "Textures/Halo") {
    SceneObject& halo = tilt.AddChild("Atmosphere");
    halo.AddComponent<MeshRenderer>(Mesh::Load("Models/Halo"), Textured(shader, texture));
    halo.AddComponent<BodyHalo>();
}

// The name picks the mesh, so "Saturn" loads "Models/SaturnRings", and it goes on to BodyRings
// together with the radius.
void AddRings(SceneObject& tilt, const std::string& name, float radius) {
    SceneObject& rings = tilt.AddChild("Rings");
    rings.AddComponent<MeshRenderer>(Mesh::Load("Models/" + name + "Rings"), Material::Create("Surface/Rings"));
    rings.AddComponent<BodyRings>(name, radius);
}

// Sizes are turned from points into pixels once, when the marker is built. At a scale of 2 the
// quad measures 32, the caption stands 20 below the centre and its font size is 26.
void Marker(SceneObject& root, std::string_view texture) {
    const float scale = Utils::PixelScale(1);
    root.SetLayer(SceneLayers::HUD);
    root.AddComponent<HudObject>();
    SceneObject& target = root.AddChild("target");
    // No mesh is loaded; the quad is written into a mesh of the renderer's own, so other renderers
    // keep theirs.
    target.AddComponent<MeshRenderer>(nullptr, Textured("Unlit/Transparent", texture))
        .OwnMesh()
        .SetQuad(Rect::Around({}, Vector2::One() * MARKER_SIZE * scale));

    SceneObject& caption = target.AddChild("caption");
    caption.SetLocalPosition({0, CAPTION_OFFSET * scale, 0});
    const TextStyle style{.fontSize = Mathf::RoundToInt(CAPTION_SIZE * scale), .letterSpacing = 0.02f};
    caption.AddComponent<TextMesh>("", style, TextAnchor::UpperCenter)
        .SetSharedMaterial(Material::Create("HUD/Caption"));
}

// The missing quarter of the outside opens by sliding round under the rest.
void CutAway(SceneObject& root, const std::string& name) {
    const MaterialPtr outside = Material::Create("Unlit/Black");
    outside->SetName("Outer");
    root.AddChild(name).AddComponent<MeshRenderer>(Mesh::Load("Models/Sections/" + name), outside);
    // Only slot 1 is given a material here, the one with this body's section texture.
    root.AddChild(name + "_Inner")
        .AddComponent<MeshRenderer>(Mesh::Load("Models/Sections/" + name))
        .SetSharedMaterial(Textured("Surface/SolidNoLit", "Textures/Sections/" + name), 1);
    SceneObject& sector = root.AddChild(name + "_Outer_Sector");
    // The curves below hold this sector by reference. That works because the clip belongs to an
    // Animation on the root, whose child the sector is.
    sector.AddComponent<MeshRenderer>(Mesh::Load("Models/Sections/Sector"), outside);

    AnimationClip clip;
    // From 0 to 0.2 s the sector shrinks from 1 to 0.99. Without this its surface would coincide
    // with that of the rest once it turns, and the two would flicker.
    clip.SetCurve(AnimationCurve::EaseInOut(0, 1, CUT_AWAY_SECONDS / 6, 0.99f),
                  [&sector](float scale) { sector.SetLocalScale(Vector3::One() * scale); });
    // Starts at the moment the shrinking ends, and turns the sector from 0 to 90 degrees between
    // 0.2 and 1.2 s, a quarter of the circle.
    clip.SetCurve(AnimationCurve::EaseInOut(CUT_AWAY_SECONDS / 6, 0, CUT_AWAY_SECONDS, 90), [&sector](float degrees) {
        sector.SetLocalEulerAngles({0, degrees, 0});
    });
    root.AddComponent<Animation>().AddClip(std::string(PlanetInterior::CLIP), std::move(clip));
}

} // namespace

// A shape without a branch of its own gets the plain globe with a halo, and that includes names
// such as "Phobos", whose own model is not used here. Saturn is the one shape without a halo.
// AddSurface comes first in each branch, since the Sun and Saturn look the surface up afterwards.
void BuildBodyParts(SceneObject& tilt, std::string_view shape) {
    if (shape == "Sun") {
        AddSurface(tilt, GlobeMeshes());
        AddHalo(tilt, "Unlit/Additive", "Textures/SunHalo");
        tilt.Find("Surface")->AddComponent<DetailRotate>();
        tilt.AddChild("Protos");
    } else if (shape == "Saturn") {
        AddSurface(tilt, GlobeMeshes());
        tilt.Find("Surface")->SetLocalScale({1, SATURN_POLAR_RATIO, 1});
        AddRings(tilt, "Saturn", 22.1f);
    } else if (shape == "Uranus") {
        AddSurface(tilt, GlobeMeshes());
        AddHalo(tilt);
        AddRings(tilt, "Uranus", 9.72f);
    } else {
        AddSurface(tilt, GlobeMeshes());
        AddHalo(tilt);
    }
}

// Has to run before a body is created, as bodies are made from these templates by name.
void RegisterBodyTemplates() {
    POIItem::RegisterTemplates();
    MoonCraters::RegisterTemplates();
    Scene::RegisterTemplate("_Planets/Fake", Barycentre);
    // The shape is captured by copy, because the loop variable is gone by the time the template is
    // built.
    for (const std::string shape : {"BasePlanet", "Sun", "Saturn", "Uranus"})
        Scene::RegisterTemplate("_Planets/" + shape, [shape](SceneObject& root) {
            Barycentre(root);
            BuildBodyParts(root.AddChild("Tilt"), shape);
        });

    for (const std::string name : {"Phobos", "Deimos", "Hyperion", "Larissa", "Proteus", "Nereid", "Haumea", "Eros"})
        Scene::RegisterTemplate("_Planets/" + name, [name](SceneObject& root) { Model(root, name); });
    // The template's name drops what stands before the underscore: "19P_Borrelly" becomes
    // "CometBorrelly". Without an underscore, find answers npos, and npos + 1 wraps to 0, so
    // "Halebopp" is kept whole. The meshes and the tail object use the full name.
    for (const std::string name : {"Halebopp", "19P_Borrelly", "1P_Halley", "Ikeyazhang"})
        Scene::RegisterTemplate("_Planets/Comet" + name.substr(name.find('_') + 1), [name](SceneObject& root) {
            Model(root, name);
            root.AddChild("Tail" + name).AddComponent<CometTail>();
        });
    for (const std::string number : {"10967", "15354", "20580", "25544", "27386", "27424", "28773", "28931", "33504"}) {
        const std::string name = "sat" + number;
        Scene::RegisterTemplate("_ArtificialSatellites/" + name + "Hi",
                                [name](SceneObject& root) { Model(root, name); });
        // A single level, so the detailed mesh is not asked for. The "Hi" template above holds
        // both meshes.
        Scene::RegisterTemplate("_ArtificialSatellites/" + name + "Lo",
                                [name](SceneObject& root) { Body(root, {"Models/" + name + "Lo"}); });
    }

    Scene::RegisterTemplate("HUD/PlanetHUD", [](SceneObject& root) { Marker(root, "Textures/PlanetMarker"); });
    Scene::RegisterTemplate("HUD/ASatHUD", [](SceneObject& root) { Marker(root, "Textures/SatelliteMarker"); });
    for (const std::string name :
         {"Sun", "Mercury", "Venus", "Earth", "Moon", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"})
        Scene::RegisterTemplate("PlanetSection/" + name + "/dissection",
                                [name](SceneObject& root) { CutAway(root, name); });
}

} // namespace Orvane::Skyloom
