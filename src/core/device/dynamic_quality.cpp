#include "core/device/dynamic_quality.h"

#include "engine/scene/scene.h"
#include "engine/scene/time.h"

#include <numeric>

namespace Orvane {
namespace {

constexpr std::size_t WINDOW = 20;
constexpr int TARGET_FPS = 60;
constexpr double RAISE_ABOVE_FPS = 55, LOWER_BELOW_FPS = 15;
/// Longer frames are stalls, such as a return from the background, and say nothing of the rate.
constexpr double MAX_FRAME_SECONDS = 50;

} // namespace

DynamicQuality& DynamicQuality::Instance() {
    Engine::SceneObject* object = Engine::Scene::Find("/DynamicQuality");
    if (!object) {
        object = &Engine::SceneObject::Create("DynamicQuality");
        object->SurviveSceneLoads();
    }
    auto* existing = object->GetComponent<DynamicQuality>();
    return existing ? *existing : object->AddComponent<DynamicQuality>();
}

void DynamicQuality::Update() {
    if (Engine::Time::Resting()) {
        // Frames come slowly on purpose while the picture stays the same.
        Reset();
        _previousFrameTime = 0;
        return;
    }
    const double frameTime = Engine::Time::DeltaTime();
    const double previous = std::exchange(_previousFrameTime, frameTime);
    // A frame much unlike the one before it is a hiccup, not a trend.
    if (frameTime > 0.6 * previous && frameTime < 1.6 * previous && frameTime < MAX_FRAME_SECONDS)
        _frameTimes.push_back(frameTime);
    if (_frameTimes.size() < WINDOW)
        return;

    const double fps = WINDOW / std::accumulate(_frameTimes.begin(), _frameTimes.end(), 0.0);
    _frameTimes.erase(_frameTimes.begin());
    if (Engine::Time::TargetFrameRate() == TARGET_FPS && (fps > RAISE_ABOVE_FPS || fps < LOWER_BELOW_FPS)) {
        Reset();
        QualityChange.Raise(fps > RAISE_ABOVE_FPS ? 1 : -1);
    }
}

} // namespace Orvane
