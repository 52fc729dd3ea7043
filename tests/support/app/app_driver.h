/// Runs the whole app inside a test or a benchmark.
#pragma once

#include "mathlib/numeric/vector3d.h"
#include "scene/bodies/planet.h"
#include "scene/core/solar_system.h"
#include "support/app/scene_parts.h"
#include "support/ui/ui_driver.h"
#include "ui/controls/dynamic_label.h"

namespace Testing {

class AppDriver : public UiDriver {
public:
    enum class Opening {
        /// Returns at once, with the loading screen still to come.
        Watch,
        /// These two return with the camera at the Earth: in the orrery, as a new user finds it, or at true scale.
        Orrery,
        Proportional,
    };

    explicit AppDriver(const DriverOptions& options = {}, Opening opening = Opening::Proportional);

    void Restart() override;
    void FinishOpening();

    /// The live solar system; throws where there is none.
    Orvane::Skyloom::SolarSystem& Scene();
    /// The loaded scene's parts, found in it as the app finds them; null in a scene without.
    static Orvane::Skyloom::SolarSystem* Solar() { return LiveSolarSystem(); }
    /// The main interface; a test fails where there is none.
    static Orvane::Skyloom::SkyloomUI& Interface();
    static Orvane::Skyloom::Movies::FormMovie* Movie() { return LiveMovie(); }
    static Orvane::Skyloom::Spacecraft::ZKL_SceneMain* SceneMain() { return LiveSceneMain(); }
    static Orvane::Skyloom::Spacecraft::SceneInterface* SceneOverlay() { return LiveSceneOverlay(); }
    Orvane::Skyloom::CameraManager& Rig() { return Scene().SolarCameraManager(); }
    /// Throws for an unknown name.
    Orvane::Skyloom::Planet& Body(std::string_view name);
    /// Where the theories put a body at a Julian date, from the Sun, at true scale.
    Orvane::MathLib::Vector3D Place(std::string_view name, double jd);
    /// From one body to another at a Julian date, at true scale.
    Engine::Vector3 Line(std::string_view from, std::string_view to, double jd) {
        return (Place(to, jd) - Place(from, jd)).ToVector3();
    }

    /// Selects a body without a flight, and waits for its textures.
    Orvane::Skyloom::Planet& Visit(std::string_view name);
    /// Stops the clock at a Julian date.
    void SetDate(double jd);
    /// Puts the camera on the side of the selected body that faces `direction`; a distance of 0 keeps the present one.
    void LookFrom(Engine::Vector3 direction, float distance = 0);
    /// From the Sun's side, a little to the left, where a globe looks its best.
    void LookFromDaySide(float distance = 0);
    /// Steps until no flight or transition runs and every body in view has its textures.
    void Settle();
    /// Settles, then lets the selected body's label and the markers' and captions' fades end, as a user sees the
    /// scene when they pause: for pictures.
    void Rest();

    /// The strip at the bottom that names the selected body.
    const Orvane::Interface::DynamicLabel& Label() {
        return Get<Orvane::Interface::DynamicLabel>("BottomDynamicButton");
    }

    /// Pixels from the bottom left.
    Engine::Vector2 OnScreen(Engine::Vector3 world);
    Engine::Vector2 ScreenCentre();
};

/// Options for a run on a recent day, for which the satellites' orbits are known. The day is fixed, so that a run on
/// any date sees the same sky: on some days one of the moons is in its planet's shadow at midnight, and dark.
DriverOptions ARecentDay(DriverOptions options = {});

/// The mean colour of the square around a point of a picture.
Engine::Color MeanColor(const Engine::Image& image, Engine::Vector2 centre, int radius = 4);
/// In 0..1.
float Brightness(const Engine::Image& image, Engine::Vector2 centre, int radius = 4);

} // namespace Testing
