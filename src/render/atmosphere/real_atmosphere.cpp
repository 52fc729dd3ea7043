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
        shell.AddComponent<AtmosphereShell>(Mesh::Load("Models/Planet728"),
                                            Material::Create("Atmosphere/SkyFromSpace"));

        // The globe's own shader draws the ground's light, from the values that this writes into its material.
        root.AddChild("GroundFromSpace").AddComponent<GroundFromSpace>();
    });
}

} // namespace Orvane::RealAtmosphere
