/*
 * Refreshes the surface through one coroutine, which Update starts again once the last has ended.
 * For each layer in turn a pass projects the faces' vertices, gathers the tiles to draw into one
 * set, has the layer make or queue tiles to match it, and then updates the meshes, with a frame's
 * wait between steps. The view and the draw level are taken once per pass. Changes of the light do
 * not wait for a pass but go straight to the layers.
 */
#include "loading/tiles/obj6.h"

#include "engine/base/log.h"
#include "loading/tiles/obj.h"

#include <algorithm>

using namespace Engine;

namespace Orvane {
namespace {

/// In radii: within each of these the draw level is one deeper.
constexpr std::array DISTANCES{4.4f, 3.3f, 2.1f, 1.5f, 1.28f};
constexpr float CLOUDS_RADIUS = 1.005f;

} // namespace

void Obj6::Init(std::string dirName, int maxTexLevel, int maxMeshLevel) {
    Object().SetName("HiSurface");
    _dirName = std::move(dirName);
    _maxTexLevel = maxTexLevel;
    _maxMeshLevel = maxMeshLevel;
    ResetDrawLevelLimit();
}

int Obj6::AddLayer(std::vector<std::string> texTypes, std::string_view shader, const std::string& name) {
    ShaderPtr found = Shader::Find(shader);
    if (!found)
        Log::Error("There is no shader \"{}\" for the tiles of {}", shader, _dirName);
    auto& layer = Object().AddChild(name).AddComponent<Obj6Layer>(*this, std::move(texTypes), std::move(found));
    layer.Init(_maxMeshLevel, name.find("Clouds") != name.npos ? CLOUDS_RADIUS : 1);
    _layers.push_back(&layer);
    return int(_layers.size()) - 1;
}

void Obj6::SetColorForLayer(int layer, Color color) {
    if (HasLayer(layer))
        _layers[layer]->SetColor(color);
}

void Obj6::SetAngleRotForLayer(float angle, int layer) {
    if (HasLayer(layer))
        _layers[layer]->SetAngleRot(angle);
}

// Counts the distances that the camera is inside, then caps the count. At 1.4 radii it is within
// 4.4, 3.3, 2.1 and 1.5, which gives level 4; at exactly 1.5 the strict comparison gives 3. A
// negative limit ends as 0.
int Obj6::CommonDrawLevel() const {
    const auto level = std::ranges::count_if(DISTANCES, [this](float distance) { return distanceValue < distance; });
    return std::max(std::min({int(level), _maxTexLevel, _commonDrawLevelLimiter}), 0);
}

void Obj6::SetLightDir(Vector4 light) {
    _lightDir = light;
    Shader::SetGlobalVector("_LightDirHS", light);
    std::ranges::for_each(_layers, &Obj6Layer::LightUpdate);
}

void Obj6::SetShadows(const SunShadows& shadows) {
    // Must look at the old shadows before they are replaced. When the last caster goes, the flag
    // stays true for this call, so that the tiles are told of it; the next call without casters
    // clears it.
    _shadowsToApply = shadows.Any() || _shadows.Any();
    _shadows = shadows;
}

void Obj6::SetLightPos(Color sunPos) {
    _lightPos = sunPos;
    std::ranges::for_each(_layers, &Obj6Layer::LightUpdate);
}

bool Obj6::IsReady() const {
    return std::ranges::all_of(_layers, &Obj6Layer::IsLayerReady);
}

void Obj6::Update() {
    if (objCamera && !IsRunning(_pass))
        _pass = StartRoutine(UpdateObjects());
}

void Obj6::OnDisable() {
    // The pass has to stop before the faces are cleaned, or it would resume with its old set and
    // make tiles again.
    StopRoutine(_pass);
    for (const Obj6Layer* layer : _layers)
        std::ranges::for_each(layer->Faces(), &Obj::CleanData);
}

Routine Obj6::UpdateObjects() {
    const TileView view = TileView::Of(*objCamera, Object().Position());
    const int drawLevel = CommonDrawLevel();
    // The index is checked afresh after each layer, so one that is added while a pass is under way
    // is still visited.
    for (int layer = 0; HasLayer(layer); ++layer)
        co_await UpdateLayer(_layers[layer], view, drawLevel);
}

Routine Obj6::UpdateLayer(Obj6Layer* layer, TileView view, int drawLevel) {
    for (Obj* face : layer->Faces()) {
        // Frames go by between faces, and the camera may be gone after any of them. The later
        // steps need only the copied view.
        if (!objCamera)
            co_return;
        face->PrepareVertex(*objCamera);
        co_await NextFrame();
    }
    std::set<SimpleTile> drawTiles;
    for (const Obj* face : layer->Faces()) {
        face->PrepareVisibilityLists(view, drawLevel, drawTiles);
        co_await NextFrame();
    }
    layer->KeepOnly(drawTiles);
    co_await NextFrame();
    for (Obj* face : layer->Faces()) {
        face->FixUpdate();
        co_await NextFrame();
    }
}

} // namespace Orvane
