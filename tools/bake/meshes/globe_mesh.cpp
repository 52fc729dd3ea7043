#include "bake/meshes/globe_mesh.h"

#include "bake/imaging/globe.h"

namespace Bake {

Engine::MeshData GlobeMesh(int columns, int rows, const Deformation& deform, float west, float east) {
    Engine::MeshData mesh;
    AddGrid(mesh, columns, rows, [&](Vector2 at) {
        const bool onPole = at.y == 0 || at.y == 1;
        // A pole has one vertex for each triangle that meets there, under the middle of that triangle's base.
        if (onPole)
            at.x = Engine::Mathf::Clamp01(at.x + (at.y - 0.5f) / columns);
        const float longitude = Engine::Mathf::Lerp(west, east, at.x);
        // Both sides of the seam, and all vertices of a pole, must be the very same point.
        const Vector3 direction =
            onPole ? Vector3::Up() * (2 * at.y - 1) : DirectionOf(at.y * 180 - 90, longitude == 180 ? -180 : longitude);

        Vertex vertex{direction, direction, {longitude / 360 + 0.5f, at.y}};
        if (deform) {
            const auto change = [&](float heading) {
                const Vector3 step = HeadingAt(direction, heading) * (PI / rows / 2);
                return deform((direction + step).Normalized()) - deform((direction - step).Normalized());
            };
            vertex.position = deform(direction);
            vertex.normal = Vector3::Cross(change(90), change(0)).Normalized();
        }
        const Vector3 level = HeadingAt(DirectionOf(0, longitude), 0);
        mesh.tangents.push_back(
            Engine::Vector4::From((level - Vector3::Project(level, vertex.normal)).Normalized(), -1));
        return vertex;
    });
    return mesh;
}

} // namespace Bake
