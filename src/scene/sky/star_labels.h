/// The captions of the named stars, seen from outside the solar system. They fade together while the camera zooms,
/// and once it has settled those that would crowd a nearer one, or lie at quite another scale, give way.
#pragma once

#include "engine/graphics/camera.h"
#include "engine/text/text_mesh.h"

namespace Orvane::Skyloom {

class Planet;

class StarLabels final : public Engine::Component {
public:
    /// The main interface's opacity, which the captions follow.
    float InterfaceAlpha = 1;

    int NumLabels() const { return int(_labels.size()); }
    void UpdateFix(const Engine::Camera& mainCamera, const Planet& selected, Engine::Vector3 sunPosition);
    /// The star whose caption is at a point of the screen.
    std::optional<int> HitTest(Engine::Vector2 screenPosition) const;

private:
    struct StarLabel {
        Engine::Handle<Engine::TextMesh> text;
        Engine::Vector2 screenPosition;
        bool inView = false;
        /// From 0, when it has given way, to 1.
        float shown = 0;
    };

    void OnCreate() override;
    void FadeWithZoom(float logDistance);
    void Place(const Engine::Camera& mainCamera, int reference, Engine::Vector3 sunPosition, bool inRange);
    void SortStars(Engine::Vector3 cameraFromSun);
    void Thin(int reference, float viewDistance);
    bool HasRoom(std::size_t rank, int reference, float viewDistance) const;

    std::vector<StarLabel> _labels;
    /// Indices, nearest to the camera first.
    std::vector<int> _sortedStars;
    float _alpha = 0;
    float _lastLogDistance = 0;
    float _sortedAtDistance = 0;
    bool _anyInView = true;
};

} // namespace Orvane::Skyloom
