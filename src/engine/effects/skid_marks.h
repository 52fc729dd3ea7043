/// Marks that a wheel leaves on the ground: a strip of quads, each joining a mark to the one before it, drawn with
/// the renderer's material. It keeps at most `capacity` marks; a new one takes the place of the oldest. Points are in
/// the world; the object may stand anywhere. Main thread only.
#pragma once

#include "engine/graphics/mesh.h"
#include "engine/graphics/renderer.h"

namespace Engine {

class SkidMarks final : public Renderer {
public:
    static constexpr int NONE = -1;
    /// Where a mark is laid on ground already pressed (`IsPressed`), the share of its intensity that it keeps.
    static constexpr float PRESSED_AGAIN = 0.3f;

    /// `width` is the mark's width across the wheel's path, in units; capacity is at least 1.
    explicit SkidMarks(int capacity = 512, float width = 0.3f);

    /// Adds a mark where the wheel touches the ground, of `intensity` 0 (none) to 1, joined by a quad to the
    /// mark `previous` (NONE or a mark since overwritten starts a new strip), and drawn `PRESSED_AGAIN` as dark
    /// where the ground is already pressed. Answers the new mark's index.
    int AddSkidMark(Vector3 point, Vector3 normal, float intensity, int previous);

    /// Whether `point`, in the world, lies on ground that a mark already pressed before the strip that ends at
    /// `previous` came its last two widths: where a track crosses an older one, or comes back over itself.
    bool IsPressed(Vector3 point, int previous) const;

    int Capacity() const { return int(_marks.size()); }
    /// How many marks there are now, at most Capacity.
    int Count() const { return _count; }
    /// How many of them are joined to the one before, and so drawn as a quad.
    int QuadCount() const;
    /// Four corners and a quad's six indices for each mark's place laid so far, up to the capacity.
    const Mesh& Strip() const { return *_mesh; }

    std::optional<Bounds> LocalBounds() const override;

private:
    struct Mark {
        Vector3 point, normal, left, right;
        float intensity = 0;
        /// The distance along the strip, for the texture.
        float along = 0;
        /// Which mark joins it, or NONE; and its serial number, so a join to a mark since overwritten is seen.
        int previous = NONE;
        long serial = -1;
        long previousSerial = -1;
    };

    void Draw(const Camera& camera, const Material& material, int index) override;
    void WriteQuad(int index);

    std::vector<Mark> _marks;
    float _width;
    int _next = 0, _count = 0;
    long _serial = 0;
    MeshPtr _mesh;
    /// LocalBounds, until the next mark: cameras ask for it every frame, and a still strip keeps it.
    mutable std::optional<std::optional<Bounds>> _bounds;
};

} // namespace Engine
