#include "loading/scene_components/craft_shadow.h"

#include "engine/graphics/graphics.h"
#include "engine/graphics/material.h"

#include <algorithm>
#include <cmath>

namespace Orvane {

using namespace Engine;

namespace {

/// Below this height of the Sun over the craft's plane (its sine) the shadow would stretch out of the mask's reach.
constexpr float LOWEST_SUN = 0.08f;
/// How far the ground round a craft may rise or fall from its plane, in units, for the triangles gathered.
constexpr float RELIEF = 1.5f;
/// How far the craft must move, in units, or its Sun turn in its axes, in radians, before the shadow is worked out
/// anew.
constexpr float MOVE = 0.005f, TURN = 0.004f;

Vector2 Low2(Vector2 a, Vector2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

Vector2 High2(Vector2 a, Vector2 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

} // namespace

Vector3 CraftShadow::ToSun() const {
    return sun ? -sun->Forward() : Vector3::Up();
}

Vector2 CraftShadow::MaskUv(Vector3 world) const {
    if (!craft || _size.x <= 0)
        return {-1, -1};
    return MaskUvOf(craft->InverseTransformPoint(world));
}

Vector2 CraftShadow::MaskUvOf(Vector3 local) const {
    const Vector3 toSun = _maskSun;
    const Vector3 onPlane = local - toSun * ((local.y - base) / toSun.y);
    return {(onPlane.x - _corner.x) / _size.x, (onPlane.z - _corner.y) / _size.y};
}

float CraftShadow::Cover(Vector3 world) const {
    const Vector2 uv = MaskUv(world);
    if (!_drawn || uv.x < 0 || uv.y < 0 || uv.x >= 1 || uv.y >= 1)
        return 0;
    return _cover[std::size_t(int(uv.y * float(side))) * std::size_t(side) + std::size_t(int(uv.x * float(side)))];
}

void CraftShadow::Start() {
    side = std::clamp(side, 16, 2048);
    Image blank = Image::Filled(side, side, {255, 255, 255, 0});
    _mask = Texture::Create(blank, {.mipmaps = false, .filter = TextureFilter::Bilinear, .wrap = TextureWrap::Clamp});
    _cover.assign(std::size_t(side) * std::size_t(side), 0);
    if (SharedMaterial(0))
        OwnMaterial(0)->SetMainTexture(_mask);
    if (!ground)
        return;
    const MeshData& data = ground->Data();
    const Matrix4x4 toWorld = groundObject ? groundObject->LocalToWorld() : Matrix4x4::Identity();
    const Quaternion turn = groundObject ? groundObject->Rotation() : Quaternion::Identity();
    _points.reserve(data.vertices.size());
    for (const Vector3 vertex : data.vertices)
        _points.push_back(toWorld.MultiplyPoint3x4(vertex));
    for (std::size_t i = 0; i < data.vertices.size(); ++i)
        _normals.push_back(i < data.normals.size() ? (turn * data.normals[i]).Normalized() : Vector3::Up());
    for (const auto& subMesh : data.subMeshes)
        _triangles.insert(_triangles.end(), subMesh.begin(), subMesh.end());
    if (_points.empty())
        return;
    Vector2 high = _low = {_points.front().x, _points.front().z};
    for (const Vector3 p : _points) {
        _low = Low2(_low, {p.x, p.z});
        high = High2(high, {p.x, p.z});
    }
    _columns = int((high.x - _low.x) / BUCKET) + 1;
    _rows = int((high.y - _low.y) / BUCKET) + 1;
    _buckets.assign(std::size_t(_columns) * std::size_t(_rows), {});
    for (std::size_t t = 0; t + 2 < _triangles.size(); t += 3) {
        Vector2 a{Mathf::INFINITE, Mathf::INFINITE}, b = -a;
        for (std::size_t k = 0; k < 3; ++k) {
            const Vector3 p = _points[_triangles[t + k]];
            a = Low2(a, {p.x, p.z});
            b = High2(b, {p.x, p.z});
        }
        for (int row = int((a.y - _low.y) / BUCKET); row <= int((b.y - _low.y) / BUCKET); ++row)
            for (int column = int((a.x - _low.x) / BUCKET); column <= int((b.x - _low.x) / BUCKET); ++column)
                _buckets[std::size_t(row) * std::size_t(_columns) + std::size_t(column)].push_back(
                    std::uint32_t(t / 3));
    }
}

CraftShadow::Silhouette CraftShadow::DrawSilhouette(const MeshData* caster, Vector3 localSun, float base, float blur,
                                                    float spread, int side) {
    Silhouette drawing;
    drawing.sun = localSun;
    std::vector<float>& cover = drawing.cover;
    cover.assign(std::size_t(side) * std::size_t(side), 0.0f);
    drawing.drawn = caster && localSun.y > LOWEST_SUN;
    if (drawing.drawn) {
        const MeshData& data = *caster;
        std::vector<Vector2> flat;
        flat.reserve(data.vertices.size());
        float highest = 0;
        for (const Vector3 p : data.vertices) {
            const Vector3 q = p - localSun * ((p.y - base) / localSun.y);
            flat.push_back({q.x, q.z});
            highest = std::max(highest, p.y - base);
        }
        Vector2 low = flat.empty() ? Vector2{} : flat.front(), high = low;
        for (const Vector2 q : flat) {
            low = Low2(low, q);
            high = High2(high, q);
        }
        // Square texels, and a margin of empty ones round the silhouette, as wide as the widest penumbra, so that the
        // clamped edge reads none. The penumbra widens with the height of what casts it over the plane, along the
        // slanting ray.
        const float reach = highest * spread / localSun.y;
        const int margin = 2 + int(std::ceil(blur));
        const float texel = (std::max({high.x - low.x, high.y - low.y, 0.01f}) + 2 * reach) / float(side - 2 * margin);
        const Vector2 corner = drawing.corner = low - Vector2::One() * (float(margin) * texel + reach);
        drawing.size = Vector2::One() * (float(side) * texel);
        const auto inTexels = [&](Vector2 q) { return (q - corner) / texel; };
        // The mask covered or not, and how far above the plane the lowest triangle over each covered texel is.
        std::vector<float> height(cover.size(), Mathf::INFINITE);
        for (const auto& subMesh : data.subMeshes)
            for (std::size_t t = 0; t + 2 < subMesh.size(); t += 3) {
                const Vector2 a = inTexels(flat[subMesh[t]]), b = inTexels(flat[subMesh[t + 1]]),
                              c = inTexels(flat[subMesh[t + 2]]);
                const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
                if (std::abs(area) < 1e-9f)
                    continue;
                const float ha = data.vertices[subMesh[t]].y - base, hb = data.vertices[subMesh[t + 1]].y - base,
                            hc = data.vertices[subMesh[t + 2]].y - base;
                const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}) - 0.5f)));
                const int x1 = std::min(side - 1, int(std::ceil(std::max({a.x, b.x, c.x}) - 0.5f)));
                const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}) - 0.5f)));
                const int y1 = std::min(side - 1, int(std::ceil(std::max({a.y, b.y, c.y}) - 0.5f)));
                const float sign = area > 0 ? 1.0f : -1.0f;
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x) {
                        const Vector2 p{float(x) + 0.5f, float(y) + 0.5f};
                        const auto edge = [&](Vector2 from, Vector2 to) {
                            return sign * ((to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x));
                        };
                        const float wa = edge(b, c), wb = edge(c, a), wc = edge(a, b);
                        if (wa < 0 || wb < 0 || wc < 0)
                            continue;
                        const std::size_t i = std::size_t(y) * std::size_t(side) + std::size_t(x);
                        cover[i] = 1;
                        height[i] = std::min(height[i], (wa * ha + wb * hb + wc * hc) / std::abs(area));
                    }
            }
        // Summed tables of the cover and of the height where covered, one row and column wider, so that any
        // rectangle's sum takes four look-ups.
        const auto SIDE = std::size_t(side) + 1;
        std::vector<double> covered(SIDE * SIDE, 0), raised(covered.size(), 0);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const std::size_t i = std::size_t(y) * std::size_t(side) + std::size_t(x);
                const std::size_t at = std::size_t(y + 1) * SIDE + std::size_t(x + 1);
                const double c = cover[i], h = c > 0 ? double(height[i]) : 0.0;
                covered[at] = c + covered[at - 1] + covered[at - SIDE] - covered[at - SIDE - 1];
                raised[at] = h + raised[at - 1] + raised[at - SIDE] - raised[at - SIDE - 1];
            }
        const auto sum = [&](const std::vector<double>& table, int x, int y, int r) {
            const int x0 = std::clamp(x - r, 0, side), x1 = std::clamp(x + r + 1, 0, side);
            const int y0 = std::clamp(y - r, 0, side), y1 = std::clamp(y + r + 1, 0, side);
            const auto cell = [&](int u, int v) { return table[std::size_t(v) * SIDE + std::size_t(u)]; };
            return cell(x1, y1) - cell(x0, y1) - cell(x1, y0) + cell(x0, y0);
        };
        const auto box = [&](int x, int y, int r) {
            return float(sum(covered, x, y, r) / double((2 * r + 1) * (2 * r + 1)));
        };
        // Each texel averages the cover over a square as wide as the penumbra there: `blur` texels where the craft
        // meets the ground, widening with the height of the nearby triangles that cast it, found in the widest
        // square that could reach it. A box of a fractional width is the blend of the two whole ones round it.
        const float perHeight = spread / localSun.y / texel;
        const int search = int(std::ceil(blur)) + int(std::ceil(reach / texel));
        std::vector<float> soft(cover.size(), 0);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const double found = sum(covered, x, y, search);
                if (found <= 0)
                    continue;
                const float over = float(sum(raised, x, y, search) / found);
                const float r = std::min(blur + over * perHeight, float(search));
                const int whole = int(r);
                const float part = r - float(whole);
                const float lower = box(x, y, whole);
                soft[std::size_t(y) * std::size_t(side) + std::size_t(x)] =
                    part > 0 ? lower + (box(x, y, whole + 1) - lower) * part : lower;
            }
        cover.swap(soft);
    }
    drawing.pixels.assign(std::size_t(side) * std::size_t(side) * 4, 255);
    for (std::size_t i = 0; i < cover.size(); ++i)
        drawing.pixels[i * 4 + 3] = std::uint8_t(std::lround(255 * std::clamp(cover[i], 0.0f, 1.0f)));
    return drawing;
}

void CraftShadow::Show(Silhouette drawing) {
    _cover = std::move(drawing.cover);
    _corner = drawing.corner;
    _size = drawing.size;
    _maskSun = drawing.sun;
    _drawn = drawing.drawn;
    _mask->Update(0, 0, side, side, drawing.pixels);
}

void CraftShadow::Gather() {
    MeshData& data = _mesh->Clear();
    data.uv.clear();
    data.normals.clear();
    _bounds.reset();
    if (!_drawn || _buckets.empty())
        return;
    // The mask's rectangle on the craft's plane, in the world, widened by how far the Sun's rays shift over the
    // ground's rise and fall.
    const Vector3 toSun = ToSun();
    const float shift = toSun.y > 0 ? RELIEF * std::sqrt(toSun.x * toSun.x + toSun.z * toSun.z) / toSun.y : 0;
    Vector2 low{Mathf::INFINITE, Mathf::INFINITE}, high = -low;
    for (const Vector2 corner :
         {_corner, _corner + Vector2{_size.x, 0}, _corner + Vector2{0, _size.y}, _corner + _size}) {
        const Vector3 world = craft->TransformPoint({corner.x, base, corner.y});
        low = Low2(low, {world.x, world.z});
        high = High2(high, {world.x, world.z});
    }
    low = low - Vector2::One() * (shift + 0.1f);
    high = high + Vector2::One() * (shift + 0.1f);
    const int c0 = std::clamp(int((low.x - _low.x) / BUCKET), 0, _columns - 1),
              c1 = std::clamp(int((high.x - _low.x) / BUCKET), 0, _columns - 1),
              r0 = std::clamp(int((low.y - _low.y) / BUCKET), 0, _rows - 1),
              r1 = std::clamp(int((high.y - _low.y) / BUCKET), 0, _rows - 1);
    std::vector<std::uint32_t> taken;
    for (int row = r0; row <= r1; ++row)
        for (int column = c0; column <= c1; ++column)
            for (const std::uint32_t t : _buckets[std::size_t(row) * std::size_t(_columns) + std::size_t(column)])
                taken.push_back(t);
    std::ranges::sort(taken);
    taken.erase(std::unique(taken.begin(), taken.end()), taken.end());
    std::vector<std::uint32_t> triangles;
    Vector3 boundsLow{Mathf::INFINITE, Mathf::INFINITE, Mathf::INFINITE}, boundsHigh = -boundsLow;
    // The world's points in the craft's axes and in this object's, each by one matrix worked out once: the ground
    // round a rover holds thousands of triangles, gathered again in each frame that it drives.
    const Matrix4x4 toCraft = craft->LocalToWorld().Inverse(), toOwn = Object().LocalToWorld().Inverse();
    const Quaternion ownTurn = Quaternion::Inverse(Object().Rotation());
    for (const std::uint32_t t : taken) {
        Vector2 uv[3];
        for (int k = 0; k < 3; ++k)
            uv[k] = _size.x > 0 ? MaskUvOf(toCraft.MultiplyPoint3x4(_points[_triangles[t * 3 + std::uint32_t(k)]]))
                                : Vector2{-1, -1};
        const auto outside = [&](auto test) { return test(uv[0]) && test(uv[1]) && test(uv[2]); };
        if (outside([](Vector2 q) { return q.x < 0; }) || outside([](Vector2 q) { return q.x > 1; }) ||
            outside([](Vector2 q) { return q.y < 0; }) || outside([](Vector2 q) { return q.y > 1; }))
            continue;
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t vertex = _triangles[t * 3 + std::uint32_t(k)];
            triangles.push_back(std::uint32_t(data.vertices.size()));
            const Vector3 world = _points[vertex];
            data.vertices.push_back(toOwn.MultiplyPoint3x4(world));
            data.normals.push_back(ownTurn * _normals[vertex]);
            data.uv.push_back(uv[k]);
            boundsLow = Vector3::Min(boundsLow, data.vertices.back());
            boundsHigh = Vector3::Max(boundsHigh, data.vertices.back());
        }
    }
    data.subMeshes.assign(1, std::move(triangles));
    if (!data.vertices.empty())
        _bounds = Bounds::MinMax(boundsLow, boundsHigh);
}

void CraftShadow::LateUpdate() {
    if (!craft || !_mask)
        return;
    // The silhouette asked for in the last frame, drawn aside while that frame was drawn, takes the place of the one
    // shown: always the next frame, so that the shadow keeps a frame behind the turn at most, however fast the frames.
    bool shown = false;
    if (_drawing.valid()) {
        Show(_drawing.get());
        shown = true;
    }
    const Vector3 localSun = craft->InverseTransformDirection(ToSun()).Normalized();
    if (!_shownOnce) {
        // The first is drawn at once, so that the craft never stands without its shadow.
        Show(DrawSilhouette(caster ? &caster->Data() : nullptr, localSun, base, blur, spread, side));
        _askedSun = localSun;
        shown = _shownOnce = true;
    } else if (Vector3::Distance(localSun, _askedSun) > TURN) {
        // As the Sun turns in the craft's axes the next is drawn on a thread of its own while this frame is drawn:
        // a frame's turn moves the shadow's edge by far less than a texel.
        _askedSun = localSun;
        _drawing = std::async(
            std::launch::async, [mesh = caster, localSun, base = base, blur = blur, spread = spread, side = side] {
                return DrawSilhouette(mesh ? &mesh->Data() : nullptr, localSun, base, blur, spread, side);
            });
    }
    const Vector3 at = craft->Position();
    const Quaternion turn = craft->Rotation();
    if (shown || Vector3::Distance(at, _gatheredAt) > MOVE ||
        Quaternion::Angle(turn, _gatheredTurn) > 0.05f * Mathf::RAD_TO_DEG) {
        _gatheredAt = at;
        _gatheredTurn = turn;
        Gather();
    }
}

std::optional<Bounds> CraftShadow::LocalBounds() const {
    return _bounds;
}

void CraftShadow::Draw(const Camera&, const Material& material, int) {
    if (_bounds)
        Graphics::DrawMesh(*_mesh, Object().LocalToWorld(), material);
}

} // namespace Orvane
