/*
 * Writes the casters into a material's shader properties, turning their centres into the mesh's
 * axes and passing the radii on unchanged.
 */
#include "loading/tiles/sun_shadows.h"

using namespace Engine;

namespace Orvane {

void SunShadows::Apply(Material& material, Quaternion toMeshAxes) const {
    static const PropertyId SPHERES[] = {"_Occluder0", "_Occluder1"}, UMBRAS[] = {"_Umbra0", "_Umbra1"};
    // Empty casters are written too, so none from an earlier call stays in the material.
    for (std::size_t i = 0; i < casters.size(); ++i) {
        const Vector4 sphere = casters[i].sphere;
        material.SetVector(SPHERES[i], Vector4::From(toMeshAxes * sphere.XYZ(), sphere.w));
        material.SetColor(UMBRAS[i], casters[i].umbra);
    }
    material.SetFloat("_SunRadius", sunRadius);
    // Without casters the shaders leave the eclipses out.
    material.SetKeyword("ECLIPSE", Any());
}

} // namespace Orvane
