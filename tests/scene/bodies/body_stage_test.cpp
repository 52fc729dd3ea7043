// A body with all its parts in a scene that has no solar-system controller: only the stage's cameras and a context
// of the scene's own making.
#include "astronomy/astro_constants.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/render_texture.h"
#include "engine/scene/scene.h"
#include "scene/bodies/building/planet_loader.h"
#include "scene/bodies/parts/body_surface.h"
#include "scene/core/camera/camera_manager.h"
#include "scene/core/main_scene.h"
#include "scene/core/solar_system.h"
#include "support/app/scene_parts.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"
#include "ui/interface_camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace Orvane::Skyloom {
namespace {

using Engine::Vector3;

/// A stage that shows one selected body, always in its steady view mode, with no info view.
class StageContext final : public IBodyContext {
public:
    CameraManager& Rig() const override { return *Engine::Scene::FindComponent<CameraManager>(); }
    const Planet* SelectedPlanet() const override { return selected; }
    bool IsPlanetMode() const override { return true; }
    bool IsAnimating() const override { return false; }
    float CaptionAlpha() const override { return 1; }
    const std::vector<Planet*>& AllPlanets() const override { return planets; }
    SolarAnimator* Animator() const override { return nullptr; }

    Planet* selected = nullptr;
    std::vector<Planet*> planets;
};

/// Runs the two passes of the bodies each frame, with the selected body at the origin and the camera beside it,
/// square to the Sun, so that half its disc is lit.
class StageFrame final : public Engine::Component {
public:
    Planet* sun = nullptr;
    Planet* selected = nullptr;
    CameraManager* rig = nullptr;
    float cameraDistance = 5;

private:
    void Update() override {
        const double jd = Astronomy::AstroConstants::J2000 + 100;
        sun->Move(jd, 0, 1, -selected->MainPlanet().GetRealPositionByJD(jd), rig->MainPosition);
        const Vector3 toSun = (sun->LastPosition() - selected->LastPosition()).Normalized();
        const Vector3 side = Vector3::Cross(toSun, Vector3::Up()).Normalized();
        rig->MainPosition = selected->LastPosition() + side * cameraDistance;
        rig->MainRotation = Engine::Quaternion::LookRotation(-side);
        rig->UpdateCameras();
        Engine::Scene::Find("/SunLight")->SetPosition(sun->LastPosition());
        sun->MoveTarget(jd, 0, sun->LastPosition(), rig->MainPosition);
    }
};

class BodyStage : public testing::Test {
protected:
    BodyStage() {
        RegisterSceneTemplates();
        Interface::InterfaceCamera::CreateAll();
        BuildSolarStage();
        _rig = Engine::Scene::FindComponent<CameraManager>();
        _rig->SetZNear(0.1f);
        Engine::SceneObject& planets = *Engine::Scene::Find("/SolarAnimator/planets");
        _sun = &PlanetLoader::LoadPlanet("Sun", planets, nullptr, _context);
        _earth = &PlanetLoader::LoadPlanet("Earth", planets, _sun, _context);
        _earth->SetSelected(true);
        _context.selected = _earth;
        _context.planets = {_sun, _earth};
        auto& frame = Engine::SceneObject::Create("StageFrame").AddComponent<StageFrame>();
        frame.sun = _sun;
        frame.selected = _earth;
        frame.rig = _rig;
    }

    /// The picture's pixel at a point of the scene, which must be in view.
    static Engine::Color32 PixelAt(const Engine::Image& picture, const CameraManager& rig, Vector3 world) {
        const Vector3 screen = rig.MainToScreen(world);
        const int x = int(float(picture.width) / 2 + screen.x), y = int(float(picture.height) / 2 + screen.y);
        EXPECT_TRUE(screen.z > 0 && x >= 0 && x < picture.width && y >= 0 && y < picture.height)
            << world.x << " " << world.y << " " << world.z;
        return picture.At(std::clamp(x, 0, picture.width - 1), std::clamp(y, 0, picture.height - 1));
    }

    static int Brightness(Engine::Color32 pixel) { return pixel.r + pixel.g + pixel.b; }

    Testing::EngineDriver _app{{.makeRun = Testing::Runs::Scene}};
    StageContext _context;
    CameraManager* _rig = nullptr;
    Planet* _sun = nullptr;
    Planet* _earth = nullptr;
};

TEST_F(BodyStage, ABodyIsPlacedDressedAndDrawnWithoutTheSolarSystem) {
    ASSERT_EQ(Testing::LiveSolarSystem(), nullptr);
    ASSERT_TRUE(_app.StepUntil([&] { return _earth->TexturesPrepared() && _earth->LODIndex() >= 0; }));
    _app.Step(5);

    EXPECT_NEAR(_earth->LastPosition().Magnitude(), 0, 1e-3f) << "the selected body stands at the origin";
    EXPECT_GT(_sun->LastPosition().Magnitude(), 20000) << "the Sun is an astronomical unit away";
    // Radius 1 from 5 away, in a 40-degree view: the screen size is the disc's share of the shorter side.
    EXPECT_NEAR(_earth->PlanetScreenSize(), _rig->GetCircleScreenSizeByDistance(1, 5), 1e-4f);
    EXPECT_TRUE(_earth->IsAnySurfaceVisible());
    EXPECT_GT(_earth->Visibility(), 0);

    const Engine::Image picture = _app.Screenshot("body_stage_earth");
    const Vector3 toSun = _sun->LastPosition().Normalized();
    const Engine::Color32 day = PixelAt(picture, *_rig, toSun * 0.6f);
    const Engine::Color32 night = PixelAt(picture, *_rig, -toSun * 0.6f);
    const Engine::Color32 space = PixelAt(picture, *_rig, Vector3::Up() * 1.5f);
    EXPECT_GT(Brightness(day), 60) << "the half towards the Sun is lit";
    EXPECT_GT(Brightness(day), 2 * Brightness(night) + 20) << "and brighter than the half away from it";
    EXPECT_LT(Brightness(space), 60) << "the sky about the body stays dark";
}

// The driver builds a program for the way each texture is sampled: a blank that is sampled otherwise than the map that
// replaces it has it built twice. The blank still looks as the shader's own: no clouds, lights or glints.
TEST_F(BodyStage, UntilItsMapsComeABodyWearsItsShadersBlanksSampledAsTheMapsAre) {
    const Engine::MaterialPtr& material = _earth->Surface()->MainMaterial();
    const std::array<Engine::PropertyId, 5> maps{"_MainTex", "_NightTex", "_CloudsTex", "_BumpTex", "_GlossTex"};
    _app.Step();
    ASSERT_FALSE(_earth->TexturesPrepared()) << "the maps are still on their way";
    std::vector<Engine::TexturePtr> first;
    for (const Engine::PropertyId map : maps)
        if (material->HasProperty(map))
            first.push_back(material->GetTexture(map));
    ASSERT_EQ(first.size(), 5U) << "the Earth has every kind of map";
    const auto target = Engine::RenderTexture::Create(2, 2);
    const auto colorOf = [&](const Engine::TexturePtr& texture) {
        Engine::Graphics::Blit(texture, target);
        return target->ReadPixels().At(0, 0);
    };
    for (std::size_t i = 0; i < maps.size(); ++i) {
        ASSERT_NE(first[i], nullptr) << i;
        EXPECT_EQ(colorOf(first[i]), colorOf(material->GetShader()->Defaults().Find(maps[i])->texture)) << i;
    }
    ASSERT_TRUE(_app.StepUntil([&] { return _earth->TexturesPrepared(); }));
    _app.Step();
    for (std::size_t i = 0; i < maps.size(); ++i) {
        const Engine::TexturePtr map = material->GetTexture(maps[i]);
        ASSERT_NE(map, nullptr) << i;
        EXPECT_NE(map, first[i]) << i;
        EXPECT_EQ(map->Wrap(), first[i]->Wrap()) << i;
        EXPECT_EQ(map->Filter(), first[i]->Filter()) << i;
    }
}

} // namespace
} // namespace Orvane::Skyloom
