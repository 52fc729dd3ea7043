#include "render/atmosphere/real_atmosphere.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "render/atmosphere/scattering.h"

using namespace Engine;

namespace Orvane::RealAtmosphere {

void RegisterTemplate() {
    Scene::RegisterTemplate("RealAtmosphere", [](SceneObject& root) {
        SceneObject& shell = root.AddChild("AtmFromSpace");
        auto& sky = shell.AddComponent<AtmosphereFromSpace>();
        shell.SetLocalScale(Vector3::One() * sky.heightCoef);
        shell.AddComponent<MeshRenderer>(Mesh::Load("Models/Planet728"), Material::Create("Atmosphere/SkyFromSpace"));

        SceneObject& ground = root.AddChild("GroundFromSpace");
        ground.AddComponent<GroundFromSpace>();
        ground.AddComponent<MeshRenderer>(Mesh::Load("Models/Planet728"),
                                          Material::Create("Atmosphere/GroundFromSpace"));
    });
}

} // namespace Orvane::RealAtmosphere
