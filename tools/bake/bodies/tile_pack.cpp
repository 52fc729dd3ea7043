#include "bake/bodies/tile_pack.h"

#include "bake/imaging/cube_faces.h"
#include "bake/imaging/globe.h"

namespace Bake {
namespace {

constexpr int TILE_SIDE = 256;
constexpr int JPEG_QUALITY = 90;
/// A normal map keeps its slopes in red and green, which JPEG would blur and let step at the tiles' edges; under a low
/// Sun those steps show as lines of light and shade.
constexpr int RELIEF_JPEG_QUALITY = 95;

void AppendNumber(Engine::Bytes& file, std::int64_t number, int size) {
    for (int i = 0; i < size; ++i)
        file.push_back(std::uint8_t(number >> 8 * i));
}

void AppendName(Engine::Bytes& file, std::string_view name) {
    AppendNumber(file, std::ssize(name), 1);
    file.insert(file.end(), name.begin(), name.end());
}

/// The outer texels of a tile lie on its edges, and so on the edges of its neighbours, which hold the same values
/// there: the shaders map a tile's coordinates from 0 to 1 onto the outer texels' centres, so filtering runs on
/// smoothly from one tile into the next. With texels that stop half a texel short of the edge instead, each side would
/// hold its own edge texel up to the border and jump there, which a low Sun on a normal map turns into a line.
template <class Function>
Engine::Image CutTile(int column, int row, int level, Function valueAt) {
    auto tile = Engine::Image::Filled(TILE_SIDE, TILE_SIDE);
    const float tiles = float(1 << level);
    for (int y = 0; y < TILE_SIDE; ++y) {
        for (int x = 0; x < TILE_SIDE; ++x) {
            const Vector2 within{float(x) / (TILE_SIDE - 1), float(y) / (TILE_SIDE - 1)};
            tile.At(x, y) = ToColor32(valueAt((Vector2{float(column), float(row)} + within) / tiles));
        }
    }
    return tile;
}

/// Bilinear over a face, for coordinates in 0..1, held at the face's outer texels.
Rgb SampleFace(const Raster<Rgb>& face, Vector2 uv) {
    const float column = std::clamp(uv.x * face.width - 0.5f, 0.0f, face.width - 1.0f);
    const float row = std::clamp(uv.y * face.height - 0.5f, 0.0f, face.height - 1.0f);
    const int x = std::min(int(column), face.width - 2), y = std::min(int(row), face.height - 2);
    return Mix(Mix(face.At(x, y), face.At(x + 1, y), column - x),
               Mix(face.At(x, y + 1), face.At(x + 1, y + 1), column - x), row - y);
}

} // namespace

void TilePack::Add(const std::string& type, const Raster<Rgb>& map) {
    _types.push_back(type);
    for (std::size_t i = 0; i < std::size(CUBE_FACES); ++i) {
        const CubeFace& face = CUBE_FACES[i];
        const auto project = [&](Vector2 uv) { return map.Sample(UvOf(face.PointAt(uv))); };
        std::ranges::copy(AddFace(project, type == "_BumpTex"), std::back_inserter(_entries[i]));
    }
}

std::vector<TilePack::Entry> TilePack::AddFace(const std::function<Rgb(Vector2)>& project, bool relief) {
    const int side = TILE_SIDE << _maxLevel;
    Raster<Rgb> face = Raster<Rgb>::From(side, side, project);
    std::vector<Entry> entries;
    for (int level = _maxLevel; level >= 0; --level) {
        std::vector<Entry> ofLevel;
        for (int column = 0; column < 1 << level; ++column) {
            for (int row = 0; row < 1 << level; ++row) {
                // The deepest level reads the map itself, which both faces at a cube's edge see alike; the others
                // read the level below, averaged, so that their finer detail does not alias.
                const Engine::Image tile =
                    level == _maxLevel ? CutTile(column, row, level, project)
                                       : CutTile(column, row, level, [&](Vector2 uv) { return SampleFace(face, uv); });
                const Engine::Bytes jpeg = tile.EncodeJpeg(relief ? RELIEF_JPEG_QUALITY : JPEG_QUALITY, relief);
                ofLevel.push_back({std::ssize(_data), std::ssize(jpeg)});
                _data.insert(_data.end(), jpeg.begin(), jpeg.end());
            }
        }
        entries.insert(entries.begin(), ofLevel.begin(), ofLevel.end());
        // Each new centre is the corner of four old cells, so this is their mean and nothing wraps round the edge.
        face = Raster<Rgb>::From(face.width / 2, face.height / 2, [&](Vector2 uv) { return face.Sample(uv); });
    }
    return entries;
}

Engine::Bytes TilePack::Index() const {
    Engine::Bytes file;
    AppendNumber(file, _maxLevel, 4);
    AppendNumber(file, std::ssize(CUBE_FACES), 4);
    for (const CubeFace& face : CUBE_FACES)
        AppendName(file, face.name);
    AppendNumber(file, std::ssize(_types), 4);
    for (const std::string& type : _types)
        AppendName(file, type);
    for (const std::vector<Entry>& ofFace : _entries) {
        for (const Entry& entry : ofFace) {
            AppendNumber(file, entry.offset, 8);
            AppendNumber(file, entry.length, 8);
        }
    }
    return file;
}

} // namespace Bake
