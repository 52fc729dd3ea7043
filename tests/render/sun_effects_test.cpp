/*
 * Drives the sun's effects without the real solar system and checks their events, placement,
 * shader values and object counts. FakeStar and FakeScene answer the questions that the effects
 * ask about stars and cameras, and EffectLog records the manager's events in order. Each test
 * starts an engine driver first, since the fakes and the effects are scene objects. Quality level,
 * display mode and the current scene are reached through static calls, so a test sets the ones it
 * depends on before it triggers an effect.
 */
#include "core/device/device.h"
#include "core/state/states.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "render/atmosphere/atmosphere_fake.h"
#include "render/atmosphere/scattering.h"
#include "render/sun/flares_manager.h"
#include "render/sun/proto_storage.h"
#include "render/sun/sun_effect_manager.h"
#include "render/sun/sun_glow_fake.h"
#include "support/allocations/allocations.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Orvane;
using namespace Testing;

namespace {

// A star of radius 1 at the origin with fixed answers. Only its colour varies, and each one makes
// a surface object of its own.
class FakeStar final : public IStarView {
public:
    explicit FakeStar(Color color) : _color(color), _surface(&SceneObject::Create("Surface")) {}

    SceneObject* SurfaceTransform() const override { return _surface; }
    Color TargetColor() const override { return _color; }
    Vector3 LastPosition() const override { return {}; }
    float Radius() const override { return 1; }
    float PlanetScreenSize() const override { return 0.5f; }
    bool IsStar() const override { return true; }

private:
    Color _color;
    // The scene keeps the surface, not this fake: it can be destroyed before the fake, and it
    // stays when the fake goes.
    Handle<SceneObject> _surface;
};

/// What the events of the sun effect state said, in order.
struct EffectLog {
    explicit EffectLog(SunEffectManager& manager) {
        // Both callbacks capture this, so the log must stay where it was built for as long as they
        // are connected.
        active = manager.EffectActive.Connect([this](bool on) { said.push_back(on ? "on" : "off"); });
        changed = manager.ObjectChanged.Connect([this](SceneObject* surface, Color main, Color glow, bool blur) {
            // A null surface is how the event reports that no star is bound any more.
            said.push_back(surface ? "bound" : "unbound");
            lastMain = main;
            lastGlow = glow;
            lastBlur = blur;
        });
    }

    std::vector<std::string> said;
    Color lastMain, lastGlow;
    bool lastBlur = false;
    Connection active, changed;
};

TEST(SunEffectManager, BindsAStarOnceAndSwitchesOnEveryFrame) {
    EngineDriver driver({.graphics = false, .makeRun = Testing::Runs::Render});
    // Level 3 lets the effect run; at level 2 the manager answers each activation with "off".
    Device::SetDynamicQuality(3);
    SunEffectManager& manager = SunEffectManager::Instance();
    EffectLog log(manager);
    const FakeStar sun(Color::FromBytes(255, 255, 0)), white(Color::White());

    manager.ActivateWithSun(sun);
    manager.ActivateWithSun(sun);
    manager.Deactivate();
    manager.ActivateWithSun(sun);
    // By call: the first gives "on" and "bound", the second only "on", Deactivate "off" and the
    // last "on". Switching off therefore keeps the binding.
    EXPECT_EQ(log.said, (std::vector<std::string>{"on", "bound", "on", "off", "on"}));
    EXPECT_EQ(log.lastMain, SunEffectManager::SUN_COLOR);
    EXPECT_EQ(log.lastGlow, SunEffectManager::SUN_COLOR);
    EXPECT_TRUE(log.lastBlur);

    manager.ActivateWithStar(white);
    EXPECT_EQ(manager.EffectPlanet(), &white);
    // Another star gets a glow made from its own colour: white becomes a quarter in each channel
    // with an alpha of 77 / 255. The blur belongs to the Sun.
    EXPECT_EQ(log.lastGlow, (Color{0.25f, 0.25f, 0.25f, 77 / 255.0f}));
    EXPECT_FALSE(log.lastBlur);
    manager.ActivateWithSun(sun);
    EXPECT_EQ(log.said.back(), "bound") << "going back to the Sun binds it again";

    // Colours are set only as part of telling a listener. With none the star still changes, but
    // GlowColor keeps what the last binding left.
    log.changed.Disconnect();
    manager.ActivateWithStar(white);
    EXPECT_EQ(manager.EffectPlanet(), &white);
    EXPECT_EQ(manager.GlowColor(), SunEffectManager::SUN_COLOR) << "without a listener the colours stay";
}

TEST(SunEffectManager, StaysOffWithoutHighPerformanceStars) {
    EngineDriver driver({.graphics = false, .makeRun = Testing::Runs::Render});
    Device::SetDynamicQuality(2);
    SunEffectManager& manager = SunEffectManager::Instance();
    EffectLog log(manager);
    const FakeStar sun(Color::White());
    manager.ActivateWithSun(sun);
    manager.ActivateWithStar(sun);
    // A refused activation is not silent: each one sends "off", so listeners end up switched off
    // whatever they showed before.
    EXPECT_EQ(log.said, (std::vector<std::string>{"off", "off"}));
    EXPECT_EQ(manager.EffectPlanet(), nullptr);
}

TEST(SunEffectManager, ForgetsAStarWhoseGlobeIsGone) {
    EngineDriver driver({.graphics = false, .makeRun = Testing::Runs::Render});
    Device::SetDynamicQuality(3);
    SunEffectManager& manager = SunEffectManager::Instance();
    EffectLog log(manager);
    {
        const FakeStar star(Color::White());
        manager.ActivateWithStar(star);
        star.SurfaceTransform()->DestroyImmediate();
    }
    EXPECT_EQ(manager.EffectPlanet(), nullptr);
    // This star may take the same place on the stack, so comparing addresses alone would pass it
    // off as already bound.
    const FakeStar next(Color::White());
    manager.ActivateWithStar(next);
    EXPECT_EQ(std::ranges::count(log.said, "bound"), 2) << "a new star at the old one's address is bound anew";
}

TEST(SunGlowFake, FitsTheRimAndKeepsItsPlaceWhereThereIsNoRim) {
    EngineDriver driver({.graphics = false, .makeRun = Testing::Runs::Render});
    SceneObject& quad = SceneObject::Create("Glow");
    SunGlowFake::PlaceObjectBeforeCamera(quad, 1, 0.4f, {0, 0, -10}, 10, {});
    // The rim seen from distance d lies in a plane a = r * r / d in front of the centre, on a
    // circle of radius h. Here a is 0.1 and h 0.995. The quad stands 0.4 nearer to the camera, at
    // z = -0.5, and shrinks in proportion to its distance so that it still covers the rim: 9.5 /
    // 9.9 * 0.995 = 0.955.
    const float a = 0.1f, h = std::sqrt(1 - a * a);
    EXPECT_NEAR(quad.LocalScale().x, (10 - a - 0.4f) * h / (10 - a), 1e-5f);
    EXPECT_NEAR(quad.Position().z, -(a + 0.4f), 1e-5f);

    // Neither distance has a rim: 0 would divide by zero, and 0.5 gives a = 2, which makes 1 - a *
    // a negative under the root.
    for (const float distance : {0.0f, 0.5f}) {
        SunGlowFake::PlaceObjectBeforeCamera(quad, 1, 0.4f, {0, 0, -distance}, distance, {});
        EXPECT_TRUE(std::isfinite(quad.LocalScale().x)) << "a camera inside the star";
        EXPECT_TRUE(std::isfinite(quad.Position().z));
    }
}

/// A scene with the Sun alone, seen by a main camera and, in the anaglyph, by two eyes beside it.
class FakeScene final : public IStarScene {
public:
    FakeScene() : sun(Color::White()) {
        SceneObject& surface = *sun.SurfaceTransform();
        surface.AddComponent<MeshRenderer>(Mesh::Load("Models/Glow"), Material::Create("Unlit/Texture"));
        surface.SetRotation(Quaternion::AngleAxis(-90, Vector3::Right()));
        // All three look-out points are at z = -10; only x differs, so a quad that faces its eye
        // tilts in opposite directions for left and right.
        for (auto& [camera, x] : {std::pair(&main, 0.0f), {&left, -2.0f}, {&right, 2.0f}}) {
            *camera = &SceneObject::Create("Camera").AddComponent<Camera>();
            (*camera)->Object().SetPosition({x, 0, -10});
        }
        // Comes last, when sun and cameras exist, because other code reaches the scene through
        // this pointer.
        SetCurrent(this);
    }
    // Takes the pointer back, since the driver and its components outlive the scene in the test.
    ~FakeScene() { SetCurrent(nullptr); }

    const IStarView* Sun() const override { return &sun; }
    const IStarView* Selected() const override { return &sun; }
    Camera& MainCamera() const override { return *main; }
    Camera& HudCamera() const override { return *main; }
    Camera* EyeCamera(bool) const override { return nullptr; }
    // No eyes until the flag is set. The flag does not follow the display mode, so a test has to
    // change both together.
    Camera* AnaglyphEye(bool isLeft) const override { return anaglyph ? isLeft ? left : right : nullptr; }
    bool PlanetModeOn() const override { return true; }
    float SunVisibility(Vector3, Vector3, float, float, Vector3&) const override { return 1; }

    FakeStar sun;
    Handle<Camera> main, left, right;
    bool anaglyph = false;
};

// The cast is there only because On asks for a mutable object; nothing is changed. The quad must
// not be null and must have a renderer.
std::string ShaderOf(const SceneObject* quad) {
    return MeshRenderer::On(*const_cast<SceneObject*>(quad)).SharedMaterial()->GetShader()->Name();
}

TEST(SunGlowFake, GivesEachEyeOfTheAnaglyphItsOwnCopyOnceAndTakesThemBack) {
    EngineDriver driver({.width = 64, .height = 64, .makeRun = Testing::Runs::Render});
    Device::SetDynamicQuality(2);
    // The templates have to be registered before the component that builds its quads from them is
    // created.
    SunGlowFake::RegisterTemplates();
    FakeScene scene;
    auto& glow = SceneObject::Create("SunGlowFake").AddComponent<SunGlowFake>();
    driver.StepRendered(2);
    ASSERT_TRUE(glow.glow1Object());
    EXPECT_TRUE(glow.glow1Object()->ActiveSelf()) << "the Sun is in view";
    EXPECT_EQ(ShaderOf(glow.glow1Object()), "SunGlow");

    States::SetDisplayMode(States::DisplayMode::Anaglyph);
    scene.anaglyph = true;
    // Called directly so that the change shows without a frame in between; the second call must
    // find the copies and not make more.
    glow.UpdateObject();
    SceneObject* copy = glow.glow1ObjectR();
    glow.UpdateObject();
    ASSERT_TRUE(copy);
    EXPECT_EQ(glow.glow1ObjectR(), copy) << "made once";
    // The original pair becomes the left eye's and the copies are the right eye's. Each pair has
    // its own shader and layer, 20 and 21, so that an eye can draw its own and leave out the
    // other.
    EXPECT_EQ(ShaderOf(glow.glow1Object()), "SunGlow_L");
    EXPECT_EQ(ShaderOf(glow.glow2ObjectR()), "SunGlow_R");
    EXPECT_EQ(glow.glow1Object()->Layer(), 20);
    EXPECT_EQ(glow.glow2ObjectR()->Layer(), 21);
    driver.StepRendered(2);
    // Each pair faces its own eye (a quad's up is its normal, from the eye to the star), and the copies stand where
    // their sources do.
    EXPECT_GT(glow.glow1Object()->Up().x, 0.1f);
    EXPECT_LT(glow.glow1ObjectR()->Up().x, -0.1f);
    EXPECT_EQ(glow.glow1ObjectR()->Position(), glow.glow1Object()->Position());

    States::SetDisplayMode(States::DisplayMode::Plain);
    scene.anaglyph = false;
    glow.UpdateObject();
    // Leaving the anaglyph removes the copies and gives the originals their plain shader and layer
    // 0 again, so nothing of the left eye's setup remains.
    EXPECT_FALSE(glow.glow1ObjectR());
    EXPECT_FALSE(glow.glow2ObjectR());
    EXPECT_EQ(ShaderOf(glow.glow2Object()), "SunGlow");
    EXPECT_EQ(glow.glow1Object()->Layer(), 0);
}

TEST(AtmosphereFake, SitsBeforeTheRimAndStaysPutFromInsideTheBody) {
    EngineDriver driver({.graphics = false, .makeRun = Testing::Runs::Render});
    SceneObject& body = SceneObject::Create("Body");
    body.SetLocalScale(Vector3::One() * 2);
    SceneObject& camera = SceneObject::Create("Camera");
    camera.SetPosition({0, 0, -20});
    auto& disc = SceneObject::Create("Disc").AddComponent<AtmosphereFake>();
    disc.TargetObject = &body;
    disc.MainCamera = &camera;
    disc.Place();
    // The same rim geometry as for the glow, with the body's scale of 2 taken as its radius: a =
    // 0.2 and h = 1.99, so the disc stands at z = -0.6 with a scale of 19.4 / 19.8 * 1.99 = 1.95.
    const float a = 4 / 20.0f, h = std::sqrt(4 - a * a), shift = 0.4f;
    EXPECT_NEAR(disc.Object().Position().z, -(a + shift), 1e-5f);
    EXPECT_NEAR(disc.Object().LocalScale().x, (20 - a - shift) * h / (20 - a), 1e-5f);

    // At distance 1 from the centre of a body of radius 2 there is no rim to fit, so Place must
    // leave the last good position alone.
    camera.SetPosition({0, 0, -1});
    disc.Place();
    EXPECT_NEAR(disc.Object().Position().z, -(a + shift), 1e-5f) << "a camera inside the body leaves it where it was";
}

TEST(Scattering, DerivesTheShellsValuesAndWritesOnlyWhatChanged) {
    EngineDriver driver({.graphics = false, .makeRun = Testing::Runs::Render});
    SceneObject& camera = SceneObject::Create("Camera");
    camera.SetPosition({0, 0, -10});
    SceneObject& light = SceneObject::Create("SunLight");
    light.SetPosition({1000, 0, 0});
    SceneObject& shell = SceneObject::Create("AtmFromSpace");
    // The shell is scaled to the outer radius while the globe keeps the scale it was created with;
    // both parts must still arrive at the same pair of radii, 1.03 and 1.
    shell.SetLocalScale(Vector3::One() * 1.03f);
    auto& sky = shell.AddComponent<AtmosphereFromSpace>();
    sky.thisRenderer = &shell.AddComponent<MeshRenderer>(nullptr, Material::Create(ShaderPtr()));
    sky.mainCamera = &camera;
    sky.mainLight = &light;
    SceneObject& globe = SceneObject::Create("GroundFromSpace");
    auto& ground = globe.AddComponent<GroundFromSpace>();
    ground.thisRenderer = &globe.AddComponent<MeshRenderer>(nullptr, Material::Create(ShaderPtr()));
    ground.mainCamera = &camera;
    ground.mainLight = &light;

    sky.Refresh();
    ground.Refresh();
    for (const Scattering* part : {static_cast<Scattering*>(&sky), static_cast<Scattering*>(&ground)}) {
        EXPECT_NEAR(part->OuterRadius(), 1.03f, 1e-6f);
        EXPECT_NEAR(part->InnerRadius(), 1, 1e-6f);
        // The factor is one over the shell's thickness, 1 / 0.03 = 33.3, and the second value is
        // four times that, 133.3. The tolerances are wide because the small difference of two
        // radii magnifies rounding.
        EXPECT_NEAR(part->ScaleFactor(), 1 / 0.03f, 1e-2f);
        EXPECT_NEAR(part->ScaleOverScaleDepth(), 4 / 0.03f, 5e-2f);
    }
    const Material& material = *sky.thisRenderer->SharedMaterial();
    const Vector4 mie = material.GetVector("_XX");
    // All three follow from g = -0.95, whose square is 0.9025: x = 1.5 * (1 - 0.9025) / (2 +
    // 0.9025) = 0.0504, y = 1 + 0.9025 and z = 2 * g.
    EXPECT_NEAR(mie.x, 1.5f * 0.0975f / 2.9025f, 1e-6f);
    EXPECT_NEAR(mie.y, 1.9025f, 1e-6f);
    EXPECT_NEAR(mie.z, -1.9f, 1e-6f);
    // The light's position serves as a direction and is normalised: (1000, 0, 0) becomes (1, 0,
    // 0).
    EXPECT_NEAR(material.GetVector("_Light").x, 1, 1e-6f);
    // Writes counts from the start and is not reset by a refresh, so the later checks compare
    // running totals.
    EXPECT_EQ(sky.Uniforms().Writes(), 15) << "the first frame writes everything";
    EXPECT_EQ(ground.Uniforms().Writes(), 11);

    sky.Refresh();
    EXPECT_EQ(sky.Uniforms().Writes(), 15) << "a still view writes nothing";
    camera.SetPosition({0, 0, -10.0000001f});
    sky.Refresh();
    EXPECT_EQ(sky.Uniforms().Writes(), 15) << "nor does a move of a hair";
    camera.SetPosition({0, 0, -11});
    sky.Refresh();
    // Moving straight back changes a single value, the squared camera height, from 10 * 10 to 11 *
    // 11.
    EXPECT_EQ(sky.Uniforms().Writes(), 16);
    EXPECT_NEAR(material.GetFloat("_fCameraHeight2"), 121, 1e-3f);
}

// The shell is left out only for a view that sees nothing but the ground, where the ground hides all of its far half.
TEST(Scattering, TheShellIsSparedOnlyWhereTheGroundFillsTheView) {
    EngineDriver driver({.graphics = false, .makeRun = Testing::Runs::Render});
    auto& camera = SceneObject::Create("Camera").AddComponent<Camera>(
        CameraSettings{.fieldOfView = 60, .nearClipPlane = 0.01f, .farClipPlane = 100});
    struct Case {
        const char* view;
        Vector3 place, looking;
        float nearClip = 0.01f;
        bool orthographic = false;
        bool spared;
    };
    // The view reaches 30 degrees up and down. From 1.2 the sphere's edge is asin(1 / 1.2) = 56
    // degrees off the axis and out of sight; from 3 it is 19 degrees and visible. Turned by 45
    // degrees, the view reaches 75 and passes the edge. With the near plane at 0.3 from 1.25 the
    // cut lies at 0.95, inside the sphere, where ground would be clipped away. The orthographic
    // view is refused even though it is narrow enough to see only ground.
    const Case cases[] = {
        {"looking down from low", {0, 0, -1.2f}, {0, 0, 1}, 0.01f, false, true},
        {"far enough to see the limb", {0, 0, -3}, {0, 0, 1}, 0.01f, false, false},
        {"low, turned towards the horizon", {0, 0, -1.2f}, {1, 0, 1}, 0.01f, false, false},
        {"low, looking away", {0, 0, -1.2f}, {0, 0, -1}, 0.01f, false, false},
        {"inside the sphere", {0, 0, -0.9f}, {0, 0, 1}, 0.01f, false, false},
        {"with a near plane whose middle reaches the ground", {0, 0, -1.25f}, {0, 0, 1}, 0.3f, false, false},
        {"orthographic", {0, 0, -1.2f}, {0, 0, 1}, 0.01f, true, false},
    };
    for (const Case& c : cases) {
        // One camera serves all cases, so each setting is written anew and nothing carries over
        // from the case before.
        camera.Object().SetPosition(c.place);
        camera.Object().LookAt(c.place + c.looking);
        camera.nearClipPlane = c.nearClip;
        camera.orthographic = c.orthographic;
        camera.orthographicSize = 0.1f;
        EXPECT_EQ(SeesOnlySphere(camera, {}, 1), c.spared) << c.view;
    }
}

TEST(ProtoStorage, StartsNoMoreProminencesThanItHolds) {
    EngineDriver driver({.graphics = false, .makeRun = Testing::Runs::Render});
    Protuberance::RegisterTemplates();
    ProtoStorage& storage = ProtoStorage::FindOrCreateStorage();
    EXPECT_EQ(&ProtoStorage::FindOrCreateStorage(), &storage);
    // Set before the first step, because that step fills the storage; left alone it would hold 25.
    storage.ProtuberanceCount = 3;
    driver.Step();
    ASSERT_EQ(storage.ReadyCount(), 3);

    SceneObject& star = SceneObject::Create("Protos");
    // One request more than there are members: the fourth finds none ready and must be dropped
    // without growing the storage.
    for (int i = 0; i < 4; ++i)
        storage.ActivateProto(Color::White(), star);
    EXPECT_EQ(storage.ReadyCount(), 0);
    EXPECT_EQ(star.Children().size(), 3);
    for (const auto& proto : storage.All()) {
        EXPECT_LE(proto->currentScale, proto->targetScale);
        EXPECT_GE(proto->lifeTime, 3);
        EXPECT_LE(proto->lifeTime, 5);
    }

    // A little longer than the longest life of 5 seconds, so all are over. Members that end their
    // life leave the star and become ready again.
    driver.Wait(5.1);
    EXPECT_EQ(storage.ReadyCount(), 3) << "every life has ended";
    EXPECT_TRUE(star.Children().empty());
}

TEST(ProtoStorage, ABurstAllocatesNothingEvenForMembersThatNeverLived) {
    EngineDriver driver{{.makeRun = Testing::Runs::Render}};
    Protuberance::RegisterTemplates();
    ProtoStorage& storage = ProtoStorage::FindOrCreateStorage();
    SceneObject& camera = SceneObject::Create("Camera");
    camera.AddComponent<Camera>(CameraSettings{});
    camera.SetPosition({0, 0, -5});
    SceneObject& star = SceneObject::Create("Protos");
    driver.Step();
    ASSERT_EQ(storage.ReadyCount(), 25);

    // The engine's own lists and programs first grow to thirteen prominences drawn at once; the bursts then bring
    // in the twelve members that have never lived, and the first ones again, never more than twelve at a time.
    for (int i = 0; i < 13; ++i)
        storage.ActivateProto(Color::White(), star);
    // Lets all thirteen die, so that the counted part starts with every member ready.
    driver.StepRendered(int(5.1 / EngineDriver::FRAME_SECONDS));
    ASSERT_EQ(storage.ReadyCount(), 25);
    const long allocations = CountAllocations([&] {
        // Two starts a second with lives of at most 5 seconds leave no more than six bursts alive
        // at once, which is twelve members. The 60 starts in total are enough to go round all 25.
        for (int burst = 0; burst < 30; ++burst) {
            for (int i = 0; i < 2; ++i)
                storage.ActivateProto(Color::White(), star);
            driver.StepRendered(int(1 / EngineDriver::FRAME_SECONDS));
        }
    });
    EXPECT_EQ(allocations, 0);
    std::array<int, 2> kinds{};
    // A member keeps its life value after it has ended, so a value above 0 marks one that was
    // started at some time.
    for (const auto& proto : storage.All()) {
        EXPECT_GT(proto->life, 0) << "every member has lived";
        ++kinds[proto->IsStill() ? 1 : 0];
    }
    EXPECT_GT(kinds[0], 0);
    EXPECT_GT(kinds[1], 0) << "both kinds have lived";
}

TEST(FlaresManager, MakesTheStereoCopiesOnceAndDropsThemOnce) {
    // Stereo TV needs a display of its own.
    EngineDriver driver({.graphics = false,
                         .prepare = [](ScriptedHost& host) { host.displays.Plug(1920, 1080); },
                         .makeRun = Testing::Runs::Render});
    States::SetIsMirroring(false);
    auto& flares = SceneObject::Create("Flares").AddComponent<FlaresManager>(Material::Create(ShaderPtr()));
    ASSERT_EQ(flares.Flares().size(), FlaresManager::FLARE_COUNT);
    EXPECT_NEAR(flares.Positions()[16], 2.461f, 1e-6f);

    // Setting the mode again must not add a second pair: each flare has two children afterwards,
    // not four.
    for (int twice = 0; twice < 2; ++twice)
        States::SetDisplayMode(States::DisplayMode::StereoTV);
    EXPECT_TRUE(flares.HasStereoCopies());
    for (const auto& flare : flares.Flares())
        EXPECT_EQ(flare->Children().size(), 2);
    States::SetDisplayMode(States::DisplayMode::Plain);
    for (const auto& flare : flares.Flares())
        EXPECT_TRUE(flare->Children().empty());
    EXPECT_FALSE(flares.HasStereoCopies());

    States::SetDisplayMode(States::DisplayMode::StereoTV);
    ASSERT_TRUE(flares.HasStereoCopies());
    // The test does not set the mode this time: losing the display must end stereo TV by itself,
    // and the flares must drop their copies as they do on a switch to plain.
    driver.Host().displays.Unplug();
    driver.Step(2);
    EXPECT_FALSE(flares.HasStereoCopies()) << "the stereo TV went with its display";
    EXPECT_TRUE(flares.Flares().front()->Children().empty());
}

} // namespace
