/*
 * Holds the per-cell trigonometry of an equirectangular globe. The constructor tabulates each
 * column's and row's cosine and sine once, and the cap walk, slopes and normal map read those
 * tables. They are sized from the width given there, so the rasters must keep that size.
 */
#include "bake/bodies/surface.h"

namespace Bake {
namespace {

std::vector<Vector2> CosinesAndSines(int count, float range) {
    std::vector<Vector2> table;
    for (int i = 0; i < count; ++i) {
        // Angles belong to cell centres: four rows over PI lie at -67.5, -22.5, 22.5 and 67.5
        // degrees. No row sits on a pole, so dividing by its cosine stays finite.
        const float angle = ((i + 0.5f) / count - 0.5f) * range;
        table.push_back({std::cos(angle), std::sin(angle)});
    }
    return table;
}

} // namespace

Surface::Surface(int width, Rgb ground)
    : color(Raster<Rgb>::Filled(width, width / 2, ground)), height(Raster<float>::Filled(width, width / 2)),
      _columns(CosinesAndSines(width, 2 * PI)), _rows(CosinesAndSines(width / 2, PI)) {}

int Surface::ColumnsWithin(Cap cap, int y) const {
    // The spherical law of cosines, solved for the difference in longitude.
    const float across = _rows[y].x * std::hypot(cap.centre.x, cap.centre.z);
    const float needed = std::cos(std::min(cap.radius + CellSize(), PI)) - _rows[y].y * cap.centre.y;
    if (cap.radius >= PI || needed <= -across)
        return color.width;
    // Twice the half-width plus a margin, capped so that no cell is visited twice.
    return std::min(color.width, 2 * int(Engine::Mathf::Acos(needed / across) / CellSize()) + 3);
}

Vector2 Surface::SlopeAt(int x, int y) const {
    // Columns crowd together towards the poles, so the step widens: at cosine 0.3 it is 3 columns,
    // 0.9 of an equatorial cell.
    const int reach = std::min(int(1 / _rows[y].x), color.width / 4);
    return Vector2{(height.Wrapped(x + reach, y) - height.Wrapped(x - reach, y)) / (reach * _rows[y].x),
                   height.Wrapped(x, y + 1) - height.Wrapped(x, y - 1)} /
           (2 * CellSize());
}

Raster<Rgb> Surface::NormalMap(float exaggeration) const {
    auto normals = Raster<Rgb>::Filled(color.width, color.height);
    ForEachCell({}, [&](int x, int y, Vector3) {
        const Vector3 normal = Vector3::From(SlopeAt(x, y) * -exaggeration, 1);
        normals.At(x, y) = normal * (0.5f / std::sqrt(normal.SqrMagnitude())) + Grey(0.5f);
    });
    return normals;
}

void SoftenPoles(Raster<Rgb>& map) {
    std::vector<int> reach;
    // The reach is 0 wherever the cosine exceeds 0.4, and 2 at 0.15.
    for (const Vector2 row : CosinesAndSines(map.height, PI))
        reach.push_back(int(0.4f / row.x));
    map.SmearRows(reach);
}

} // namespace Bake
