/// A cloud of point sprites: stars, the galaxy, a belt. Shared by its builder and every renderer that lists it.
#pragma once

#include "engine/base/quaternion.h"
#include "engine/graphics/assets.h"
#include "render/color_byte.h"

#include <string>
#include <vector>

namespace Orvane {

/// A point wants to be size x sqrt(DistanceAttenuation) / distance pixels across in a view 720 pixels high, and in
/// proportion in others. It is drawn within MinSize..MaxSize, and below FadeTreshold it fades out.
struct GLPointsParams {
    float MinSize = 0, MaxSize = 0;
    float DistanceAttenuation = 0;
    float FadeTreshold = 0;
    float MaxAlpha = 1;
    /// Scales the positions, not the sprites.
    float SizeScale = 1;

    GLPointsParams() = default;
    GLPointsParams(float minSize, float maxSize, float sizeScale, float fadeTreshold, float distanceAttenuation)
        : MinSize(minSize), MaxSize(maxSize), DistanceAttenuation(distanceAttenuation), FadeTreshold(fadeTreshold),
          SizeScale(sizeScale) {}
};

class GLPointsData {
public:
    /// Hands the three arrays to the device, in place of what it had. They must have one length.
    void UpdateVBO();
    /// Null until UpdateVBO.
    const Engine::MeshPtr& VBO() const { return _vbo; }

    /// Each of these sends one point to the device, and throws for an index outside the arrays.
    void SetPointColor(int index, Engine::Color c);
    /// Shows the point white with this opacity; `Colors` keeps its value.
    void SetPointAlpha(int index, float alpha);
    void SetPointPosition(int index, Engine::Vector3 p);

    std::string name;
    bool Active = false;
    Engine::TexturePtr Tex;
    GLPointsParams Params;
    Engine::Vector3 PointsDataPosition;
    Engine::Quaternion PointsDataRotation;

    std::vector<Engine::Vector3> Points;
    std::vector<ColorByte> Colors;
    std::vector<float> Sizes;

private:
    bool IsUploaded(int index) const;

    Engine::MeshPtr _vbo;
};

using GLPointsList = std::vector<std::shared_ptr<GLPointsData>>;

} // namespace Orvane
