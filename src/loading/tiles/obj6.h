/// A body's high-resolution surface: a unit sphere in layers, whose tiles stream from a pack as the camera nears.
/// docs/close-ups.md explains it. While it is switched off it keeps only the six coarsest tiles of each layer.
#pragma once

#include "engine/graphics/camera.h"
#include "loading/tiles/obj6_layer.h"
#include "loading/tiles/sun_shadows.h"
#include "loading/tiles/tile_view.h"

namespace Orvane {

class Obj6 final : public Engine::Component {
public:
    /// The tiles are chosen for this camera; without one nothing happens.
    Engine::Handle<Engine::Camera> objCamera;
    /// From the centre to the camera, in radii. The owner sets it in every frame.
    float distanceValue = 0;

    /// `dirName` is the path of the pack without its extensions. Faces are 2^maxMeshLevel cells across.
    void Init(std::string dirName, int maxTexLevel, int maxMeshLevel);
    /// Answers the layer's index. A layer with "Clouds" in its name floats a little above the ground.
    int AddLayer(std::vector<std::string> texTypes, std::string_view shader, const std::string& name);
    /// Both ignore an index that no layer has.
    void SetColorForLayer(int layer, Engine::Color color);
    void SetAngleRotForLayer(float angle, int layer);

    void SetDrawLevelLimit(int maxDrawLevel) { _commonDrawLevelLimiter = maxDrawLevel; }
    void ResetDrawLevelLimit() { _commonDrawLevelLimiter = _maxTexLevel; }
    /// The deepest level that is wanted at this distance.
    int CommonDrawLevel() const;

    /// The unit vector to the Sun in the surface's axes, and the same coded as a colour.
    Engine::Vector4 LightDir() const { return _lightDir; }
    void SetLightDir(Engine::Vector4 light);
    Engine::Color LightPos() const { return _lightPos; }
    void SetLightPos(Engine::Color sunPos);
    /// In the surface's axes, as for the light; they reach the tiles with the next light.
    const SunShadows& Shadows() const { return _shadows; }
    /// Whether the tiles must be given the shadows with the light: while there are any, and once as they go.
    bool ShadowsToApply() const { return _shadowsToApply; }
    void SetShadows(const SunShadows& shadows);

    /// Whether there is an image for every part of the globe. With a damaged pack there may never be.
    bool IsReady() const;
    const std::string& DirName() const { return _dirName; }
    const std::vector<Obj6Layer*>& Layers() const { return _layers; }

private:
    void Update() override;
    void OnDisable() override;

    /// One pass over all layers, a face in each frame.
    Engine::Routine UpdateObjects();
    Engine::Routine UpdateLayer(Obj6Layer* layer, TileView view, int drawLevel);
    bool HasLayer(int layer) const { return layer >= 0 && layer < std::ssize(_layers); }

    std::string _dirName;
    int _maxTexLevel = 0, _maxMeshLevel = 0;
    int _commonDrawLevelLimiter = 0;
    Engine::Vector4 _lightDir;
    Engine::Color _lightPos;
    SunShadows _shadows;
    bool _shadowsToApply = false;
    /// On children, which live as long as the surface.
    std::vector<Obj6Layer*> _layers;
    Engine::RoutineId _pass = 0;
};

} // namespace Orvane
