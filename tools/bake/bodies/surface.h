/// The colour and relief of a whole globe, while it is being painted.
#pragma once

#include "bake/imaging/globe.h"
#include "bake/imaging/raster.h"

namespace Bake {

/// A round part of a globe. The default is all of it.
struct Cap {
    Vector3 centre = Vector3::Up();
    /// In radians.
    float radius = PI;
};

class Surface {
public:
    /// `width` cells around the equator, and half as many from pole to pole.
    Surface(int width, Rgb ground);

    Raster<Rgb> color;
    /// Above the sphere, in radii.
    Raster<float> height;

    /// The distance between neighbouring cells on the equator, in radians.
    float CellSize() const { return 2 * PI / color.width; }

    /// Calls `visit(x, y, direction)` for the cells of a cap, and for a few just outside it.
    template <class Visitor>
    void ForEachCell(Cap cap, Visitor visit) const {
        const Vector2 centre = UvOf(cap.centre);
        const int firstRow = std::max(0, int((centre.y - cap.radius / PI) * color.height));
        const int lastRow = std::min(color.height - 1, int((centre.y + cap.radius / PI) * color.height));
        for (int y = firstRow; y <= lastRow; ++y) {
            const int count = ColumnsWithin(cap, y);
            int x = (int(centre.x * color.width) - count / 2 + color.width) % color.width;
            for (int i = 0; i < count; ++i, x = x + 1 < color.width ? x + 1 : 0)
                visit(x, y, Vector3{_rows[y].x * _columns[x].x, _rows[y].y, _rows[y].x * _columns[x].y});
        }
    }

    /// How steeply the ground rises towards the east (x) and the north (y).
    Vector2 SlopeAt(int x, int y) const;
    /// The relief as a normal map: east, north and up in red, green and blue, each scaled from -1..1 to 0..1.
    Raster<Rgb> NormalMap(float exaggeration) const;

private:
    int ColumnsWithin(Cap cap, int y) const;

    /// The cosine and sine of each column's longitude and each row's latitude.
    std::vector<Vector2> _columns, _rows;
};

/// Averages along the rows near the poles until cells are as wide as they are high, so the map shows no pinch there.
void SoftenPoles(Raster<Rgb>& map);

} // namespace Bake
