/// The 3D scenes' craft and grounds: what their recipes refuse, and the shapes and light that their generators make.
#include "bake/baked_files.h"
#include "bake/bodies/tile_pack.h"
#include "bake/craft/backdrop.h"
#include "bake/craft/craft_model.h"
#include "bake/craft/occlusion.h"
#include "bake/craft/scene_motion.h"
#include "bake/craft/terrain.h"
#include "bake/imaging/globe.h"
#include "bake/satellites/finishes.h"
#include "engine/base/quaternion.h"
#include "movies/catalogue/shelf.h"
#include "support/basics/mutator.h"
#include "support/basics/test_paths.h"

#include <array>
#include <filesystem>
#include <fmt/core.h>
#include <fstream>
#include <gmock/gmock.h>
#include <map>
#include <sstream>

namespace Bake {
namespace {

using testing::HasSubstr;

/// A small rover: a body, a mast that turns, and a wheel that a scene spins.
constexpr std::string_view ROVER = R"([Rover]
model place=mars unit=0.819672 ground=0 detail=0.2
box at=0,0.8,0 size=1.6,0.4,1.2 finish=white
part name=mast pivot=0.5,1,0.3 axis=0,1,0 kind=hinge
tube from=0.5,1,0.3 to=0.5,1.8,0.3 radius=0.05 finish=white
part name=wheel_fl pivot=0.8,0.25,0.9 axis=0,0,1 kind=wheel
wheel at=0.8,0.25,0.9 axle=0,0,1 radius=0.25 width=0.4 kind=grouser finish=aluminium hub=metal

[Ground]
terrain size=30 cells=32 unit=0.819672 relief=0.5 scale=4
craters count=10 radius=0.5,3
path radius=8,5 width=2
stand craft=Rover at=8,0 turn=-90 shades=0
rocks count=50 size=0.05,0.3
)";

/// Calls `each(a, b, c, corner)` for every triangle of every sub-mesh: its corners' places and their vertices' indices.
template <typename Each>
void ForEachTriangle(const Engine::MeshData& mesh, const Each& each) {
    for (const auto& triangles : mesh.subMeshes)
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const std::array corner{triangles[i], triangles[i + 1], triangles[i + 2]};
            each(mesh.vertices[corner[0]], mesh.vertices[corner[1]], mesh.vertices[corner[2]], corner);
        }
}

/// Reads every recipe as the bake does: a ground starts with `terrain`, a craft with `model`.
void ReadAll(const std::vector<Recipe>& recipes, std::vector<CraftModel>* craft = nullptr,
             std::vector<Terrain>* grounds = nullptr) {
    for (const Recipe& recipe : recipes) {
        if (recipe.steps.front().Verb() == "terrain") {
            Terrain ground = Terrain::Read(recipe);
            if (grounds)
                grounds->push_back(std::move(ground));
        } else {
            CraftModel model = CraftModel::Read(recipe);
            if (craft)
                craft->push_back(std::move(model));
        }
    }
}

class CraftRecipes : public testing::Test {
protected:
    std::vector<Recipe> Read(std::string_view text) const {
        EXPECT_FALSE(Engine::Files::WriteAtomically(File(), text));
        return ReadRecipes(File());
    }
    Path File() const { return _folder / "scene09.txt"; }

    Testing::TemporaryFolder _folder;
};

TEST_F(CraftRecipes, ABadLineIsNamedByItsFileAndLine) {
    struct Case {
        std::string_view text;
        int line;
        std::string_view problem;
    };
    const Case CASES[] = {
        {"[A]\nbox at=0,0,0 size=1 finish=white\n", 2, "starts with its model line"},
        {"[A]\nmodel place=venus\n", 2, "place must be"},
        {"[A]\nmodel place=moon foils=panelled\n", 2, "panelled only in orbit"},
        {"[A]\nmodel place=orbit\nbox at=0,0,0 size=1 finish=white colour=red\n", 3, "has no use for colour"},
        {"[A]\nmodel place=orbit\ncone at=0,0,0\n", 3, "no shape named cone"},
        {"[A]\nmodel place=orbit\nbox at=0,0,0 size=1 finish=plaid\n", 3, "no finish named plaid"},
        {"[A]\nmodel place=orbit\nbox at=0,0,0 size=1 finish=white mirror=w\n", 3, "mirror must be"},
        {"[A]\nmodel place=orbit\nbox at=0,0,0 size=1 finish=white copies=100000\n", 3, "copies may be at most"},
        {"[A]\nmodel place=orbit\nbox at=0,0,0 size=1e9 finish=white tile=1e-9\n", 3, "more than"},
        {"[A]\nmodel place=orbit\npart name=arm pivot=0,0,0 kind=hinge\n", 3, "needs an axis"},
        {"[A]\nmodel place=orbit\npart name=body pivot=0,0,0\n", 3, "already a part named body"},
        {"[A]\nmodel place=orbit\npart name=arm pivot=0,0,0 parent=leg\n", 3, "no part named leg"},
        {"[A]\nmodel place=mars unit=1\npart name=w pivot=0,0,0 axis=0,0,1 kind=wheel\n"
         "wheel at=0,0,0 radius=0.25 width=0.4 kind=grouser finish=aluminium hub=metal\n",
         4, "must be 0.305"},
        {"[G]\nterrain size=10 cells=8\nvolcano at=0,0\n", 3, "expected crater"},
        {"[G]\nterrain size=10 cells=8\npath radius=2,1 width=0\n", 3, "a path needs"},
        {"[G]\nterrain size=10 cells=8\ncrater at=0,0 radius=0\n", 3, "crater's radius"},
        {"[G]\nterrain size=10 cells=4096\n", 2, "at most 512 cells"},
        {"[G]\nterrain size=10 cells=8 meshCells=16\n", 2, "meshCells must be"},
        {"[G]\nterrain size=10 cells=8 meshCells=1\n", 2, "meshCells must be"},
    };
    for (const auto& [text, line, problem] : CASES) {
        SCOPED_TRACE(text);
        const std::vector<Recipe> recipes = Read(text);
        try {
            ReadAll(recipes);
            ADD_FAILURE() << "accepted";
        } catch (const SourceError& error) {
            EXPECT_THAT(error.what(), HasSubstr(File().string() + ":" + std::to_string(line) + ": "));
            EXPECT_THAT(error.what(), HasSubstr(problem));
        }
    }
}

/// The farthest a vertex lies from the line through `pivot` along `axis`.
float RadiusAbout(const Engine::MeshData& mesh, Vector3 axis) {
    float farthest = 0;
    for (const Vector3 vertex : mesh.vertices)
        farthest = std::max(farthest, (vertex - axis * Vector3::Dot(vertex, axis)).Magnitude());
    return farthest;
}

TEST_F(CraftRecipes, EveryWheelThatAScenesSpinsHasTheFixedRadiusAndStandsOnTheGround) {
    std::vector<CraftModel> craft;
    ReadAll(Read(ROVER), &craft);
    for (const Path& file : FilesUnder(Testing::SourceDir() / "assets/source/craft"))
        ReadAll(ReadRecipes(Testing::SourceDir() / "assets/source/craft" / file), &craft);
    int wheels = 0;
    for (const CraftModel& model : craft) {
        for (const CraftPart& part : model.Parts()) {
            if (!part.isWheel)
                continue;
            SCOPED_TRACE(model.Name() + " " + part.name);
            ++wheels;
            EXPECT_NEAR(RadiusAbout(part.mesh, part.axis), WHEEL_RADIUS, 1e-3f);
            ASSERT_TRUE(model.Ground());
            EXPECT_NEAR(part.pivot.y - WHEEL_RADIUS, *model.Ground(), 5e-3f) << "the wheel floats or sinks";
        }
    }
    // The test rover's one, the lunar rover's four and the Mars rover's six.
    EXPECT_EQ(wheels, 11);
}

// The station flies along +Z with +Y away from the Earth, so that its port side is +X: the truss rides on Destiny's
// zenith side, the Cupola looks down at the Earth, Rassvet's Soyuz and Nauka hang towards it and Poisk stands up from
// Zvezda; Kibo, the longer laboratory with its exposed platform, is on the port side and Columbus on the starboard.
TEST_F(CraftRecipes, TheStationIsTheRightWayUpWithEachModuleOnItsTrueSide) {
    std::vector<CraftModel> craft;
    ReadAll(ReadRecipes(Testing::SourceDir() / "assets/source/craft/scene01.txt"), &craft);
    ASSERT_EQ(craft.size(), 1u);
    const CraftModel& station = craft.front();
    const Engine::MeshData& body = station.Parts().front().mesh;
    ASSERT_TRUE(station.Parts().front().parent.empty());
    // The body's lowest and highest points and its reach to either side inside a box of the model.
    const auto extent = [&](Vector3 low, Vector3 high) {
        Bounds bounds;
        for (const Vector3 v : body.vertices) {
            if (v.x < low.x || v.y < low.y || v.z < low.z || v.x > high.x || v.y > high.y || v.z > high.z)
                continue;
            bounds.low = Vector3::Min(bounds.low, v);
            bounds.high = Vector3::Max(bounds.high, v);
        }
        return bounds;
    };
    constexpr float FAR = 100;
    const Bounds truss = extent({16, -FAR, -3}, {24, FAR, 3});
    EXPECT_GT(truss.low.y, 1) << "the truss sits on top of Destiny, away from the Earth";
    EXPECT_GT(extent({-24, -FAR, -3}, {-16, FAR, 3}).low.y, 1);
    const Bounds zvezda = extent({-3, -FAR, -25.5f}, {3, FAR, -20.5f});
    EXPECT_LT(zvezda.low.y, -12) << "Nauka hangs from Zvezda's nadir port";
    EXPECT_GT(zvezda.high.y, 5) << "Poisk stands on its zenith port";
    EXPECT_LT(zvezda.high.y, 7) << "and Nauka does not rise above it";
    EXPECT_LT(extent({-1.5f, -FAR, -12.5f}, {1.5f, FAR, -9.5f}).low.y, -12) << "the Soyuz hangs from Rassvet";
    EXPECT_LT(extent({4, -FAR, -7}, {9, FAR, -4}).low.y, -3)
        << "the Cupola looks down from Tranquility on the port side";
    const Bounds labs = extent({-FAR, -1.9f, 8.5f}, {FAR, 1.9f, 13}), kibo = extent({2, 2.3f, 8.5f}, {14, FAR, 13});
    EXPECT_GT(labs.high.x, 13) << "Kibo reaches out to port";
    EXPECT_GT(labs.low.x, -10.5f) << "Columbus, the shorter, to starboard";
    EXPECT_GT(kibo.high.y, 5.8f) << "the logistics module stands on top of Kibo";
    for (const CraftPart& part : station.Parts()) {
        if (part.name == "array_starboard") {
            EXPECT_LT(part.pivot.x, -20) << "the starboard wings are on the starboard side";
        } else if (part.name == "array_port") {
            EXPECT_GT(part.pivot.x, 20) << "and the port wings on the port side";
        }
        if (part.name.starts_with("array")) {
            EXPECT_GT(part.pivot.y, 1.5f) << "on the truss, above the modules";
        }
    }
}

// The station's radiators stand edge-on to the Sun, within 5 degrees, as their joints hold them in the photographs: the
// three main panels on each side, which run aft from the radiator joints of S1 and P1, and the wings' own radiators,
// which turn with them.
TEST_F(CraftRecipes, TheStationsRadiatorsStandEdgeOnToTheSun) {
    std::vector<CraftModel> craft;
    ReadAll(ReadRecipes(Testing::SourceDir() / "assets/source/craft/scene01.txt"), &craft);
    ASSERT_EQ(craft.size(), 1u);
    const CraftModel& station = craft.front();
    const Vector2 low = Finish::Named("radiator")->Uv({0, 0}), high = Finish::Named("radiator")->Uv({1, 1});
    const auto inSwatch = [&](Vector2 uv) {
        return uv.x >= low.x && uv.x <= high.x && uv.y >= low.y && uv.y <= high.y;
    };
    for (const CraftPart& part : station.Parts()) {
        SCOPED_TRACE(part.name);
        const Engine::MeshData& mesh = part.mesh;
        // The broad faces of each radiator panel, by the side they face and where they lie.
        int main = 0, wings = 0;
        ForEachTriangle(mesh, [&](Vector3 a, Vector3 b, Vector3 c, const auto& corner) {
            if (!inSwatch(mesh.uv[corner[0]]) || !inSwatch(mesh.uv[corner[1]]) || !inSwatch(mesh.uv[corner[2]]))
                return;
            const Vector3 cross = Vector3::Cross(b - a, c - a);
            // Only the broad faces: a panel's narrow edges, a few centimetres across, face the Sun by design.
            if (cross.Magnitude() < 0.5f)
                return;
            const Vector3 middle = (a + b + c) / 3, normal = cross.Normalized();
            const bool mainPanel =
                part.name == "body" && std::abs(middle.x) > 10 && std::abs(middle.x) < 19.5f && middle.z < -2.4f;
            EXPECT_LT(std::abs(Vector3::Dot(normal, station.ToSun())), std::sin(5 * Engine::Mathf::DEG_TO_RAD))
                << "a radiator at " << middle.x << ", " << middle.y << ", " << middle.z << " takes in the Sun";
            (mainPanel ? main : wings) += 1;
        });
        if (part.name == "body") {
            EXPECT_GT(main, 6 * 2 * 2) << "six main panels, each two broad faces";
        } else if (part.name.starts_with("array")) {
            EXPECT_GT(wings, 2 * 2 * 2) << "two radiators to each side's wings";
        }
    }
}

// The sunlit Earth lights a craft in orbit from below in its own colour, as strongly as the ground under the craft is
// lit: by the Sun's height over it, none once the Sun has set there. Under the station and Hubble, the Sun high, it is
// most of the Earth's full light.
TEST_F(CraftRecipes, TheEarthsLightOnACraftInOrbitIsTheEarthsColourByTheSunsHeight) {
    const auto brightness = [](Rgb light) { return (light.x + light.y + light.z) / 3; };
    float last = -1;
    for (const float height : {-30.0f, 0.0f, 20.0f, 45.0f, 70.0f, 90.0f}) {
        SCOPED_TRACE(height);
        const float radians = height * Engine::Mathf::DEG_TO_RAD;
        const Rgb light = EarthShine(Vector3{std::cos(radians), std::sin(radians), 0} * 3);
        EXPECT_NEAR(brightness(light),
                    brightness(EARTH_COLOUR) * EARTH_SHINE_STRENGTH * std::max(std::sin(radians), 0.0f), 1e-4f);
        if (height > 0) {
            EXPECT_GT(brightness(light), last) << "higher Sun, brighter Earth";
            EXPECT_NEAR(light.x / light.z, EARTH_COLOUR.x / EARTH_COLOUR.z, 1e-4f) << "the Earth's colour";
        }
        last = brightness(light);
    }
    for (const std::string_view scene : {"scene00.txt", "scene01.txt"}) {
        std::vector<CraftModel> craft;
        ReadAll(ReadRecipes(Testing::SourceDir() / "assets/source/craft" / scene), &craft);
        ASSERT_FALSE(craft.empty());
        EXPECT_GT(brightness(EarthShine(craft.front().ToSun())), 0.7f * brightness(EARTH_COLOUR)) << scene;
    }
}

// Hubble's aperture is the open mouth of its baffled tube, not a black disc at the rim: looking straight into it
// between the spider's vanes the eye goes two metres down the tube, and near its wall it meets the first baffle's
// vane a little way in.
TEST_F(CraftRecipes, HubblesApertureIsAnOpenBaffledTube) {
    std::vector<CraftModel> craft;
    ReadAll(ReadRecipes(Testing::SourceDir() / "assets/source/craft/scene00.txt"), &craft);
    ASSERT_EQ(craft.size(), 1u);
    const Engine::MeshData& body = craft.front().Parts().front().mesh;
    // The first face met looking along -Z from in front of the mouth, by its depth.
    const auto firstHit = [&](Vector2 at) {
        const Vector3 origin{at.x, at.y, 7}, ray{0, 0, -1};
        float nearest = -100;
        ForEachTriangle(body, [&](Vector3 a, Vector3 b, Vector3 c, const auto&) {
            const Vector3 ab = b - a, ac = c - a, p = Vector3::Cross(ray, ac);
            const float det = Vector3::Dot(ab, p);
            if (std::abs(det) < 1e-9f)
                return;
            const Vector3 t = origin - a, q = Vector3::Cross(t, ab);
            const float u = Vector3::Dot(t, p) / det, v = Vector3::Dot(ray, q) / det;
            if (u < 0 || v < 0 || u + v > 1)
                return;
            nearest = std::max(nearest, origin.z - Vector3::Dot(ac, q) / det);
        });
        return nearest;
    };
    for (const Vector2 at : {Vector2{0.65f, 0.65f}, Vector2{-0.8f, 0.3f}, Vector2{0.2f, -0.9f}})
        EXPECT_LT(firstHit(at), 4.7f) << at.x << ", " << at.y << ": the tube's depth";
    const float vane = firstHit({1.0f, 0.95f});
    EXPECT_LT(vane, 6.4f) << "a baffle's vane within the mouth";
    EXPECT_GT(vane, 5.5f) << "the first vane near the mouth";
}

// The lunar rover's tyres are open woven wire: looking through a wheel along its axle, between the hub's rim and the
// tread, most sight lines pass both side walls and come out beyond, where the far side and the ground show; the hub
// itself is closed.
TEST_F(CraftRecipes, TheLunarRoversWireTyresAreSeenThroughAndItsHubsAreNot) {
    std::vector<CraftModel> craft;
    ReadAll(ReadRecipes(Testing::SourceDir() / "assets/source/craft/scene02.txt"), &craft);
    const auto rover = std::ranges::find(craft, std::string("LunarRover"), &CraftModel::Name);
    ASSERT_NE(rover, craft.end());
    int wheels = 0;
    for (const CraftPart& part : rover->Parts()) {
        if (!part.isWheel)
            continue;
        SCOPED_TRACE(part.name);
        ++wheels;
        RayScene scene;
        scene.Add(part.mesh);
        scene.Build();
        const Vector3 side = Vector3::Cross(part.axis, Vector3::Up()).Normalized(),
                      up = Vector3::Cross(side, part.axis);
        // At each radius, out to the tread's shoulder, sight lines through both woven walls.
        std::map<float, int> through;
        int hub = 0;
        for (int k = 0; k < 90; ++k) {
            const float angle = float(k) * 4 * Engine::Mathf::DEG_TO_RAD;
            const Vector3 out = side * std::cos(angle) + up * std::sin(angle);
            for (const float r : {0.66f, 0.8f, 0.9f})
                through[r] += !scene.Hits(out * (r * WHEEL_RADIUS) - part.axis, part.axis, 2);
            hub += scene.Hits(out * (0.2f * WHEEL_RADIUS) - part.axis, part.axis, 2);
        }
        for (const auto& [r, open] : through)
            EXPECT_GT(open, 20) << "at " << r << " of the radius the tyre is solid";
        EXPECT_EQ(hub, 90) << "the hub has holes";
    }
    EXPECT_EQ(wheels, 4);
}

// The lunar rover as its photographs show it from a few metres: titanium chevrons over half of each tyre's tread,
// standing proud of the wires and reaching over its shoulders, and the high-gain antenna a wire-mesh umbrella on its
// ribs, through which the sky and the ground show, not a solid bowl.
TEST_F(CraftRecipes, TheLunarRoversTyresCarryBroadChevronsAndItsDishIsASeeThroughMesh) {
    std::vector<CraftModel> craft;
    ReadAll(ReadRecipes(Testing::SourceDir() / "assets/source/craft/scene02.txt"), &craft);
    const auto rover = std::ranges::find(craft, std::string("LunarRover"), &CraftModel::Name);
    ASSERT_NE(rover, craft.end());
    constexpr float UNIT = 1.341f, WIDTH = 0.23f / UNIT;
    for (const CraftPart& part : rover->Parts()) {
        if (part.name == "body") {
            RayScene scene;
            scene.Add(part.mesh);
            scene.Build();
            // Sight lines along the dish's axis through its face, from just in front of the rim to just behind the
            // hub, clear of the mast below it.
            const Vector3 hub = Vector3{1.4f, 1.75f, 0.35f} / UNIT, axis = Vector3{0.45f, 0.75f, 0.5f}.Normalized();
            const Vector3 side = Vector3::Cross(axis, Vector3::Up()).Normalized(), up = Vector3::Cross(side, axis);
            const float radius = 0.46f / UNIT;
            int open = 0, lines = 0;
            for (int k = 0; k < 90; ++k) {
                const float angle = float(k) * 4 * Engine::Mathf::DEG_TO_RAD;
                for (const float r : {0.3f, 0.5f, 0.7f, 0.9f}) {
                    const Vector3 from =
                        hub + (side * std::cos(angle) + up * std::sin(angle)) * (r * radius) + axis * (0.5f * radius);
                    open += !scene.Hits(from, -axis, 0.65f * radius);
                    ++lines;
                }
            }
            EXPECT_GT(open, lines / 2) << "the dish is a solid bowl";
            EXPECT_LT(open, lines * 19 / 20) << "the dish has no mesh on its ribs";
            continue;
        }
        if (!part.isWheel)
            continue;
        SCOPED_TRACE(part.name);
        RayScene scene;
        scene.Add(part.mesh);
        scene.Build();
        const Vector3 side = Vector3::Cross(part.axis, Vector3::Up()).Normalized(),
                      up = Vector3::Cross(side, part.axis);
        // Down onto the tread from outside, over each half of the chevrons, stopping short of the wires: what is met
        // there is a chevron's plate. Their ends reach out over the tyre's shoulders, where a wheel seen from its side
        // shows them round its rim.
        int plated = 0, shoulders = 0, lines = 0;
        for (int k = 0; k < 360; ++k) {
            const float angle = float(k) * Engine::Mathf::DEG_TO_RAD;
            const Vector3 out = side * std::cos(angle) + up * std::sin(angle);
            for (const float across : {-0.25f * WIDTH, 0.25f * WIDTH}) {
                plated += scene.Hits(out * (1.2f * WHEEL_RADIUS) + part.axis * across, -out, 0.22f * WHEEL_RADIUS);
                shoulders +=
                    scene.Hits(out * (1.2f * WHEEL_RADIUS) + part.axis * (across * 1.88f), -out, 0.22f * WHEEL_RADIUS);
                ++lines;
            }
        }
        EXPECT_GT(plated, lines * 45 / 100) << "the chevrons cover too little of the tread";
        EXPECT_LT(plated, lines * 75 / 100) << "the tread is plated over, the wires hidden";
        EXPECT_GT(shoulders, plated * 8 / 10) << "the chevrons stop short of the shoulders";
    }
}

// The lunar module's cabin as its photographs show it from the front: the two triangular windows a mirrored pair,
// each with its top edge about level and its point down, each in a facet that is a solid part of
// the cabin, not a board laid on it; the forward hatch one sheet of its own finish, no seam of the wall across it.
TEST_F(CraftRecipes, TheLandersWindowsAreAMirroredPairAndItsHatchIsOneSheet) {
    std::vector<CraftModel> craft;
    ReadAll(ReadRecipes(Testing::SourceDir() / "assets/source/craft/scene02.txt"), &craft);
    const auto lander = std::ranges::find(craft, std::string("LunarModule"), &CraftModel::Name);
    ASSERT_NE(lander, craft.end());
    const Engine::MeshData& mesh = lander->Parts().front().mesh;
    constexpr float UNIT = 1.341f;
    const auto inSwatch = [](const char* name, Vector2 uv) {
        const Finish finish = *Finish::Named(name);
        const Vector2 low = finish.Uv({0, 0}), high = finish.Uv({1, 1});
        return uv.x >= low.x && uv.y >= low.y && uv.x <= high.x && uv.y <= high.y;
    };
    // The black panes in the windows' corner of the cabin, each side's, in metres.
    std::vector<Vector3> panes[2];
    int hatch = 0;
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
        const Vector3 at = mesh.vertices[v] * UNIT;
        if (inSwatch("black", mesh.uv[v]) && at.y > 4.3f && at.y < 5.4f && at.z > 0.9f && at.z < 1.7f &&
            std::abs(at.x) > 0.3f && std::abs(at.x) < 1.4f)
            panes[at.x > 0].push_back(at);
        hatch += inSwatch("hatch", mesh.uv[v]);
    }
    ASSERT_FALSE(panes[0].empty());
    ASSERT_EQ(panes[0].size(), panes[1].size());
    for (const Vector3& right : panes[1]) {
        const bool mirrored = std::ranges::any_of(panes[0], [&](Vector3 left) {
            return Vector3::Distance(left, {-right.x, right.y, right.z}) < 1e-3f;
        });
        EXPECT_TRUE(mirrored) << right.x << " " << right.y << " " << right.z;
    }
    // The pane's corners on the +X side, away from the middle of its caps (its edges' middles half as far): the lowest
    // first.
    Vector3 middle;
    for (const Vector3& at : panes[1])
        middle += at / float(panes[1].size());
    std::vector<Vector3> corners;
    for (const Vector3& at : panes[1])
        if (Vector3::Distance(at, middle) > 0.3f &&
            std::ranges::none_of(corners, [&](Vector3 c) { return Vector3::Distance(c, at) < 0.05f; }))
            corners.push_back(at);
    ASSERT_EQ(corners.size(), 3u) << "a triangle";
    std::ranges::sort(corners, {}, &Vector3::y);
    const float width = std::abs(corners[2].x - corners[1].x);
    EXPECT_LT(corners[2].y - corners[1].y, 0.4f * width) << "its top edge about level";
    EXPECT_LT(std::abs(corners[0].x - (corners[1].x + corners[2].x) / 2), 0.15f * width) << "its point off to a side";
    EXPECT_LT(corners[0].y, corners[1].y - 0.3f) << "its point down";
    // Each facet is solid back towards the cabin's drum: seen side-on from clear of the thrusters, no gap behind it.
    RayScene scene;
    scene.Add(lander->Parts().front().mesh);
    scene.Build();
    const Vector3 facing = Vector3{0.34f, 0.574f, 0.745f}.Normalized();
    for (const float in : {0.05f, 0.15f, 0.25f}) {
        const Vector3 behind = (middle - facing * in) / UNIT;
        EXPECT_TRUE(scene.Hits(Vector3{1.45f / UNIT, behind.y, behind.z}, {-1, 0, 0}, 0.6f / UNIT))
            << "seen side-on, a gap " << in << " m behind the window";
    }

    EXPECT_GT(hatch, 0) << "the hatch has a finish of its own";
    const Raster<Rgb> atlas = Finish::Atlas(Finish::Foils::Creased);
    const auto spread = [&](const char* name) {
        std::vector<float> light;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                light.push_back(
                    Luminance(atlas.Sample(Finish::Named(name)->Uv({0.08f + x * 0.029f, 0.08f + y * 0.029f}))));
        std::ranges::sort(light);
        return std::pair{light[light.size() / 20], light[light.size() * 19 / 20]};
    };
    const auto [low, high] = spread("hatch");
    const auto [wallLow, wallHigh] = spread("anodised");
    EXPECT_LT(high - low, 0.025f) << "a seam across the door";
    EXPECT_LT(high, (wallLow + wallHigh) / 2) << "a shade darker than the wall";
    EXPECT_GT(wallHigh - wallLow, high - low) << "the wall's sheets";
    for (const Finish::Foils foils : {Finish::Foils::Crumpled, Finish::Foils::Faceted, Finish::Foils::Sheets,
                                      Finish::Foils::Quilted, Finish::Foils::Panelled}) {
        EXPECT_EQ(Finish::Atlas(foils).Sample(Finish::Named("hatch")->Uv({0.5f, 0.5f})), Grey(0.5f))
            << "only the lander has a hatch";
    }
}

// The descent stage's film as its photographs show it in the low Sun: its creases broad soft puckers that catch the
// light in bands, not hairlines crossing like cracks in a glaze; and still creased, not a plain sheet.
TEST(MoonFoil, TheDescentStagesCreasesAreBroadSoftPuckersNotHairlines) {
    const Raster<Rgb> atlas = Finish::Atlas(Finish::Foils::Creased);
    constexpr int STEPS = 240;
    for (const char* name : {"gold", "kapton"}) {
        SCOPED_TRACE(name);
        const Finish finish = *Finish::Named(name);
        // Along rows and columns across the swatch, a texel apart: how much the light changes from one to the next.
        std::vector<float> steps, light;
        for (int row = 0; row < 12; ++row)
            for (const bool across : {true, false}) {
                float last = -1;
                for (int i = 0; i < STEPS; ++i) {
                    const float t = 0.04f + 0.92f * float(i) / STEPS, o = 0.06f + 0.08f * float(row);
                    const float value = Luminance(atlas.Sample(finish.Uv(across ? Vector2{t, o} : Vector2{o, t})));
                    if (last >= 0)
                        steps.push_back(std::abs(value - last) / std::max(value, 0.02f));
                    light.push_back(value);
                    last = value;
                }
            }
        std::ranges::sort(steps);
        std::ranges::sort(light);
        EXPECT_LT(steps[steps.size() * 999 / 1000], 0.1f) << "hairline creases";
        const float low = light[light.size() / 20], high = light[light.size() * 19 / 20];
        EXPECT_GT(high - low, 0.25f * high) << "a plain sheet";
    }
}

// The lander's silver film crumpled as its photographs show it in the low Sun: many small angular facets, each
// mirroring its own way, with sharp creases between them, rather than soft round blobs that glint as one.
TEST(MoonFoil, TheLandersFilmMirrorsThroughManySmallFacetsWithSharpCreases) {
    const Engine::Image facets = CrumpledFacets();
    ASSERT_EQ(facets.width, facets.height);
    const auto step = [&](int x, int y, int dx, int dy) {
        const Engine::Color32 a = facets.At(x, y), b = facets.At((x + dx) % facets.width, (y + dy) % facets.height);
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    int across = 0, down = 0, sharp = 0, changes = 0;
    for (int y = 0; y < facets.height; ++y)
        for (int x = 0; x < facets.width; ++x) {
            for (const int s : {step(x, y, 1, 0), step(x, y, 0, 1)}) {
                changes += s > 0;
                sharp += s > 30;
            }
            across += step(x, y, 1, 0) > 0;
            down += step(x, y, 0, 1) > 0;
        }
    const float perRow = float(across) / float(facets.height), perColumn = float(down) / float(facets.width);
    // The texture repeats 1.8 times over a swatch, a blanket of a metre or so: facets a few centimetres across.
    EXPECT_GT(perColumn, 14) << "a few large blobs";
    EXPECT_LT(perColumn, 40) << "a grain finer than the screen shows";
    EXPECT_LT(perRow, perColumn) << "longer across than down";
    EXPECT_GT(sharp, changes * 9 / 10) << "soft creases";
}

// The first triangle that the ray from `origin` along the unit `direction` meets in `mesh`, as its distance and its
// vertices' mean normal; none where it meets nothing.
std::optional<std::pair<float, Vector3>> FirstMet(const Engine::MeshData& mesh, Vector3 origin, Vector3 direction) {
    std::optional<std::pair<float, Vector3>> first;
    ForEachTriangle(mesh, [&](Vector3 a, Vector3 b, Vector3 c, const auto& corner) {
        const Vector3 ab = b - a, ac = c - a, p = Vector3::Cross(direction, ac);
        const float det = Vector3::Dot(ab, p);
        if (std::abs(det) < 1e-12f)
            return;
        const Vector3 t = origin - a, q = Vector3::Cross(t, ab);
        const float u = Vector3::Dot(t, p) / det, v = Vector3::Dot(direction, q) / det, at = Vector3::Dot(ac, q) / det;
        if (u < 0 || v < 0 || u + v > 1 || at <= 0 || (first && at >= first->first))
            return;
        first = {at, mesh.normals[corner[0]] + mesh.normals[corner[1]] + mesh.normals[corner[2]]};
    });
    return first;
}

// Curiosity's wheels are thin drums open on both faces, as in the photographs: looking into one along its axle, from
// outside or from the body's side, every sight line within the rim that meets the wheel meets a face turned towards
// the eye (a flexure, the hub, the drive), never the back of one; the six flexures are broad bands, which stop a good
// share of the sight lines half way out, seen from either side, and between them the wheel is seen through. The
// grousers, a few millimetres high, are lit nearly as the skin they stand on: faces shaded as they turn, under a
// pixel from a few metres, had peppered the bright tread with black.
// Built for a distant camera, each part of the landed craft is drawn in no more triangles, the lunar rover's wire
// wheels in far fewer, within a pixel of its outline from there and with the same matt and shiny sub-meshes: a far mesh
// that lost one, or a shape, would change its look or break off as the camera drew back past it.
TEST_F(CraftRecipes, FromAfarEachLandedPartHasNoMoreTrianglesInTheSameOutlineAndSubMeshes) {
    for (const char* scene : {"scene02.txt", "scene03.txt"})
        for (const Recipe& recipe : ReadRecipes(Testing::SourceDir() / "assets/source/craft" / scene)) {
            if (recipe.steps.front().Verb() != "model")
                continue;
            const CraftModel near = CraftModel::Read(recipe), far = CraftModel::Read(recipe, Sight::Far);
            ASSERT_EQ(near.Parts().size(), far.Parts().size());
            for (std::size_t i = 0; i < near.Parts().size(); ++i) {
                const CraftPart &seen = near.Parts()[i], &afar = far.Parts()[i];
                SCOPED_TRACE(recipe.name + " " + seen.name);
                const auto triangles = [](const CraftPart& part) {
                    return part.mesh.subMeshes[MATT].size() + part.mesh.subMeshes[SHINY].size();
                };
                EXPECT_LE(triangles(afar), triangles(seen));
                if (seen.isWheel && recipe.name == "LunarRover") {
                    EXPECT_LT(triangles(afar), triangles(seen) / 2);
                }
                for (const std::size_t sub : {MATT, SHINY})
                    EXPECT_EQ(afar.mesh.subMeshes[sub].empty(), seen.mesh.subMeshes[sub].empty()) << sub;
                if (seen.mesh.vertices.empty())
                    continue;
                const Bounds a = BoundsOf(seen.mesh), b = BoundsOf(afar.mesh);
                // A pixel at FAR_FROM metres in a window 1280 pixels tall, in units.
                const float pixel = FAR_FROM * 1.2f / 1280 / near.Unit();
                EXPECT_LT((a.low - b.low).Magnitude(), 2 * pixel);
                EXPECT_LT((a.high - b.high).Magnitude(), 2 * pixel);
            }
        }
}

TEST_F(CraftRecipes, CuriositysWheelsAreOpenDrumsWhoseFlexuresShowFromBothFaces) {
    std::vector<CraftModel> craft;
    ReadAll(ReadRecipes(Testing::SourceDir() / "assets/source/craft/scene03.txt"), &craft);
    ASSERT_EQ(craft.size(), 1u);
    int wheels = 0;
    for (const CraftPart& part : craft.front().Parts()) {
        if (!part.isWheel)
            continue;
        SCOPED_TRACE(part.name);
        ++wheels;
        const Vector3 outwards = part.axis * (Vector3::Dot(part.pivot, part.axis) > 0 ? 1.0f : -1.0f);
        const Vector3 side = Vector3::Cross(part.axis, Vector3::Up()).Normalized(),
                      up = Vector3::Cross(side, part.axis);
        for (const float from : {1.0f, -1.0f}) {
            SCOPED_TRACE(from > 0 ? "from outside" : "from the body's side");
            const Vector3 eye = outwards * from;
            int met = 0, facing = 0, onFlexures = 0, through = 0;
            for (int k = 0; k < 72; ++k) {
                const float angle = float(k) * 5 * Engine::Mathf::DEG_TO_RAD;
                const Vector3 out = side * std::cos(angle) + up * std::sin(angle);
                for (const float r : {0.35f, 0.6f, 0.85f}) {
                    const auto first = FirstMet(part.mesh, out * (r * WHEEL_RADIUS) + eye, -eye);
                    met += first.has_value();
                    facing += first && Vector3::Dot(first->second, eye) > 0;
                    onFlexures += r == 0.6f && first;
                    through += r == 0.6f && !first;
                }
            }
            EXPECT_EQ(facing, met) << "the wheel shows the back of a face";
            EXPECT_GT(onFlexures, 72 * 15 / 100) << "the flexures are thin";
            EXPECT_GT(through, 72 * 15 / 100) << "the wheel is closed";
        }
        // The grousers' vertices stand out of the drum, whose skin lies 3 % inside the wheel's radius; their normals
        // lean close to the way out from the axle.
        const float rim = WHEEL_RADIUS * 0.98f;
        int grouser = 0, leaning = 0;
        for (std::size_t i = 0; i < part.mesh.vertices.size(); ++i) {
            const Vector3 v = part.mesh.vertices[i];
            const Vector3 radial = v - part.axis * Vector3::Dot(v, part.axis);
            if (radial.Magnitude() < rim)
                continue;
            ++grouser;
            leaning += Vector3::Dot(part.mesh.normals[i], radial.Normalized()) > 0.8f;
        }
        EXPECT_GT(grouser, 0);
        EXPECT_EQ(leaning, grouser) << "a grouser's face is lit as it turns, not as the skin";
    }
    EXPECT_EQ(wheels, 6);
}

// From the middle distance, where the start view sees it, Curiosity's wheels are drawn in a good share fewer
// triangles (the bake keeps a coarser mesh only for a tenth fewer) while a viewer sees the same wheel: the outline
// within MIDDLE_SAG, every grouser, cells no longer than the recipe's detail (the light is baked at their corners) and
// faces still turned towards an eye looking into the open drum. Its other parts are drawn as near by.
TEST_F(CraftRecipes, FromTheMiddleDistanceCuriositysWheelsHaveFewerTrianglesAndLookTheSame) {
    const auto recipes = ReadRecipes(Testing::SourceDir() / "assets/source/craft/scene03.txt");
    const auto found = std::ranges::find_if(recipes, [](const Recipe& r) { return r.steps.front().Verb() == "model"; });
    ASSERT_NE(found, recipes.end());
    const CraftModel near = CraftModel::Read(*found), middle = CraftModel::Read(*found, Sight::Middle);
    ASSERT_EQ(near.Parts().size(), middle.Parts().size());
    const auto triangles = [](const Engine::MeshData& mesh) {
        return (mesh.subMeshes[MATT].size() + mesh.subMeshes[SHINY].size()) / 3;
    };
    const auto longestEdge = [](const Engine::MeshData& mesh) {
        float longest = 0;
        ForEachTriangle(mesh, [&](Vector3 a, Vector3 b, Vector3 c, const auto&) {
            longest = std::max({longest, Vector3::Distance(a, b), Vector3::Distance(b, c), Vector3::Distance(c, a)});
        });
        return longest;
    };
    int wheels = 0;
    for (std::size_t i = 0; i < near.Parts().size(); ++i) {
        const CraftPart &seen = near.Parts()[i], &off = middle.Parts()[i];
        SCOPED_TRACE(seen.name);
        if (!seen.isWheel) {
            EXPECT_EQ(triangles(off.mesh), triangles(seen.mesh));
            continue;
        }
        ++wheels;
        EXPECT_LE(triangles(off.mesh), triangles(seen.mesh) * 9 / 10);
        for (const std::size_t sub : {MATT, SHINY})
            EXPECT_EQ(off.mesh.subMeshes[sub].empty(), seen.mesh.subMeshes[sub].empty()) << sub;
        const float sag = MIDDLE_SAG / near.Unit();
        const Bounds a = BoundsOf(seen.mesh), b = BoundsOf(off.mesh);
        EXPECT_LT((a.low - b.low).Magnitude(), sag);
        EXPECT_LT((a.high - b.high).Magnitude(), sag);
        // No cell's side longer than the recipe's detail of 10 cm, whose diagonal is the longest edge there may be.
        EXPECT_LE(longestEdge(off.mesh), 0.1f * std::sqrt(2.0f) / near.Unit() * 1.01f);
        EXPECT_LE(longestEdge(seen.mesh), 0.1f * std::sqrt(2.0f) / near.Unit() * 1.01f);
        // The grousers' vertices, all that stand out of the drum, are the same.
        const auto grouserVertices = [&](const Engine::MeshData& mesh) {
            std::vector<Vector3> found;
            for (const Vector3 v : mesh.vertices)
                if ((v - seen.axis * Vector3::Dot(v, seen.axis)).Magnitude() >= WHEEL_RADIUS * 0.98f)
                    found.push_back(v);
            return found;
        };
        const std::vector<Vector3> kept = grouserVertices(off.mesh), all = grouserVertices(seen.mesh);
        ASSERT_EQ(kept.size(), all.size());
        for (std::size_t k = 0; k < kept.size(); ++k)
            EXPECT_LT(Vector3::Distance(kept[k], all[k]), 1e-5f);
        const Vector3 outwards = seen.axis * (Vector3::Dot(seen.pivot, seen.axis) > 0 ? 1.0f : -1.0f);
        const Vector3 side = Vector3::Cross(seen.axis, Vector3::Up()).Normalized(),
                      up = Vector3::Cross(side, seen.axis);
        for (const float from : {1.0f, -1.0f}) {
            const Vector3 eye = outwards * from;
            int met = 0, facing = 0;
            for (int k = 0; k < 72; ++k) {
                const float angle = float(k) * 5 * Engine::Mathf::DEG_TO_RAD;
                for (const float r : {0.35f, 0.6f, 0.85f}) {
                    const Vector3 out = side * std::cos(angle) + up * std::sin(angle);
                    const auto first = FirstMet(off.mesh, out * (r * WHEEL_RADIUS) + eye, -eye);
                    met += first.has_value();
                    facing += first && Vector3::Dot(first->second, eye) > 0;
                }
            }
            EXPECT_EQ(facing, met) << "the wheel shows the back of a face";
        }
    }
    EXPECT_EQ(wheels, 6);
}

// A thin panel's narrow edges are bare metal unless the recipe gives them a finish: a dark fin keeps its dark edges,
// which would otherwise stand out along it as a bright stripe.
TEST_F(CraftRecipes, AThinPanelsEdgesTakeTheFinishGivenThem) {
    const auto inSwatch = [](Vector2 uv, std::string_view name) {
        const Vector2 low = Finish::Named(name)->Uv({0, 0}), high = Finish::Named(name)->Uv({1, 1});
        return uv.x >= low.x && uv.x <= high.x && uv.y >= low.y && uv.y <= high.y;
    };
    for (const bool given : {false, true}) {
        SCOPED_TRACE(given ? "edge=black" : "no edge");
        std::vector<CraftModel> craft;
        ReadAll(Read(fmt::format("[Fin]\nmodel place=deep\nbox at=0,0,0 size=0.5,0.4,0.01 finish=black{}\n"
                                 "panel from=1,0,0 to=1,0.5,0 width=0.4 facing=0,0,1 thick=0.01 finish=black{}\n",
                                 given ? " edge=black" : "", given ? " edge=black" : "")),
                &craft);
        ASSERT_EQ(craft.size(), 1u);
        int metal = 0, black = 0;
        for (const Vector2 uv : craft.front().Parts().front().mesh.uv) {
            metal += inSwatch(uv, "metal");
            black += inSwatch(uv, "black");
        }
        EXPECT_GT(black, 0);
        if (given) {
            EXPECT_EQ(metal, 0) << "an edge is still bare metal";
        } else {
            EXPECT_GT(metal, 0) << "the edges are no longer bare metal by default";
        }
    }
}

// A shape's `tint` darkens its own vertices by that share and no others, as the flag's face that the Sun never
// reaches; one outside 0..1 is refused with its line.
TEST_F(CraftRecipes, AShapesTintDarkensItsOwnVerticesAlone) {
    const auto brightest = [](const Engine::MeshData& mesh, std::size_t from, std::size_t to) {
        int most = 0;
        for (std::size_t v = from; v < to; ++v)
            most = std::max(most, int(mesh.colors[v].r));
        return most;
    };
    std::vector<CraftModel> craft;
    ReadAll(Read("[Flag]\nmodel place=moon\nbox at=0,0,0 size=1,1,0.01 finish=flag\n"
                 "box at=0,0,1 size=1,1,0.01 finish=flag tint=0.45\n"),
            &craft);
    ASSERT_EQ(craft.size(), 1u);
    const Engine::MeshData& mesh = craft.front().Parts().front().mesh;
    ASSERT_EQ(mesh.colors.size() % 2, 0u);
    const std::size_t half = mesh.colors.size() / 2;
    const int plain = brightest(mesh, 0, half), tinted = brightest(mesh, half, mesh.colors.size());
    EXPECT_GT(plain, 200);
    EXPECT_NEAR(tinted, 0.45f * float(plain), 2.0f);
    EXPECT_THROW(ReadAll(Read("[Flag]\nmodel place=moon\nbox at=0,0,0 size=1,1,0.01 finish=flag tint=1.5\n"), &craft),
                 SourceError);
}

// A panel's `back` is the face away from its `facing`, as the plain back of a rigid solar wing: its vertices there
// wear the back's finish, and those of the face towards `facing` the panel's own.
TEST_F(CraftRecipes, APanelsBackIsTheFaceAwayFromItsFacing) {
    std::vector<CraftModel> craft;
    ReadAll(Read("[Wing]\nmodel place=orbit\npanel from=1,0,0 to=1,0,2 width=0.5 facing=0,1,0 thick=0.02 "
                 "finish=violet back=paint\n"),
            &craft);
    ASSERT_EQ(craft.size(), 1u);
    const Engine::MeshData& mesh = craft.front().Parts().front().mesh;
    const auto inSwatch = [](Vector2 uv, std::string_view name) {
        const Vector2 low = Finish::Named(name)->Uv({0, 0}), high = Finish::Named(name)->Uv({1, 1});
        return uv.x >= low.x && uv.x <= high.x && uv.y >= low.y && uv.y <= high.y;
    };
    int up = 0, down = 0;
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        if (mesh.normals[i].y > 0.9f) {
            ++up;
            EXPECT_TRUE(inSwatch(mesh.uv[i], "violet")) << "the face towards its facing";
        } else if (mesh.normals[i].y < -0.9f) {
            ++down;
            EXPECT_TRUE(inSwatch(mesh.uv[i], "paint")) << "the face away from it";
        }
    }
    EXPECT_GT(up, 0);
    EXPECT_GT(down, 0);
    // Its length is along the hinge line, and its width across it.
    const auto [low, high] = std::ranges::minmax(mesh.vertices, {}, &Vector3::z);
    EXPECT_NEAR(high.z - low.z, 2, 0.01f);
    const auto [left, right] = std::ranges::minmax(mesh.vertices, {}, &Vector3::x);
    EXPECT_NEAR(right.x - left.x, 0.5f, 0.01f);
}

// With `evenedge=1` a thin panel's narrow edges take one even colour, their finish's middle, rather than the whole
// swatch squeezed across a centimetre, whose pattern and atlas neighbours break a lit edge into dashes from afar.
TEST_F(CraftRecipes, AThinPanelsEvenEdgesTakeTheMiddleOfTheirFinish) {
    for (const bool even : {false, true}) {
        SCOPED_TRACE(even ? "evenedge=1" : "the whole swatch");
        std::vector<CraftModel> craft;
        const std::string_view flag = even ? " evenedge=1" : "";
        ReadAll(Read(fmt::format("[Fin]\nmodel place=saturn\nbox at=0,0,0 size=0.5,0.4,0.01 finish=black "
                                 "edge=kapton{}\npanel from=1,0,0 to=1,0.5,0 width=0.4 facing=0,0,1 thick=0.01 "
                                 "finish=black edge=kapton{}\n",
                                 flag, flag)),
                &craft);
        ASSERT_EQ(craft.size(), 1u);
        const Vector2 low = Finish::Named("kapton")->Uv({0, 0}), high = Finish::Named("kapton")->Uv({1, 1});
        const Vector2 middle = Finish::Named("kapton")->Uv({0.5f, 0.5f});
        int edges = 0, atMiddle = 0;
        for (const Vector2 uv : craft.front().Parts().front().mesh.uv)
            if (uv.x >= low.x && uv.x <= high.x && uv.y >= low.y && uv.y <= high.y) {
                ++edges;
                atMiddle += Vector2::Distance(uv, middle) < 1e-5f;
            }
        EXPECT_EQ(edges, 2 * 4 * 4) << "each of the two panels has four narrow edges of four corners";
        EXPECT_EQ(atMiddle, even ? edges : 0);
    }
}

// A shallow cone or a dish laid flat has its finish laid as it is seen along its axis, so that a straight fold of the
// blanket stays straight across it and a dish's narrow bands do not each take a whole swatch (which rings a pattern
// round it, and from afar lets the atlas's neighbours bleed into its bands): the distances between its vertices in
// the swatch are those across the axis, which a finish wrapped round the cone or laid once on each band does not keep.
TEST_F(CraftRecipes, AShallowConeOrADishLaidFlatKeepsItsFinishsStraightLinesStraight) {
    constexpr std::string_view SHAPES[] = {
        "tube from=0,0,0 to=0.4,0,0 radius=1.35,0.3 finish=ambergold cap=metal base=kapton",
        "dish at=0,0,0 toward=1,0,0 radius=1.35 depth=0.2 finish=ambergold feed=0 bands=6",
    };
    for (const auto& [shape, flat] :
         {std::pair{SHAPES[0], false}, {SHAPES[0], true}, {SHAPES[1], false}, {SHAPES[1], true}}) {
        SCOPED_TRACE(fmt::format("{}{}", shape, flat ? " flat=1" : ""));
        std::vector<CraftModel> craft;
        ReadAll(Read(fmt::format("[Probe]\nmodel place=saturn detail=0.3\n{}{}\n", shape, flat ? " flat=1" : "")),
                &craft);
        ASSERT_EQ(craft.size(), 1u);
        const Engine::MeshData& mesh = craft.front().Parts().front().mesh;
        const Vector2 low = Finish::Named("ambergold")->Uv({0, 0}), high = Finish::Named("ambergold")->Uv({1, 1});
        std::vector<std::pair<Vector2, Vector2>> laid; // across the axis, and in the swatch
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            const Vector2 uv = mesh.uv[i];
            if (uv.x >= low.x && uv.x <= high.x && uv.y >= low.y && uv.y <= high.y)
                laid.emplace_back(Vector2{mesh.vertices[i].y, mesh.vertices[i].z},
                                  Vector2{(uv.x - low.x) / (high.x - low.x), (uv.y - low.y) / (high.y - low.y)});
        }
        ASSERT_GT(laid.size(), 40u);
        float worst = 0;
        for (std::size_t i = 0; i < laid.size(); i += 3)
            for (std::size_t j = i + 1; j < laid.size(); j += 5)
                worst = std::max(worst, std::abs(Vector2::Distance(laid[i].first, laid[j].first) / (2 * 1.35f) -
                                                 Vector2::Distance(laid[i].second, laid[j].second)));
        if (flat) {
            EXPECT_LT(worst, 0.01f) << "the swatch is not laid as the cone is seen along its axis";
        } else {
            EXPECT_GT(worst, 0.1f) << "wrapped round, the swatch is not laid flat";
        }
    }
}

// A tube's finish stretches once along it, unless `along` repeats it every so many metres, as the panels of a
// module's blankets do: with `along=2` an 8 m tube's swatch ends at every 2 m, so its middle lies on a swatch's edge.
TEST_F(CraftRecipes, ATubesFinishRepeatsAlongItEveryAlongMetres) {
    for (const bool repeated : {false, true}) {
        SCOPED_TRACE(repeated ? "along=2" : "once");
        std::vector<CraftModel> craft;
        ReadAll(Read(fmt::format("[Module]\nmodel place=orbit detail=1.5\n"
                                 "tube from=0,0,0 to=0,0,8 radius=2 finish=white tile=2 cap=metal base=metal{}\n",
                                 repeated ? " along=2" : "")),
                &craft);
        ASSERT_EQ(craft.size(), 1u);
        const Engine::MeshData& mesh = craft.front().Parts().front().mesh;
        const Vector2 low = Finish::Named("white")->Uv({0, 0}), high = Finish::Named("white")->Uv({1, 1});
        std::set<float> across; // where along its swatch each vertex on the tube's barrel lies
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            const Vector2 uv = mesh.uv[i];
            const Vector3 at = mesh.vertices[i];
            if (uv.x >= low.x && uv.x <= high.x && std::hypot(at.x, at.y) > 1.99f && std::abs(at.z - 4) < 1e-3f)
                across.insert(std::round((uv.y - low.y) / (high.y - low.y) * 100) / 100);
        }
        ASSERT_FALSE(across.empty()) << "no ring of vertices at the tube's middle";
        if (repeated) {
            EXPECT_THAT(across, testing::Each(testing::AnyOf(0.0f, 1.0f)));
        } else {
            EXPECT_THAT(across, testing::ElementsAre(0.5f));
        }
    }
}

float DistanceToLoop(Vector2 p, const std::vector<Vector2>& loop) {
    float nearest = Engine::Mathf::INFINITE;
    for (std::size_t i = 0; i + 1 < loop.size(); ++i) {
        const Vector2 ab = loop[i + 1] - loop[i];
        const float t = std::clamp(Vector2::Dot(p - loop[i], ab) / ab.SqrMagnitude(), 0.0f, 1.0f);
        nearest = std::min(nearest, Vector2::Distance(p, loop[i] + ab * t));
    }
    return nearest;
}

TEST_F(CraftRecipes, TheDrivePathIsLevelAndClearOfRocksOnRoughGround) {
    const std::vector<Recipe> recipes = Read(R"([Ground]
terrain size=60 cells=96 relief=1 scale=6
craters count=60 radius=0.5,6 depth=0.3
ridge from=-30,0 to=30,5 height=2 width=4
path centre=2,1 radius=15,9 width=3
rocks count=3000 size=0.05,0.4
)");
    const Terrain ground = Terrain::Read(recipes.front());
    const std::vector<Vector2>& path = ground.Path();
    ASSERT_GT(path.size(), 100u);
    EXPECT_EQ(path.front(), path.back());
    float lowest = Engine::Mathf::INFINITE, highest = -lowest;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const Vector2 along = (path[i + 1] - path[i]).Normalized(), across{-along.y, along.x};
        for (const float offset : {-1.5f, -0.75f, 0.0f, 0.75f, 1.5f})
            EXPECT_NEAR(ground.HeightAt(path[i] + across * offset), ground.PathHeight(), 1e-4f);
        lowest = std::min(lowest, ground.HeightAt(path[i] + across * 8));
        highest = std::max(highest, ground.HeightAt(path[i] + across * 8));
    }
    EXPECT_GT(highest - lowest, 0.5f) << "the ground beside the path is as level as the path";

    int onPath = 0, rocks = 0;
    const Engine::MeshData& mesh = ground.Mesh();
    for (const Vector3 vertex : mesh.vertices) {
        const bool isGrid = std::abs(vertex.y - ground.HeightAt({vertex.x, vertex.z})) < 1e-4f;
        rocks += !isGrid;
        onPath += !isGrid && DistanceToLoop({vertex.x, vertex.z}, path) < ground.PathWidth() / 2;
    }
    EXPECT_GT(rocks, 1000) << "too few rocks to show that the path keeps them off";
    EXPECT_EQ(onPath, 0);
}

// The loop is driven as by eye: it swells and narrows and bends this way and that, no ellipse.
TEST_F(CraftRecipes, AWanderingDrivePathBendsBothWays) {
    const auto bends = [&](float wander) {
        const Terrain ground = Terrain::Read(
            Read(fmt::format("[Ground]\nterrain size=60 cells=48\npath radius=16,11.5 width=3 wander={}\n", wander))
                .front());
        const std::vector<Vector2>& path = ground.Path();
        int changes = 0;
        float last = 0;
        for (std::size_t i = 0; i + 2 < path.size(); ++i) {
            const Vector2 a = path[i + 1] - path[i], b = path[i + 2] - path[i + 1];
            const float turn = a.x * b.y - a.y * b.x;
            changes += last * turn < 0;
            if (turn != 0)
                last = turn;
        }
        return changes;
    };
    EXPECT_EQ(bends(0), 0) << "an ellipse turns one way";
    EXPECT_GE(bends(0.22f), 4);
}

TEST_F(CraftRecipes, AGroundWithFewerMeshCellsKeepsItsSizeAndItsFineCentre) {
    constexpr std::string_view GROUND = R"([Ground]
terrain size=60 cells=96 meshCells={} relief=1 scale=6
craters count=60 radius=0.5,6 depth=0.3
)";
    const Terrain full = Terrain::Read(Read(fmt::format(fmt::runtime(GROUND), 96)).front());
    const Terrain graded = Terrain::Read(Read(fmt::format(fmt::runtime(GROUND), 48)).front());
    const float cell = 60.0f / 96;

    const std::vector<float>& lines = graded.MeshLines();
    ASSERT_EQ(lines.size(), 49u);
    EXPECT_EQ(lines.front(), -30);
    EXPECT_EQ(lines.back(), 30);
    EXPECT_EQ(lines[24], 0);
    EXPECT_NEAR(lines[25] - lines[24], cell, 1e-3f * cell);
    for (std::size_t i = 24; i + 1 < lines.size(); ++i) {
        EXPECT_NEAR(lines[i], -lines[48 - i], 1e-4f);
        EXPECT_GE(lines[i + 1] - lines[i], (i > 24 ? lines[i] - lines[i - 1] : cell) - 1e-5f) << i;
    }
    EXPECT_GT(lines[48] - lines[47], 3 * cell) << "the edges are as fine as the centre";

    const Engine::MeshData& mesh = graded.Mesh();
    ASSERT_GE(mesh.vertices.size(), 49u * 49u);
    EXPECT_EQ(mesh.subMeshes.front().size(), full.Mesh().subMeshes.front().size() / 4);
    for (int j = 0; j <= 48; ++j) {
        for (int i = 0; i <= 48; ++i) {
            const Vector3 vertex = mesh.vertices[j * 49 + i];
            EXPECT_EQ(Vector2(vertex.x, vertex.z), Vector2(lines[i], lines[j]));
            EXPECT_EQ(mesh.uv[j * 49 + i], Vector2(lines[i], lines[j]) / 60 + Vector2::One() * 0.5f);
            EXPECT_EQ(vertex.y, graded.HeightAt({vertex.x, vertex.z}));
        }
    }

    // Near the centre the coarser mesh draws the same surface as the full one, and both follow the heights.
    float apart = 0, fromHeights = 0, farApart = 0;
    for (float z = -25; z <= 25; z += 0.37f) {
        for (float x = -25; x <= 25; x += 0.37f) {
            const float difference = std::abs(graded.SurfaceAt({x, z}) - full.SurfaceAt({x, z}));
            if (std::max(std::abs(x), std::abs(z)) < 8) {
                apart = std::max(apart, difference);
                fromHeights = std::max(fromHeights, std::abs(graded.SurfaceAt({x, z}) - graded.HeightAt({x, z})));
            } else {
                farApart = std::max(farApart, difference);
            }
        }
    }
    EXPECT_LT(apart, 0.01f);
    // Triangles bend where the bilinear heights curve: a little, on this rough ground of a unit's relief.
    EXPECT_LT(fromHeights, 0.15f);
    EXPECT_GT(farApart, 0.01f) << "the far ground is as fine as the near";
}

TEST_F(CraftRecipes, TheGroundsSquaresHoldEachOfItsTrianglesOnceWhereTheyLie) {
    std::vector<Terrain> grounds;
    ReadAll(Read(ROVER), nullptr, &grounds);
    const Engine::MeshData& whole = grounds.front().Mesh();
    const std::vector<Engine::MeshData> tiles = grounds.front().Tiles(4);
    ASSERT_EQ(tiles.size(), 16u);

    // A corner by everything that it draws with.
    using Corner = std::pair<std::array<float, 8>, std::uint32_t>;
    const auto corner = [](const Engine::MeshData& mesh, std::uint32_t index) {
        const Vector3 p = mesh.vertices.at(index), n = mesh.normals.at(index);
        const Vector2 uv = mesh.uv.at(index);
        const Engine::Color32 c = mesh.colors.at(index);
        return Corner{{p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y},
                      std::uint32_t(c.r) << 24 | std::uint32_t(c.g) << 16 | std::uint32_t(c.b) << 8 | c.a};
    };
    const auto triangles = [&](const Engine::MeshData& mesh) {
        std::multiset<std::array<Corner, 3>> found;
        const std::vector<std::uint32_t>& indices = mesh.subMeshes.at(0);
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
            found.insert({corner(mesh, indices[i]), corner(mesh, indices[i + 1]), corner(mesh, indices[i + 2])});
        return found;
    };

    std::multiset<std::array<Corner, 3>> shared;
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        const Engine::MeshData& tile = tiles[t];
        ASSERT_EQ(tile.subMeshes.size(), 1u);
        ASSERT_EQ(tile.normals.size(), tile.vertices.size());
        std::vector<bool> used(tile.vertices.size());
        for (const std::uint32_t index : tile.subMeshes.front())
            used.at(index) = true;
        EXPECT_TRUE(std::ranges::all_of(used, std::identity())) << "square " << t << " holds a vertex it never uses";
        // Row by row from -Z, each from -X, a square holds the grid's triangles whose middles lie in it, and the
        // rocks whose middles do, whole; the outer squares take in what lies beyond the ground's edges too.
        const float size = grounds.front().Size();
        const auto square = [&](float place) { return std::clamp(int(std::floor((place / size + 0.5f) * 4)), 0, 3); };
        const auto isGrid = [&](Vector3 p) { return p.y == grounds.front().HeightAt({p.x, p.z}); };
        const std::vector<std::uint32_t>& indices = tile.subMeshes.front();
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vector3 a = tile.vertices[indices[i]], b = tile.vertices[indices[i + 1]],
                          c = tile.vertices[indices[i + 2]];
            const Vector3 middle = (a + b + c) / 3;
            if (isGrid(a) && isGrid(b) && isGrid(c)) {
                EXPECT_EQ(square(middle.z) * 4 + square(middle.x), int(t)) << middle.x << ", " << middle.z;
                continue;
            }
            const auto rock = std::ranges::min_element(grounds.front().Rocks(), {}, [&](const Vector3& r) {
                return Vector2::Distance({r.x, r.y}, {middle.x, middle.z}) - 2 * r.z;
            });
            EXPECT_EQ(square(rock->y) * 4 + square(rock->x), int(t)) << middle.x << ", " << middle.z;
        }
        shared.merge(triangles(tile));
    }
    EXPECT_TRUE(shared == triangles(whole)) << "the squares together are not the whole ground";
}

TEST_F(CraftRecipes, SeenFromAfarTheGroundsSquaresHoldTheSameGridAndRocksInFewerFaces) {
    std::vector<Terrain> grounds;
    ReadAll(Read(ROVER), nullptr, &grounds);
    const Terrain& ground = grounds.front();
    const Leeway leeway{.height = 0.05f, .shade = 2.0f / 255, .turn = 3};
    const std::vector<Engine::MeshData> near = ground.Tiles(4, leeway);
    ASSERT_EQ(near.size(), 16u);
    const auto isGrid = [&](Vector3 p) { return p.y == ground.HeightAt({p.x, p.z}); };
    struct Split {
        std::multiset<std::array<float, 9>> grid;
        std::size_t rocks = 0;
        Vector3 low = Vector3::One() * 1e9f, high = Vector3::One() * -1e9f;
    };
    const auto split = [&](const Engine::MeshData& tile) {
        Split found;
        const std::vector<std::uint32_t>& indices = tile.subMeshes.at(0);
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vector3 a = tile.vertices[indices[i]], b = tile.vertices[indices[i + 1]],
                          c = tile.vertices[indices[i + 2]];
            if (isGrid(a) && isGrid(b) && isGrid(c)) {
                found.grid.insert({a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z});
                continue;
            }
            ++found.rocks;
            for (const Vector3 p : {a, b, c})
                found.low = Vector3::Min(found.low, p), found.high = Vector3::Max(found.high, p);
        }
        return found;
    };
    std::size_t previous = 0;
    for (const float metres : {0.0f, 20.0f, 80.0f}) {
        const std::vector<Engine::MeshData> far = ground.Tiles(4, leeway, {}, metres);
        ASSERT_EQ(far.size(), near.size()) << metres;
        std::size_t rocks = 0;
        for (std::size_t t = 0; t < near.size(); ++t) {
            const Split was = split(near[t]), is = split(far[t]);
            EXPECT_TRUE(is.grid == was.grid) << "square " << t << " from " << metres << " m has another grid";
            rocks += is.rocks;
            if (is.rocks == 0)
                continue;
            // The same rocks, so the squares never draw one twice or leave it out where they change.
            const float off = std::max((is.low - was.low).Magnitude(), (is.high - was.high).Magnitude());
            EXPECT_LT(off, 0.3f * ground.Size() / 4) << "square " << t << " from " << metres << " m";
            EXPECT_GT(is.rocks, 0u);
        }
        if (metres > 0) {
            EXPECT_LT(rocks, previous) << "from " << metres << " m the rocks are cut in fewer faces";
        }
        previous = rocks;
    }
}

TEST_F(CraftRecipes, TheGroundsSquaresDrawItWithFewerTrianglesWithinTheirLeewayAndStillMeet) {
    std::vector<Terrain> grounds;
    ReadAll(Read(ROVER), nullptr, &grounds);
    Terrain& ground = grounds.front();
    // A shadow with a sharp edge across the level drive loop, whose edge must stay where it is.
    std::vector<float> light;
    for (const Vector3 vertex : ground.Mesh().vertices)
        light.push_back(vertex.x < 3.3f && vertex.z > -2.1f ? 0.5f : 1);
    ApplyOcclusion(ground.Mesh(), light);
    const Leeway leeway{.height = 0.05f, .shade = 2.0f / 255, .turn = 3};
    const std::vector<Engine::MeshData> exact = ground.Tiles(4), fewer = ground.Tiles(4, leeway);
    ASSERT_EQ(fewer.size(), exact.size());

    const Engine::MeshData& whole = ground.Mesh();
    const auto isGrid = [&](Vector3 p) { return p.y == ground.HeightAt({p.x, p.z}); };
    using Edge = std::pair<std::array<float, 3>, std::array<float, 3>>;
    struct Drawn {
        std::multiset<Edge> edges;
        std::multiset<std::array<std::array<float, 3>, 3>> rocks;
    };
    const auto drawn = [&](const Engine::MeshData& tile) {
        Drawn found;
        const std::vector<std::uint32_t>& indices = tile.subMeshes.at(0);
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            std::array<std::array<float, 3>, 3> corners;
            for (int k = 0; k < 3; ++k) {
                const Vector3 p = tile.vertices.at(indices[i + k]);
                corners[k] = {p.x, p.y, p.z};
            }
            if (!std::ranges::all_of(corners, [&](const auto& c) { return isGrid({c[0], c[1], c[2]}); }))
                found.rocks.insert(corners);
            for (int k = 0; k < 3; ++k)
                found.edges.insert(std::minmax(corners[k], corners[(k + 1) % 3]));
        }
        return found;
    };
    // Where a square's triangles have an edge that no other of its triangles shares, it meets its neighbours.
    const auto outline = [](const std::multiset<Edge>& edges) {
        std::set<Edge> once;
        for (const Edge& edge : edges)
            if (edges.count(edge) == 1)
                once.insert(edge);
        return once;
    };
    std::size_t before = 0, after = 0;
    for (std::size_t t = 0; t < exact.size(); ++t) {
        const Drawn was = drawn(exact[t]), is = drawn(fewer[t]);
        EXPECT_TRUE(outline(is.edges) == outline(was.edges)) << "square " << t << " has moved its edges";
        EXPECT_TRUE(is.rocks == was.rocks) << "square " << t << " has changed its rocks";
        ASSERT_EQ(fewer[t].colors.size(), fewer[t].vertices.size());
        before += exact[t].subMeshes.at(0).size() / 3 - was.rocks.size();
        after += fewer[t].subMeshes.at(0).size() / 3 - is.rocks.size();
    }
    EXPECT_LT(after, before * 9 / 10) << "the level and the gently rolling ground keep all their triangles";

    // Every vertex of the whole ground's grid lies under the squares' grid, which draws it within the leeway there,
    // and at the corners of a cell that a rock stands in, within a quarter of the smallest rock's size.
    const std::vector<float>& lines = ground.MeshLines();
    const int side = int(lines.size());
    std::set<int> underRocks;
    for (std::size_t v = std::size_t(side) * side; v < whole.vertices.size(); ++v) {
        const auto cell = [&](float place) {
            return int(std::upper_bound(lines.begin(), lines.end(), place) - lines.begin()) - 1;
        };
        const int x = cell(whole.vertices[v].x), z = cell(whole.vertices[v].z);
        underRocks.insert({z * side + x, z * side + x + 1, (z + 1) * side + x, (z + 1) * side + x + 1});
    }
    ASSERT_GT(underRocks.size(), 50u);
    for (int v = 0; v < side * side; ++v) {
        const Vector3 p = whole.vertices[v];
        const float reach = underRocks.contains(v) ? 0.25f * 0.05f / ground.Unit() : leeway.height;
        int under = 0;
        for (const Engine::MeshData& tile : fewer) {
            const std::vector<std::uint32_t>& indices = tile.subMeshes.front();
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                const std::uint32_t corners[] = {indices[i], indices[i + 1], indices[i + 2]};
                const Vector3 a = tile.vertices[corners[0]], b = tile.vertices[corners[1]],
                              c = tile.vertices[corners[2]];
                const float area = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
                if (!isGrid(a) || !isGrid(b) || !isGrid(c) || std::abs(area) < 1e-9f)
                    continue;
                const float u = ((b.z - c.z) * (p.x - c.x) + (c.x - b.x) * (p.z - c.z)) / area,
                            w = ((c.z - a.z) * (p.x - c.x) + (a.x - c.x) * (p.z - c.z)) / area;
                const float weights[] = {u, w, 1 - u - w};
                if (std::ranges::any_of(weights, [](float weight) { return weight < -1e-5f; }))
                    continue;
                ++under;
                float height = 0, shade = 0;
                Vector3 normal;
                for (int k = 0; k < 3; ++k) {
                    height += weights[k] * tile.vertices[corners[k]].y;
                    shade += weights[k] * float(tile.colors[corners[k]].g);
                    normal += tile.normals[corners[k]] * weights[k];
                }
                EXPECT_NEAR(height, p.y, reach + 1e-5f) << p.x << ", " << p.z;
                EXPECT_NEAR(shade, float(whole.colors[v].g), 2.01f) << p.x << ", " << p.z;
                EXPECT_GE(Vector3::Dot(normal.Normalized(), whole.normals[v].Normalized()),
                          std::cos(3.01f * Engine::Mathf::DEG_TO_RAD))
                    << p.x << ", " << p.z;
            }
        }
        EXPECT_GE(under, 1) << "a hole at " << p.x << ", " << p.z;
    }
}

// A square whose simplified triangles fold over a vertex already kept as it was, seen from above, as a collapse on
// rough ground can: the vertex is still drawn too far off, and the rounds would go on for ever unless the folding
// triangle is kept too. Here a 2 x 2 cell grid with a raised middle, every cell split through the middle, and one
// triangle over three of its corners that covers the middle on its long edge.
TEST_F(CraftRecipes, AGroundsSquareThatFoldsOverAKeptVertexStillComesToAnEnd) {
    Engine::MeshData tile;
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 3; ++x) {
            tile.vertices.push_back({float(x), x == 1 && z == 1 ? 0.5f : 0.0f, float(z)});
            tile.normals.push_back(Vector3::Up());
            tile.uv.push_back({float(x) / 2, float(z) / 2});
            tile.colors.push_back({200, 200, 200, 255});
        }
    // Round the middle, vertex 4, through the ring of the others.
    const std::uint32_t ring[] = {0, 1, 2, 5, 8, 7, 6, 3};
    std::vector<std::uint32_t> grid;
    for (std::size_t i = 0; i < 8; ++i)
        grid.insert(grid.end(), {4, ring[(i + 1) % 8], ring[i]});
    grid.insert(grid.end(), {0, 2, 6});
    tile.subMeshes.push_back(grid);
    const std::vector<float> lines{0, 1, 2};
    const std::vector<float> reach(tile.vertices.size(), 0.1f);
    SimplifySquare(tile, grid.size(), lines, {.height = 0.1f, .shade = 0.1f, .turn = 30}, reach);
    // Nothing could be drawn with fewer triangles: all nine stay, the folding one among them.
    EXPECT_EQ(tile.subMeshes.front().size(), grid.size());
    EXPECT_EQ(tile.vertices.size(), 9u);
}

/// A floor with a wall standing on it at z = -1, and a block that floats a little above the ground.
constexpr std::string_view CREVICE = R"([Crevice]
model place=moon ground=0 detail=0.25
box at=0,0.1,0 size=4,0.2,4 finish=white
box at=0,1.2,-1 size=4,2,0.2 finish=white
box at=10,0.6,0 size=1,1,1 finish=white
)";

TEST_F(CraftRecipes, OcclusionDarkensACreviceAndTheGroundUnderABlockButNotAnOpenFace) {
    const CraftModel model = CraftModel::Read(Read(CREVICE).front());
    const Engine::MeshData mesh = model.Whole();
    RayScene scene;
    scene.Add(mesh);
    scene.Build();
    const std::vector<float> light =
        Occlusion(scene, mesh, {.rays = 64, .reach = 1, .ground = model.Ground(), .floor = 0});
    float crevice = 1, open = 1, openLeast = 1, under = 0, top = 1;
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
        const Vector3 p = mesh.vertices[v], n = mesh.normals[v];
        const bool facesUp = n.y > 0.99f;
        if (facesUp && std::abs(p.y - 0.2f) < 1e-4f && std::abs(p.x) < 1.5f && p.z > -0.9f && p.z < -0.6f)
            crevice = std::min(crevice, light[v]);
        if (facesUp && std::abs(p.y - 0.2f) < 1e-4f && std::abs(p.x) < 1.5f && p.z > 0.5f && p.z < 1.0f) {
            open = std::max(open, light[v]);
            openLeast = std::min(openLeast, light[v]);
        }
        if (n.y < -0.99f && p.x > 9)
            under = std::max(under, light[v]);
        if (facesUp && p.x > 9)
            top = std::min(top, light[v]);
    }
    EXPECT_LT(crevice, 0.75f);
    EXPECT_FLOAT_EQ(openLeast, 1) << "an open face is shaded";
    EXPECT_FLOAT_EQ(top, 1);
    EXPECT_LT(under, 0.05f) << "the ground does not shade the underside";

    Engine::MeshData lit = mesh;
    ApplyOcclusion(lit, light);
    ASSERT_EQ(lit.colors.size(), lit.vertices.size());
    EXPECT_TRUE(lit.IsValid());
}

// The engine casts no shadow, so the bake lays them on the ground: where the Sun is hidden by what stands there, and
// a dark square right under a craft that fades out to its edges.
TEST_F(CraftRecipes, TheSunsShadowAndTheContactShadowFallWhereTheBlockHidesTheSkyAndNowhereElse) {
    const CraftModel model = CraftModel::Read(Read(CREVICE).front());
    RayScene scene;
    scene.Add(model.Whole());
    scene.Build();
    const Engine::MeshData points{.vertices = {{10, 0, 0}, {8.9f, 0, 0}, {11.2f, 0, 0}, {7, 0, 0}},
                                  .normals = std::vector(4, Vector3::Up())};
    const struct {
        Vector3 toSun;
        std::vector<float> lit;
    } suns[] = {{Vector3::Up(), {0, 1, 1, 1}}, {{1, 1, 0}, {0, 0, 1, 1}}, {{-1, 1, 0}, {0, 1, 0, 1}}};
    for (const auto& [toSun, lit] : suns) {
        const std::vector<float> seen = Sunlit(scene, points, toSun, 0.02f);
        for (std::size_t v = 0; v < lit.size(); ++v)
            EXPECT_FLOAT_EQ(seen[v], lit[v]) << toSun.x << " at " << points.vertices[v].x;
    }
    // Half in the shade under the line past the block's upper edge.
    const Engine::MeshData edge{.vertices = {{9.5f - 1.1f, 0, 0}}, .normals = {Vector3::Up()}};
    EXPECT_NEAR(Sunlit(scene, edge, {1, 1, 0}, 0.2f, 64)[0], 0.5f, 0.2f);

    const Engine::Image shadow = ContactShadow(scene, {10, 0, 0}, {3, 3}, 1.5f, 0.8f, 24);
    ASSERT_EQ(shadow.width, 25);
    ASSERT_EQ(shadow.height, 25);
    std::uint8_t darkest = 0, rim = 0, least = 255;
    for (int row = 0; row < shadow.height; ++row)
        for (int column = 0; column < shadow.width; ++column) {
            const Vector2 p = Vector2{float(column), float(row)} / 24.0f * 3.0f - Vector2::One() * 1.5f;
            const Engine::Color32 texel = shadow.At(column, row);
            EXPECT_EQ(texel.r, 0);
            if (std::max(std::abs(p.x), std::abs(p.y)) < 0.3f) {
                darkest = std::max(darkest, texel.a);
                least = std::min(least, texel.a);
            }
            if (std::max(std::abs(p.x), std::abs(p.y)) > 1.49f)
                rim = std::max(rim, texel.a);
        }
    EXPECT_GT(least, 150) << "dark under the block";
    EXPECT_LE(darkest, 205) << "no darker than its strength";
    EXPECT_EQ(rim, 0) << "and nothing at the square's edge";
    // It is drawn on a square that faces up, as the ground does, whose corners sample the outer texels' middles.
    const Engine::MeshData square = ContactShadowSquare({10, 0, 0}, {3, 3}, shadow.width);
    ASSERT_TRUE(square.IsValid());
    const auto& t = square.subMeshes.front();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vector3 a = square.vertices[t[i]], b = square.vertices[t[i + 1]], c = square.vertices[t[i + 2]];
        EXPECT_GT(Vector3::Cross(b - a, c - a).y, 0);
    }
    for (std::size_t v = 0; v < square.vertices.size(); ++v) {
        const Vector3 p = square.vertices[v] - Vector3{10, 0, 0};
        const Vector2 texel = square.uv[v] * 25.0f - Vector2::One() * 0.5f;
        EXPECT_NEAR(texel.x, (p.x + 1.5f) / 3 * 24, 1e-3f);
        EXPECT_NEAR(texel.y, (p.z + 1.5f) / 3 * 24, 1e-3f);
    }
}

TEST_F(CraftRecipes, DamagedRecipesAreRefusedWithTheirLineOrMakeValidMeshes) {
    Testing::Mutator mutate(2026);
    int refused = 0;
    const int rounds = Testing::MutationRounds(250);
    for (int round = 0; round < rounds; ++round) {
        const std::string text = mutate(std::string(ROVER));
        std::vector<CraftModel> craft;
        std::vector<Terrain> grounds;
        try {
            ReadAll(Read(text), &craft, &grounds);
        } catch (const SourceError& error) {
            EXPECT_THAT(error.what(), HasSubstr(File().string() + ":"));
            ++refused;
            continue;
        }
        for (const CraftModel& model : craft) {
            ASSERT_TRUE(model.Whole().IsValid()) << text;
            for (const CraftPart& part : model.Parts())
                ASSERT_TRUE(part.mesh.IsValid() && part.mesh.colors.size() == part.mesh.vertices.size()) << text;
        }
        for (const Terrain& ground : grounds)
            ASSERT_TRUE(ground.Mesh().IsValid()) << text;
    }
    EXPECT_GT(refused, rounds / 4);
}

// The Earth below a craft is read from the tiles that the solar system streams: each place gives the map's colour
// there, on every face of the cube and across the tiles' edges, and a damaged pack is refused.
TEST(EarthTiles, ThePacksFinestTilesGiveTheMapsColourEverywhereAndADamagedPackIsRefused) {
    const Raster<Rgb> map = Raster<Rgb>::From(512, 256, [](Vector2 uv) {
        return Rgb{uv.x, 0.5f + 0.4f * std::sin(uv.y * 6), 0.3f};
    });
    TilePack pack(2);
    pack.Add("_MainTex", map);
    pack.Add("_CloudsTex", map.Transformed([](Rgb c) { return Grey(c.y); }));
    const TiledMaps tiles(pack.Index(), pack.Data());
    float worst = 0;
    for (int i = 0; i < 400; ++i) {
        const float latitude = -80 + 160 * float(i % 20) / 19, longitude = -175 + 350 * float(i / 20) / 19;
        const Vector3 direction = DirectionOf(latitude, longitude);
        const Rgb expected = map.Sample(UvOf(direction));
        worst = std::max(worst, (tiles.Sample("_MainTex", direction) - expected).Magnitude());
        worst = std::max(worst, std::abs(tiles.Sample("_CloudsTex", direction).x - expected.y));
    }
    EXPECT_LT(worst, 0.06f);
    EXPECT_THROW(tiles.Sample("_NightTex", Vector3::Up()), std::runtime_error);

    Engine::Bytes shortIndex = pack.Index();
    shortIndex.resize(shortIndex.size() - 8);
    EXPECT_THROW(TiledMaps(shortIndex, pack.Data()), std::runtime_error);
    Engine::Bytes shortData = pack.Data();
    shortData.resize(shortData.size() / 2);
    EXPECT_THROW(TiledMaps(pack.Index(), shortData), std::runtime_error);
}

// The night side of the Earth below the station shows the lights of the recipe's cities where they are: a city's
// middle is lit, brighter the more live in it, the sea between the islands dark; a damaged line is refused by its line.
TEST(EarthLights, TheCitiesLightsLieWhereTheCitiesAreAndShineAsTheirPeopleAre) {
    const std::vector<NightCity> cities = ReadNightCities(Testing::SourceDir() / "assets/source/night_cities.txt");
    std::map<std::string, NightCity> named;
    for (const NightCity& city : cities)
        named[city.name] = city;
    for (const char* name : {"Miami", "Havana", "Nassau", "Tampa and St. Petersburg", "Santo Domingo"})
        ASSERT_TRUE(named.contains(name)) << name;
    EXPECT_NEAR(named["Havana"].latitude, 23.1f, 0.1f);
    EXPECT_NEAR(named["Havana"].longitude, -82.4f, 0.1f);

    // A map over the Bahamas and Cuba, five degrees a side of 24 N 78 W.
    const auto placeOf = [](Vector2 uv) { return DirectionOf(19 + 10 * uv.y, -83 + 10 * uv.x); };
    const Raster<Rgb> lights = NightLights(cities, placeOf);
    const auto at = [&](float latitude, float longitude) {
        return lights.Sample({(longitude + 83) / 10, (latitude - 19) / 10}).x;
    };
    const float havana = at(23.11f, -82.37f), nassau = at(25.05f, -77.35f);
    EXPECT_GT(nassau, 0.1f) << "Nassau's lights show";
    EXPECT_GT(havana, nassau) << "Havana, with seven times the people, is brighter";
    EXPECT_LT(at(24.5f, -79.5f), 0.01f) << "the Straits of Florida between them are dark";
    EXPECT_LT(at(27, -75), 0.01f) << "as is the open Atlantic";

    const Testing::TemporaryFolder folder;
    for (const char* line : {"Nassau; 25.05; -77.35", "Nassau; 95; -77.35; 297000", "Nassau; 25.05; west; 297000"}) {
        std::ofstream(folder / "cities.txt") << "# A comment.\n" << line << "\n";
        try {
            ReadNightCities(folder / "cities.txt");
            ADD_FAILURE() << line << " is read";
        } catch (const SourceError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("cities.txt:2")) << line;
        }
    }
}

// Under a craft in orbit the ground takes the relief of tiles twice as fine as the globe's maps, lit by the scene's
// Sun: at sea it adds nothing; over the mountains on either side of the Red Sea each ridge has a lit and a shaded
// side, which change places when the Sun comes from the other side; and the tiles lie the right way up (read upside
// down, the sea would fall on the land of Kenya).
TEST(EarthTiles, TheFinerReliefUnderTheCraftShadesTheMountainsByTheSunAndLeavesTheSeaAlone) {
    const std::vector<Path> tiles = FineRelief::Tiles({});
    ASSERT_FALSE(tiles.empty());
    if (!std::ranges::all_of(tiles, [](const Path& tile) { return std::filesystem::exists(tile); }))
        GTEST_SKIP() << "the relief's package is not installed";
    const FineRelief relief(tiles);
    // A Sun 35 degrees up, from the south-east or from the north-west.
    const auto sunAt = [](Vector3 place, float heading) {
        const float up = 35 * DEG_TO_RAD;
        return place * std::sin(up) + HeadingAt(place, heading) * std::cos(up);
    };
    struct Spread {
        float mean, opposed, darkest;
    };
    const auto spread = [&](float latitude, float longitude) {
        float sum = 0, opposed = 0, darkest = 0;
        for (int i = 0; i < 400; ++i) {
            const Vector3 place =
                DirectionOf(latitude + 0.5f * float(i % 20) / 19, longitude + 0.5f * float(i / 20) / 19);
            const float lit = relief.ShadeAt(place, sunAt(place, -45)),
                        flipped = relief.ShadeAt(place, sunAt(place, 135));
            sum += std::abs(lit);
            opposed += lit * flipped;
            darkest = std::min({darkest, lit, flipped});
        }
        return Spread{sum / 400, opposed / 400, darkest};
    };
    EXPECT_EQ(spread(20, 38.2f).mean, 0) << "the middle of the Red Sea";
    EXPECT_EQ(spread(24, 61).mean, 0) << "the Arabian Sea";
    for (const auto& [latitude, longitude, name] : {std::tuple{17.5f, 43.0f, "the mountains of Asir"},
                                                    {28.5f, 33.8f, "the mountains of Sinai"},
                                                    {12.0f, 38.5f, "the Ethiopian highlands"}}) {
        const Spread mountains = spread(latitude, longitude);
        EXPECT_GT(mountains.mean, 0.06f) << name;
        EXPECT_LT(mountains.opposed, 0) << name << ": the slopes lit from one side are shaded from the other";
        EXPECT_GT(mountains.darkest, -0.31f)
            << name << ": a shaded slope is the land's own colour darkened, never black";
    }
}

// The colour tiles come from a picture far coarser than the relief, which tints the land by how far it stands above
// the ground round it: at sea nothing; in the mountains ridges well above their surroundings and valleys below them,
// hundreds of metres either way; and on the flat sand seas of the Empty Quarter hardly anything.
TEST(EarthTiles, TheFinerReliefTellsTheRidgesFromTheValleysAndLeavesTheSeaAndTheSandsAlone) {
    const std::vector<Path> tiles = FineRelief::Tiles({});
    if (!std::ranges::all_of(tiles, [](const Path& tile) { return std::filesystem::exists(tile); }))
        GTEST_SKIP() << "the relief's package is not installed";
    const FineRelief relief(tiles);
    struct Spread {
        float highest, lowest, mean;
    };
    const auto spread = [&](float latitude, float longitude) {
        Spread found{0, 0, 0};
        for (int i = 0; i < 400; ++i) {
            const float rise =
                relief.RiseAt(DirectionOf(latitude + 0.5f * float(i % 20) / 19, longitude + 0.5f * float(i / 20) / 19));
            found = {std::max(found.highest, rise), std::min(found.lowest, rise), found.mean + std::abs(rise) / 400};
        }
        return found;
    };
    EXPECT_EQ(spread(20, 38.2f).mean, 0) << "the middle of the Red Sea";
    for (const auto& [latitude, longitude, name] :
         {std::tuple{17.5f, 43.0f, "the mountains of Asir"}, {28.5f, 33.8f, "the mountains of Sinai"}}) {
        const Spread mountains = spread(latitude, longitude);
        EXPECT_GT(mountains.highest, 0.3f) << name << ": ridges";
        EXPECT_LT(mountains.lowest, -0.3f) << name << ": valleys";
    }
    EXPECT_LT(spread(20, 50).mean, 0.1f * spread(17.5f, 43.0f).mean) << "the Empty Quarter";
}

// The ground goes on from the square's edges, tucked under them so that no crack shows, out beyond the horizon of an
// eye over it, falling away with the body's curve: the horizon has no edge.
TEST_F(CraftRecipes, TheFarGroundMeetsTheSquaresEdgesAndFallsAwayBeyondTheHorizon) {
    const Terrain ground = Terrain::Read(Read(R"([Ground]
terrain size=60 cells=96 relief=1 scale=6
craters count=30 radius=0.5,6 depth=0.3
)")
                                             .front());
    constexpr float RADIUS = 100000, REACH = 1000;
    const Engine::MeshData far = FarGround(ground, RADIUS, REACH, Grey(0.5f));
    ASSERT_TRUE(far.IsValid());
    const float half = ground.Size() / 2;
    float farthest = 0;
    int inner = 0;
    for (const Vector3 vertex : far.vertices) {
        const Vector2 at{vertex.x, vertex.z};
        const float out = std::max(std::abs(at.x), std::abs(at.y));
        farthest = std::max(farthest, at.Magnitude());
        if (out < half) {
            ++inner;
            EXPECT_LT(vertex.y, ground.HeightAt(at)) << "tucked under the square";
            EXPECT_GT(vertex.y, ground.HeightAt(at) - 0.5f) << "but close under it";
        }
    }
    EXPECT_GT(inner, 4 * 20) << "all the way round";
    EXPECT_NEAR(farthest, REACH, 1);
    // Out there the body's curve has taken it down, under the hills that roll across it.
    float outer = 0;
    int outerCount = 0;
    for (const Vector3 vertex : far.vertices)
        if (Vector2{vertex.x, vertex.z}.Magnitude() > 0.99f * REACH) {
            outer += vertex.y;
            ++outerCount;
        }
    ASSERT_GT(outerCount, 0);
    EXPECT_LT(outer / float(outerCount), ground.HeightAt({half, 0}) - REACH * REACH / (2 * RADIUS) / 2);
    for (const Vector3 normal : far.normals)
        EXPECT_GT(normal.y, 0.8f);
}

// Boot prints are faint soft ovals, not dark blots; a walk lays them along its line, a stride apart. Under a low Sun
// each is pressed in: its wall on the Sun's side a thin crescent of shade, its far wall lit, its floor grey.
TEST_F(CraftRecipes, BootPrintsAreFaintAndAWalkLaysThemAlongItsLine) {
    constexpr const char* GROUND = "[Ground]\nterrain size=20 cells=16 pattern=4\n{}";
    const Raster<Rgb> bare = Terrain::Read(Read(fmt::format(fmt::runtime(GROUND), "")).front()).ColourMap(1024);
    const auto ratios = [&](const std::string& steps, Vector3 toSun = {}) {
        const Raster<Rgb> marked =
            Terrain::Read(Read(fmt::format(fmt::runtime(GROUND), steps)).front()).ColourMap(1024, toSun);
        std::vector<float> ratio(marked.values.size());
        for (std::size_t i = 0; i < ratio.size(); ++i)
            ratio[i] = Luminance(marked.values[i]) / std::max(Luminance(bare.values[i]), 0.01f);
        return ratio;
    };
    const std::vector<float> walked = ratios("walk points=-8,0,8,0 walks=1 spread=0\n");
    const float texel = 20.0f / 1024;
    int printed = 0, astray = 0, black = 0;
    std::set<int> steps;
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x) {
            const float ratio = walked[std::size_t(y * 1024 + x)];
            black += ratio < 0.75f;
            if (ratio > 0.95f)
                continue;
            ++printed;
            const float across = (float(y) + 0.5f) * texel - 10, along = (float(x) + 0.5f) * texel - 10;
            astray += std::abs(across) > 0.35f || std::abs(along) > 8.3f;
            steps.insert(int(std::floor((along + 8) / 0.75f)));
        }
    EXPECT_EQ(black, 0) << "a print is a little darker than the ground, not black";
    EXPECT_GT(printed, 200);
    EXPECT_EQ(astray, 0) << "the prints keep to the walk's line";
    EXPECT_GE(steps.size(), 18u) << "about a print a stride along 16 m";

    // A walk along Z under a Sun 16 degrees up from +X, its left and right prints 10 cm either side of the line:
    // within each print the shade lies on its Sun side, the light on the other.
    const std::vector<float> lit = ratios("walk points=0,-8,0,8 walks=1 spread=0\n", {0.96f, 0.28f, 0});
    float shadedX = 0, litX = 0;
    int shaded = 0, bright = 0;
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x) {
            const float ratio = lit[std::size_t(y * 1024 + x)], line = (float(x) + 0.5f) * texel - 10;
            const float at = line - (line > 0 ? 0.1f : -0.1f);
            if (std::abs(at) > 0.055f)
                continue;
            if (ratio < 0.6f)
                shadedX += at, ++shaded;
            else if (ratio > 1.15f)
                litX += at, ++bright;
        }
    ASSERT_GT(shaded, 50) << "each print's wall on the Sun's side in shade";
    ASSERT_GT(bright, 50) << "and its far wall lit";
    EXPECT_GT(shadedX / float(shaded), litX / float(bright) + 0.03f) << "the shade towards the Sun, the light away";
    // Only that wall is dark, a thin crescent: most of the print is a shallow grey floor, not a black hole.
    int marked = 0;
    for (const float ratio : lit)
        marked += std::abs(ratio - 1) > 0.03f;
    EXPECT_LT(float(shaded), 0.25f * float(marked)) << "a print is a black oval under the low Sun";
}

// Mars's bedrock is broken slabs standing out of the sand, not cracks drawn on flat ground: most of an outcrop stands
// well out of it, between its plates lie joints of sand at the ground's own height, and at a plate's foot its broken
// face climbs steeply, within a hand's breadth, to its top. The joints hold darker sand than the plates' tops. A worn
// crater's rim is no brighter than the plain round it, as a fresh one's is.
TEST_F(CraftRecipes, TheBedrocksPlatesStandOutOfTheSandInTheirJointsAndAWornCratersRimIsThePlainsOwn) {
    const Terrain bedrock = Terrain::Read(
        Read("[Ground]\nterrain size=20 cells=16 pattern=4 unit=1\nslabs cover=1 size=1.1 rise=0.14\n").front());
    const Raster<Rgb> map = bedrock.ColourMap(512);
    int proud = 0, sand = 0, foot = 0, steep = 0, count = 0;
    double sandLight = 0, topLight = 0;
    for (float z = -6; z < 6; z += 0.05f)
        for (float x = -6; x < 6; x += 0.05f, ++count) {
            const float rise = bedrock.SlabRiseAt({x, z});
            const float light = Luminance(map.Sample(Vector2{x, z} / 20 + Vector2::One() * 0.5f));
            if (rise > 0.07f)
                ++proud, topLight += light;
            if (rise <= 0)
                ++sand, sandLight += light;
            if (rise <= 0 || rise > 0.02f)
                continue;
            ++foot;
            bool near = false;
            for (int turn = 0; turn < 16 && !near; ++turn)
                near = bedrock.SlabRiseAt(Vector2{x, z} +
                                          Vector2{std::cos(turn * 0.3927f), std::sin(turn * 0.3927f)} * 0.2f) > 0.04f;
            steep += near;
        }
    EXPECT_GT(proud, count * 2 / 5) << "the plates stand out of the sand";
    EXPECT_GT(sand, count / 10) << "with sand between them";
    EXPECT_LT(sand, count / 2);
    EXPECT_GT(foot, 0);
    EXPECT_GT(steep, foot * 9 / 10) << "their broken faces steep";
    EXPECT_LT(sandLight / sand, 0.97 * topLight / proud) << "darker sand in the joints";

    const auto rimOverPlain = [&](const std::string& fresh) {
        const Terrain ground = Terrain::Read(
            Read("[Ground]\nterrain size=20 cells=64 pattern=400 relief=0\ncrater at=0,0 radius=3" + fresh + "\n")
                .front());
        const Raster<Rgb> flat = ground.ColourMap(256);
        double rim = 0, plain = 0;
        for (int turn = 0; turn < 32; ++turn) {
            const Vector2 way{std::cos(turn * 0.19635f), std::sin(turn * 0.19635f)};
            rim += Luminance(flat.Sample(way * (3.15f / 20) + Vector2::One() * 0.5f));
            plain += Luminance(flat.Sample(way * (9.0f / 20) + Vector2::One() * 0.5f));
        }
        return rim / plain;
    };
    EXPECT_GT(rimOverPlain(""), 1.05) << "a fresh crater's rim is brighter";
    EXPECT_LT(rimOverPlain(" fresh=0"), 1.01) << "a worn one's is not";
}

// Mars's bedrock lies in beds along one strike, as at Yellowknife Bay, broken across by joints, not in rosettes of
// plates radiating round centres: the plates' edges face mostly one way, across the beds, and that way is the same in
// two outcrops far apart.
TEST_F(CraftRecipes, TheBedrocksJointsRunAlongOneStrikeInBothOfTwoOutcrops) {
    const Terrain bedrock = Terrain::Read(
        Read("[Ground]\nterrain size=60 cells=16 pattern=4 unit=1\nslabs cover=1 size=1.1 rise=0.14\n").front());
    // Over the feet of the plates' broken faces, which way each faces, to the nearest 5 degrees and either way round.
    const auto facing = [&](Vector2 middle) {
        constexpr int BINS = 36;
        std::array<int, BINS> count{};
        int edges = 0;
        constexpr float E = 0.02f;
        for (float z = -5; z < 5; z += 0.03f)
            for (float x = -5; x < 5; x += 0.03f) {
                const Vector2 at = middle + Vector2{x, z};
                const float rise = bedrock.SlabRiseAt(at);
                if (rise <= 0.005f || rise > 0.06f)
                    continue;
                const float gx = bedrock.SlabRiseAt(at + Vector2{E, 0}) - bedrock.SlabRiseAt(at - Vector2{E, 0}),
                            gz = bedrock.SlabRiseAt(at + Vector2{0, E}) - bedrock.SlabRiseAt(at - Vector2{0, E});
                if (gx * gx + gz * gz < 1e-6f)
                    continue;
                float angle = std::atan2(gz, gx) * 180 / Engine::Mathf::PI;
                angle = std::fmod(angle + 360, 180.0f);
                ++count[std::min(BINS - 1, int(angle / (180.0f / BINS)))], ++edges;
            }
        // The most common way, and the share of the edges within 15 degrees of it.
        int best = 0, most = 0;
        for (int bin = 0; bin < BINS; ++bin) {
            int near = 0;
            for (int d = -3; d <= 3; ++d)
                near += count[std::size_t((bin + d + BINS) % BINS)];
            if (near > most)
                most = near, best = bin;
        }
        return std::pair{float(best) * 180.0f / BINS, float(most) / float(std::max(edges, 1))};
    };
    const auto [first, firstShare] = facing({-15, -15});
    const auto [second, secondShare] = facing({15, 12});
    EXPECT_GT(firstShare, 0.35f) << "the plates' edges face mostly one way";
    EXPECT_GT(secondShare, 0.35f) << "in the other outcrop too";
    const float apart = std::abs(first - second);
    EXPECT_LT(std::min(apart, 180 - apart), 10.0f) << "and it is the same way in both";
}

// Mars's bedrock is not paving: its plates, each a patch of ground standing out of the sand within its joints, come
// in many sizes, some several times the common one and many far smaller, rather than one size laid over and over.
// Sampled every 2 cm, finer than the narrowest joints, some 3 cm across.
TEST_F(CraftRecipes, TheBedrocksPlatesComeInManySizes) {
    const Terrain bedrock = Terrain::Read(
        Read("[Ground]\nterrain size=40 cells=16 pattern=4 unit=1\nslabs cover=1 size=1.1 rise=0.14\n").front());
    constexpr int SIDE = 1000;
    constexpr float STEP = 0.02f;
    std::vector<int> plate(std::size_t(SIDE * SIDE), -1);
    std::vector<bool> stands(plate.size());
    for (int z = 0; z < SIDE; ++z)
        for (int x = 0; x < SIDE; ++x)
            stands[std::size_t(z * SIDE + x)] =
                bedrock.SlabRiseAt(Vector2{float(x), float(z)} * STEP - Vector2::One() * (SIDE * STEP / 2)) > 0;
    // Each plate's area, in samples, by filling the ground that stands out of the sand from each place not yet filled.
    std::vector<int> areas;
    bool edge = false;
    for (std::size_t start = 0; start < plate.size(); ++start) {
        if (!stands[start] || plate[start] >= 0)
            continue;
        std::vector<std::size_t> open{start};
        plate[start] = int(areas.size());
        int area = 0;
        edge = false;
        while (!open.empty()) {
            const std::size_t at = open.back();
            open.pop_back();
            ++area;
            const int x = int(at % SIDE), z = int(at / SIDE);
            edge = edge || x == 0 || z == 0 || x == SIDE - 1 || z == SIDE - 1;
            for (const auto& [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, nz = z + dz;
                const auto next = std::size_t(nz * SIDE + nx);
                if (nx < 0 || nz < 0 || nx >= SIDE || nz >= SIDE || !stands[next] || plate[next] >= 0)
                    continue;
                plate[next] = plate[start];
                open.push_back(next);
            }
        }
        // Specks where a ledge or a drift's edge leaves a few samples apart are not plates; nor are those cut by the
        // sampled square's edge.
        if (!edge && area * STEP * STEP > 0.05f)
            areas.push_back(area);
    }
    ASSERT_GT(areas.size(), 100u) << "an outcrop of many plates";
    std::ranges::sort(areas);
    const float median = float(areas[areas.size() / 2]);
    EXPECT_GT(float(areas[areas.size() * 19 / 20]), 2.5f * median) << "some plates several times the common size";
    EXPECT_LT(float(areas[areas.size() / 5]), 0.5f * median) << "and many far smaller";
}

// A rock is cut in flat faces, which meet at sharp ridges; a rounded one, as the Moon's dust-covered clods, is shaded
// round across them: where two of its faces meet, their normals at the shared corner differ by little.
TEST_F(CraftRecipes, RoundedRocksAreShadedRoundAcrossTheirFaces) {
    const auto sharpestRidge = [&](const std::string& round) {
        const Terrain ground = Terrain::Read(
            Read("[Ground]\nterrain size=20 cells=16 pattern=4\nrocks count=6 size=0.5,0.6 faces=0.1,0.2" + round +
                 "\n")
                .front());
        const Engine::MeshData& mesh = ground.Mesh();
        const std::size_t grid = ground.MeshLines().size() * ground.MeshLines().size();
        float sharpest = 0;
        for (std::size_t a = grid; a < mesh.vertices.size(); ++a)
            for (std::size_t b = a + 1; b < std::min(mesh.vertices.size(), a + 400); ++b)
                if (Vector3::Distance(mesh.vertices[a], mesh.vertices[b]) < 1e-5f)
                    sharpest = std::max(sharpest, Vector3::Angle(mesh.normals[a], mesh.normals[b]));
        return sharpest;
    };
    const float faceted = sharpestRidge(""), rounded = sharpestRidge(" round=0.7");
    EXPECT_GT(faceted, 30) << "flat faces";
    EXPECT_LT(rounded, faceted / 2) << "shaded round";
}

// On the Moon the rocks' shadows lie in the ground's map, black and sharp: each rock throws its own away from the Sun,
// from its foot, and none towards the Sun. The lunar module's is not in the map: the scene casts it as it runs, finer
// than the map's texels, so the ground along it is lit in the map, and none of the shadow's darkness is in the
// ground's cells, which would make steps of it.
TEST(MoonShadows, TheRocksShadowsAreInTheGroundsMapBlackAndSharpAndTheLandersIsNot) {
    std::vector<CraftModel> craft;
    std::vector<Terrain> grounds;
    ReadAll(ReadRecipes(Testing::SourceDir() / "assets/source/craft/scene02.txt"), &craft, &grounds);
    ASSERT_EQ(grounds.size(), 1u);
    ASSERT_FALSE(craft.empty());
    const Terrain& ground = grounds.front();
    const Engine::Image baked = BakedPicture("Textures/Craft/" + ground.Name());
    const Raster<Rgb> unshaded = ground.ColourMap(baked.width);
    const auto shareAt = [&](int x, int y) {
        const Engine::Color32 c = baked.At(x, y);
        return (0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b) / 255 / std::max(Luminance(unshaded.At(x, y)), 0.01f);
    };
    const Vector3 toSun = craft.front().ToSun();
    const Vector2 away = -Vector2{toSun.x, toSun.z}.Normalized();
    // Along the middle of the lander's shadow, from its descent stage out to where its cabin's shadow ends.
    int along = 0, lit = 0;
    for (float out = 3; out < 12; out += 0.05f, ++along) {
        const Vector2 at = away * out;
        lit += shareAt(int((at.x / ground.Size() + 0.5f) * float(baked.width)),
                       int((at.y / ground.Size() + 0.5f) * float(baked.height))) > 0.8f;
    }
    EXPECT_GT(lit, along * 9 / 10) << "the lander's shadow is not in the map, of " << along;

    // Round each rock the size of a fist or more, away from the lander: whether the ground just beyond its foot is
    // black, on the side away from the Sun and on the side towards it.
    const float texel = ground.Size() / float(baked.width);
    int rocks = 0, behind = 0, before = 0, far = 0;
    for (const Vector3& rock : ground.Rocks()) {
        if (rock.z < 4 * texel || Vector2{rock.x, rock.y}.Magnitude() < 25 ||
            std::max(std::abs(rock.x), std::abs(rock.y)) > ground.Size() / 2 - 5)
            continue;
        ++rocks;
        for (const float side : {1.0f, -1.0f}) {
            bool black = false;
            for (const float out : {1.2f, 1.4f, 1.6f, 1.8f}) {
                const Vector2 at = Vector2{rock.x, rock.y} + away * (side * out * rock.z);
                const int x = int((at.x / ground.Size() + 0.5f) * float(baked.width)),
                          y = int((at.y / ground.Size() + 0.5f) * float(baked.height));
                black = black || shareAt(x, y) < 0.35f;
            }
            (side > 0 ? behind : before) += black;
        }
        // Under the low Sun of the landings the taller rocks throw shadows out beyond their foot by their own width.
        bool longShadow = false;
        for (const float out : {2.4f, 2.7f}) {
            const Vector2 at = Vector2{rock.x, rock.y} + away * (out * rock.z);
            longShadow = longShadow || shareAt(int((at.x / ground.Size() + 0.5f) * float(baked.width)),
                                               int((at.y / ground.Size() + 0.5f) * float(baked.height))) < 0.35f;
        }
        far += longShadow;
    }
    ASSERT_GT(rocks, 20);
    EXPECT_GT(behind, rocks * 4 / 5) << "the rocks' shadows, of " << rocks;
    EXPECT_LT(before, rocks / 10) << "none towards the Sun";
    EXPECT_GT(far, rocks / 3) << "long shadows, of " << rocks;

    // The ground's cells keep only the sky that they see: near the lander, none is darker than a crevice would be.
    const Engine::MeshData mesh = BakedMesh("Craft/" + ground.Name());
    const std::size_t grid = ground.MeshLines().size() * ground.MeshLines().size();
    for (std::size_t v = 0; v < grid; ++v) {
        const Vector3 at = mesh.vertices[v];
        if (std::abs(at.x) < 12 && std::abs(at.z) < 12 && std::abs(at.x) + std::abs(at.z) > 5) {
            EXPECT_GT(mesh.colors[v].r, 150) << at.x << " " << at.z;
        }
    }
}

// Cassini's high-gain dish, the craft's largest part and painted white, is its brightest in the start view: the craft
// is held with the dish turned towards the Sun, as it flew, and the camera sees its sunlit face.
TEST(CassiniDish, ItsFaceIsTheBrightestPartOfTheCraftInTheStartView) {
    std::vector<CraftModel> craft;
    ReadAll(ReadRecipes(Testing::SourceDir() / "assets/source/craft/scene05.txt"), &craft);
    ASSERT_FALSE(craft.empty());
    const CraftModel& cassini = craft.front();
    const Engine::MeshData mesh = BakedMesh("Craft/" + cassini.Name());
    const Raster<Rgb> atlas = Finish::Atlas();
    const auto swatchOf = [](Vector2 uv) {
        return int(uv.x * Finish::ACROSS) + Finish::ACROSS * int(uv.y * Finish::ACROSS);
    };
    const int paint = swatchOf(Finish::Named("paint")->Uv({0.5f, 0.5f}));
    // The light that each swatch sends to the camera, on average over the faces that the camera sees.
    std::map<int, std::pair<float, int>> seen;
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
        const Vector3 normal = mesh.normals[v].Normalized();
        if (Vector3::Dot(normal, cassini.ViewFrom()) <= 0)
            continue;
        const float sunlit = std::max(Vector3::Dot(normal, cassini.ToSun()), 0.0f);
        auto& [sum, count] = seen[swatchOf(mesh.uv[v])];
        sum += Luminance(atlas.Sample(mesh.uv[v])) * float(mesh.colors[v].r) / 255 * sunlit;
        ++count;
    }
    ASSERT_GT(seen[paint].second, 100) << "the dish's face is in view";
    const float dish = seen[paint].first / float(seen[paint].second);
    EXPECT_GT(dish, 0.6f) << "in full sunlight";
    for (const auto& [swatch, light] : seen)
        if (swatch != paint && light.second > 100) {
            EXPECT_GT(dish, 1.3f * light.first / float(light.second)) << "than swatch " << swatch;
        }
}

/// How light the finish is on the face of a part seen along `axis` through `centre` (model units), between two
/// distances from that line, in metres: of the faces that look out along it, the one farthest out at each distance is
/// what the eye sees. Below zero where no face looks out there.
float LightOnItsFace(const Engine::MeshData& mesh, float unit, Vector3 centre, Vector3 axis, float from, float to) {
    static const Raster<Rgb> atlas = Finish::Atlas();
    struct Seen {
        float out, along, light;
    };
    std::vector<Seen> seen;
    for (const std::vector<std::uint32_t>& triangles : mesh.subMeshes)
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const std::array corners{triangles[t], triangles[t + 1], triangles[t + 2]};
            const Vector3 a = mesh.vertices[corners[0]], b = mesh.vertices[corners[1]], c = mesh.vertices[corners[2]];
            if (std::abs(Vector3::Dot(Vector3::Cross(b - a, c - a).Normalized(), axis)) < 0.95f ||
                Vector3::Dot(mesh.normals[corners[0]], axis) < 0)
                continue;
            for (int i = 0; i <= 8; ++i)
                for (int j = 0; i + j <= 8; ++j) {
                    const float u = float(i) / 8, w = float(j) / 8;
                    const Vector3 at = (a + (b - a) * u + (c - a) * w - centre) * unit;
                    const Vector2 uv = mesh.uv[corners[0]] + (mesh.uv[corners[1]] - mesh.uv[corners[0]]) * u +
                                       (mesh.uv[corners[2]] - mesh.uv[corners[0]]) * w;
                    const float along = Vector3::Dot(at, axis);
                    seen.push_back({(at - axis * along).Magnitude(), along, Luminance(atlas.Sample(uv))});
                }
        }
    float front = -1e9f, sum = 0;
    int count = 0;
    for (const Seen& point : seen)
        if (point.out >= from && point.out <= to)
            front = std::max(front, point.along);
    for (const Seen& point : seen)
        if (point.out >= from && point.out <= to && point.along > front - 0.01f) {
            sum += point.light;
            ++count;
        }
    return count ? sum / float(count) : -1.0f;
}

// Huygens' face, seen along its axis, ends at its middle in the spin-eject hardware: a bright boss inside a dark ring,
// not one flat disc of the blanket's grey.
TEST(CassiniHuygens, ItsMiddleIsABrightBossInADarkRing) {
    std::vector<CraftModel> craft;
    ReadAll(ReadRecipes(Testing::SourceDir() / "assets/source/craft/scene05.txt"), &craft);
    ASSERT_FALSE(craft.empty());
    const auto probe = std::ranges::find(craft.front().Parts(), std::string("huygens"), &CraftPart::name);
    ASSERT_NE(probe, craft.front().Parts().end());
    const auto face = [&](float from, float to) {
        return LightOnItsFace(probe->mesh, craft.front().Unit(), {}, probe->axis, from, to);
    };
    const float boss = face(0, 0.2f), ring = face(0.28f, 0.36f);
    ASSERT_GE(boss, 0);
    ASSERT_GE(ring, 0);
    EXPECT_GT(boss, 0.6f) << "a bright boss";
    EXPECT_LT(ring, 0.25f) << "in a dark ring";
}

// Voyager's scan platform looks out along +Z: the interferometer's telescope shows the light face of its mirror
// between its dark sunshade's rim and the dark secondary, and each camera a light bezel round its dark lens, not a
// black disc.
TEST(VoyagerScanPlatform, ItsTelescopeAndCamerasShowLightFacesRoundDarkApertures) {
    std::vector<CraftModel> craft;
    ReadAll(ReadRecipes(Testing::SourceDir() / "assets/source/craft/scene04.txt"), &craft);
    ASSERT_FALSE(craft.empty());
    const CraftModel& voyager = craft.front();
    const CraftPart& body = voyager.Parts().front();
    struct Aperture {
        const char* name;
        Vector3 centre;
        Vector2 dark, light;
    };
    const Aperture apertures[] = {
        {"the interferometer's secondary and mirror", {3.58f, -0.18f, 1}, {0, 0.05f}, {0.08f, 0.16f}},
        {"the narrow-angle camera's lens and bezel", {2.95f, -0.45f, 1.2f}, {0, 0.07f}, {0.09f, 0.12f}},
        {"the wide-angle camera's lens and bezel", {3.2f, -0.45f, 1}, {0, 0.05f}, {0.06f, 0.085f}},
    };
    for (const Aperture& aperture : apertures) {
        const Vector3 centre = (aperture.centre / voyager.Unit()) - body.pivot;
        const float dark = LightOnItsFace(body.mesh, voyager.Unit(), centre, Vector3::Forward(), aperture.dark.x,
                                          aperture.dark.y),
                    light = LightOnItsFace(body.mesh, voyager.Unit(), centre, Vector3::Forward(), aperture.light.x,
                                           aperture.light.y);
        ASSERT_GE(dark, 0) << aperture.name;
        ASSERT_GE(light, 0) << aperture.name;
        EXPECT_GT(light, 0.35f) << aperture.name;
        EXPECT_LT(dark, 0.6f * light) << aperture.name;
    }
    // The sunshade's dark rim round the mirror.
    EXPECT_LT(LightOnItsFace(body.mesh, voyager.Unit(), Vector3{3.58f, -0.18f, 1} - body.pivot, Vector3::Forward(),
                             0.18f, 0.2f),
              0.25f);
}

TEST(CraftInventory, EverySceneHasItsCraftLitItsIconsAndItsTexts) {
    // Each scene of the shelf, with the craft and the ground that its source names: a `[Name]` followed by `model`
    // or by `terrain`.
    std::vector<std::pair<std::string, std::vector<std::string>>> scenes;
    std::set<std::string> grounds;
    for (const Orvane::Skyloom::SceneRow& row : Orvane::Skyloom::SCENE_ROWS) {
        const std::string id(row.id);
        std::vector<std::string> models;
        std::istringstream source(
            ReadText(Testing::SourceDir() / "assets/source/craft" / ("scene" + id.substr(5) + ".txt")));
        std::string section;
        for (std::string line; std::getline(source, line);) {
            if (line.starts_with('[') && line.ends_with(']')) {
                section = line.substr(1, line.size() - 2);
                models.push_back(section);
            } else if (!section.empty() && line.starts_with("terrain")) {
                grounds.insert(section);
            }
        }
        EXPECT_FALSE(models.empty()) << id << ": its source names no craft";
        scenes.emplace_back(id, models);
    }
    const Path strings = Testing::SourceDir() / "assets/streaming/Localization";
    std::vector<std::string> pictures;
    const std::string store = ReadText(strings / "en_store.strings"), names = ReadText(strings / "en_name.strings"),
                      info = ReadText(strings / "en_info.strings");
    for (const auto& [scene, models] : scenes) {
        SCOPED_TRACE(scene);
        const std::string id = scene, tag = "scene" + id.substr(5);
        for (const auto& [table, key] :
             {std::pair{&store, id}, std::pair{&store, id + "_detail_desc"}, std::pair{&names, id + "_object"},
              std::pair{&info, "info_" + tag}, std::pair{&info, "MASS_TAG_VALUE_" + tag}})
            EXPECT_THAT(*table, HasSubstr("\"" + key + "\" = \"")) << key;
        for (const auto& [suffix, side] : {std::pair{"", 48}, std::pair{"@2x", 96}}) {
            const Engine::Image icon = BakedPicture("Textures/Interface/Scenes/" + id + suffix);
            EXPECT_EQ(icon.width, side);
            const auto opaque = std::ranges::count_if(icon.pixels, [](Engine::Color32 c) { return c.a > 128; });
            EXPECT_GT(opaque, side * side / 20) << "the icon is empty";
        }
        for (const std::string& model : models) {
            SCOPED_TRACE(model);
            if (!grounds.contains(model))
                pictures.push_back(model);
            const Engine::MeshData mesh = BakedMesh("Craft/" + model);
            ASSERT_TRUE(mesh.IsValid());
            ASSERT_EQ(mesh.colors.size(), mesh.vertices.size());
            const auto [darkest, lightest] = std::ranges::minmax(mesh.colors, {}, &Engine::Color32::r);
            EXPECT_LT(darkest.r, 128) << "no light was baked";
            EXPECT_GT(lightest.r, 240);
        }
    }

    // All of them on one sheet, to be looked at.
    constexpr int SIDE = 384, CELL_HEIGHT = SIDE + 32;
    auto sheet = Engine::Image::Filled(int(pictures.size()) * SIDE, CELL_HEIGHT);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Engine::Image picture = BakedPicture("Textures/Craft/" + pictures[i]);
        ASSERT_EQ(picture.width, SIDE);
        const int left = int(i) * SIDE;
        for (int y = 0; y < SIDE; ++y) {
            for (int x = 0; x < SIDE; ++x)
                sheet.At(left + x, y + 32) = picture.At(x, y);
        }
        WriteCaption(sheet, left + SIDE / 2, 28, pictures[i]);
    }
    EXPECT_FALSE(Engine::Files::WriteAtomically(Testing::ScreenshotPath("craft"), sheet.EncodePng()));
}

// The dark blankets of the craft in orbit and deep space are sewn flat in quilted panels: even and dark between their
// seams, with no marbled swirl, and matt, so that they do not mirror the Earth in streaks. On the Mars rover they stay
// crinkled foil that glints; on the lunar module they are creased but matt, as its photographs show them, without
// mirrored smears; the satellites of the main view keep their own crumpled foil.
TEST(DarkBlanket, InOrbitAndDeepSpaceItIsEvenAndMattOnTheMarsRoverItGlints) {
    const Finish kapton = *Finish::Named("kapton");
    // The spread of brightness inside one quilted panel, away from its seams: the middle ninth of the swatch.
    const auto spread = [&](Finish::Foils foils) {
        const Raster<Rgb> atlas = Finish::Atlas(foils);
        std::vector<float> light;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                light.push_back(Luminance(atlas.Sample(kapton.Uv({0.36f + x * 0.011f, 0.36f + y * 0.011f}))));
        std::ranges::sort(light);
        return std::pair{light[light.size() / 10], light[light.size() * 9 / 10]};
    };
    for (const Finish::Foils foils : {Finish::Foils::Sheets, Finish::Foils::Quilted}) {
        const auto [low, high] = spread(foils);
        EXPECT_LT(high, 0.3f) << "dark";
        EXPECT_LT(high - low, 0.05f) << "even, without a swirl";
        EXPECT_FALSE(kapton.IsShiny(foils));
    }
    const auto [low, high] = spread(Finish::Foils::Crumpled);
    EXPECT_GT(high - low, 0.05f) << "the satellites' crumpled foil";
    EXPECT_TRUE(kapton.IsShiny(Finish::Foils::Faceted));
    EXPECT_FALSE(kapton.IsShiny(Finish::Foils::Creased)) << "the lunar module's black blankets mirror white smears";
}

// Hubble's film after its years in orbit is creased and aged in its own silver: a little more varied than the fresh
// sheets, never marbled, a neutral, faintly warm silver throughout (a cool one turns lilac in the Earth's blue light,
// a warmer cast in places reads as stains), and no other swatch changes, so the station's atlas stays as it was.
// The station's modules are clad as its photographs show them, not in masonry: the debris shields' dark gaps run
// straight round the barrel and along it, the same in every row, with no course offset from the next; the nodes'
// beta-cloth blankets are larger, one to a swatch and smoother; and its windows are dark glass in a light frame. Both
// new finishes are the plain grey of an empty slot in every other craft's atlas.
TEST(StationSkin, ShieldsLineUpInRowsBlanketsAreLargeWindowsDarkAndTheWingsCellsInRows) {
    const Raster<Rgb> station = Finish::Atlas(Finish::Foils::Panelled);
    const auto light = [&](std::string_view name, Vector2 place) {
        return Luminance(station.Sample(Finish::Named(name)->Uv(place)));
    };
    // The gaps across each row of the shields, as the places along it that are darker than the panels round them.
    const auto gaps = [&](std::string_view name, float row) {
        std::vector<int> found;
        for (int x = 1; x < 199; ++x)
            if (light(name, {x / 200.0f, row}) < 0.75f)
                found.push_back(x);
        return found;
    };
    const std::vector<int> first = gaps("white", 0.2f);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(gaps("white", 0.7f), first) << "a course offset from the last";
    EXPECT_LT(gaps("betacloth", 0.3f).size(), first.size()) << "the nodes' blankets are larger than the shields";
    EXPECT_GT(light("betacloth", {0.4f, 0.4f}), 0.8f);
    EXPECT_LT(light("window", {0.5f, 0.5f}), 0.15f) << "dark glass";
    EXPECT_GT(light("window", {0.5f, 0.95f}), 0.5f) << "in a light frame";
    // The wings' cells: dark blocks of cells between pale gaps along the wing and across it, the panels' hinges
    // fainter lines within a block, the blanket's long edges dim at the very edge and past it in the margin that the
    // smaller levels blend in, so that the edge steps in no bright stairs; the blocks a little more amber or more
    // violet than the next, but only a little, so that from afar they are no plaid.
    const Finish cells = *Finish::Named("amber");
    float lightest = 0, darkest = 1;
    for (int block = 0; block < 12; ++block) {
        constexpr float ACROSS[] = {0.18f, 0.52f, 0.87f};
        const Vector2 middle{(float(block % 4) + 0.5f) / 4, ACROSS[block / 4]};
        const float tone = Luminance(station.Sample(cells.Uv(middle)));
        EXPECT_LT(tone, 0.3f) << "dark cells, not a tan board";
        lightest = std::max(lightest, tone);
        darkest = std::min(darkest, tone);
        float hinge = 0, gap = 0;
        for (int step = 0; step <= 40; ++step) {
            hinge = std::max(hinge, Luminance(station.Sample(cells.Uv({middle.x, middle.y + float(step) / 400}))));
            // Towards the blanket's middle: at its edges the gaps give way to the dim rim.
            const float inwards = middle.x < 0.5f ? 1.0f : -1.0f;
            gap =
                std::max(gap, Luminance(station.Sample(cells.Uv({middle.x + inwards * float(step) / 320, middle.y}))));
        }
        EXPECT_GT(hinge, 1.2f * tone) << "a hinge within a panel's length";
        EXPECT_GT(gap, 1.8f * tone) << "a pale gap beside the block";
        for (const float x : {0.001f, -0.04f, 1.04f})
            EXPECT_LT(Luminance(station.Sample(cells.Uv({x, middle.y}))), 0.6f * tone) << "the dim edge at " << x;
    }
    EXPECT_GT(lightest, darkest * 1.02f) << "the blocks differ";
    EXPECT_LT(lightest, darkest * 1.15f) << "but not as a plaid: " << darkest << " to " << lightest;
    for (const Finish::Foils foils : {Finish::Foils::Sheets, Finish::Foils::Quilted, Finish::Foils::Creased}) {
        const Raster<Rgb> other = Finish::Atlas(foils);
        for (const std::string_view name : {"betacloth", "window"})
            EXPECT_EQ(other.Sample(Finish::Named(name)->Uv({0.5f, 0.5f})), Grey(0.5f)) << name;
    }
}

TEST(CassiniBlanket, IsCrumpledAmberFilmOfManyGlintingFacetsNotASmoothSheet) {
    // Across a swatch of Cassini's blanket the light rises and falls from one small facet to the next, a few of them
    // pale brass glints, and the film stays amber rather than turning lemon or grey.
    const Raster<Rgb> atlas = Finish::Atlas(Finish::Foils::Quilted);
    const Finish blanket = *Finish::Named("ambergold");
    for (const float row : {0.3f, 0.55f, 0.8f}) {
        std::vector<float> light;
        for (int x = 0; x < 200; ++x)
            light.push_back(Luminance(atlas.Sample(blanket.Uv({0.05f + 0.9f * float(x) / 199, row}))));
        int turns = 0;
        for (std::size_t i = 2; i < light.size(); ++i)
            turns += (light[i] - light[i - 1]) * (light[i - 1] - light[i - 2]) < 0 ? 1 : 0;
        const auto [low, high] = std::ranges::minmax(light);
        EXPECT_GT(turns, 12) << "facets across row " << row;
        EXPECT_GT(high, 1.2f * low) << "glints and folds, not one even sheet";
        const Rgb middle = atlas.Sample(blanket.Uv({0.5f, row}));
        EXPECT_GT(middle.x, middle.y * 1.25f) << "amber, not lemon";
        EXPECT_GT(middle.y, middle.z * 1.8f) << "gold, not grey";
    }
}

TEST(SheetFoil, WeatheredFilmVariesALittleInItsOwnColourAndNothingElseChanges) {
    const Raster<Rgb> fresh = Finish::Atlas(Finish::Foils::Sheets),
                      worn = Finish::Atlas(Finish::Foils::Sheets, Finish::ACROSS, true);
    const Finish silver = *Finish::Named("silver");
    const auto spread = [&](const Raster<Rgb>& atlas) {
        std::vector<float> light;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                light.push_back(Luminance(atlas.Sample(silver.Uv({0.05f + x * 0.0225f, 0.05f + y * 0.0225f}))));
        std::ranges::sort(light);
        return std::pair{light[light.size() / 10], light[light.size() * 9 / 10]};
    };
    const auto [freshLow, freshHigh] = spread(fresh);
    const auto [wornLow, wornHigh] = spread(worn);
    EXPECT_GT(wornHigh - wornLow, freshHigh - freshLow) << "creased and aged";
    EXPECT_LT(wornHigh - wornLow, 0.15f) << "slight, not marbled";
    EXPECT_GT(wornLow, 0.6f) << "still bright silver";
    float coolest = 1, warmest = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const Rgb film = worn.Sample(silver.Uv({0.05f + x * 0.0225f, 0.05f + y * 0.0225f}));
            const float warmth = (film.x - film.z) / std::max(Luminance(film), 0.01f);
            coolest = std::min(coolest, warmth);
            warmest = std::max(warmest, warmth);
        }
    EXPECT_LT(warmest - coolest, 0.01f) << "aged in its own colour, without beige stains";
    EXPECT_GE(coolest, 0.0f) << "not a cool silver, which the Earth's blue light turns lilac";
    EXPECT_LT(warmest, 0.1f) << "a neutral silver, not beige";
    int changed = 0, outside = 0;
    for (int y = 0; y < fresh.height; ++y)
        for (int x = 0; x < fresh.width; ++x) {
            if (fresh.At(x, y) == worn.At(x, y))
                continue;
            ++changed;
            const Vector2 uv{(float(x) + 0.5f) / float(fresh.width), (float(y) + 0.5f) / float(fresh.height)};
            const Vector2 low = silver.Uv(Vector2::One() * -0.07f), high = silver.Uv(Vector2::One() * 1.07f);
            outside += uv.x < low.x || uv.y < low.y || uv.x > high.x || uv.y > high.y;
        }
    EXPECT_GT(changed, 0);
    EXPECT_EQ(outside, 0) << "only the silver film weathers";
}

// Below their sea level the relief's tiles hold the soundings, which tint the water over banks and reefs: the
// Bahamas' banks lie a few metres down, the Tongue of the Ocean beside them and the Red Sea's trough a kilometre and
// more, and the land has no depth at all.
TEST(EarthTiles, TheSoundingsTellTheBanksFromTheDeepSea) {
    const GroundBelow bahamas{24, -76.5f, 300};
    std::vector<Path> tiles = FineRelief::Tiles(bahamas);
    std::ranges::copy(FineRelief::Tiles({}), std::back_inserter(tiles));
    if (!std::ranges::all_of(tiles, [](const Path& tile) { return std::filesystem::exists(tile); }))
        GTEST_SKIP() << "the relief's package is not installed";
    const FineRelief relief(tiles);
    const auto mean = [&](float latitude, float longitude) {
        float sum = 0;
        for (int i = 0; i < 9; ++i)
            sum +=
                relief.DepthAt(DirectionOf(latitude + 0.05f * float(i % 3 - 1), longitude + 0.05f * float(i / 3 - 1))) /
                9;
        return sum;
    };
    EXPECT_LT(mean(25.5f, -78.6f), 0.02f) << "the Great Bahama Bank between Bimini and the Berry Islands";
    EXPECT_GT(mean(24.25f, -77.3f), 0.8f) << "the Tongue of the Ocean";
    EXPECT_GT(mean(21.5f, 38.0f), 0.6f) << "the Red Sea's trough";
    EXPECT_EQ(mean(21.0f, 33.0f), 0) << "the Nubian desert";
}

// A face is drawn from the side its winding faces and lit by its normal: the two must agree on the Moon's craft, or
// a face is seen from behind lit as if from the front. The flag's cloth is two such faces back to back, each lit from
// its own side and showing its own side's stripes, and its staff is drawn at least a pixel wide, one whole line from
// afar.
TEST_F(CraftRecipes, OnTheMoonEveryFaceIsWoundTowardsTheSideItsNormalLightsAndTheFlagsStaffIsAWholeLine) {
    std::vector<CraftModel> craft;
    ReadAll(ReadRecipes(Testing::SourceDir() / "assets/source/craft/scene02.txt"), &craft);
    bool staff = false;
    for (const CraftModel& model : craft)
        for (const CraftPart& part : model.Parts()) {
            const Engine::MeshData& mesh = part.mesh;
            int against = 0, faces = 0;
            ForEachTriangle(mesh, [&](Vector3 a, Vector3 b, Vector3 c, const auto& corner) {
                const Vector3 cross = Vector3::Cross(b - a, c - a);
                if (cross.Magnitude() < 1e-8f)
                    return;
                const Vector3 normal = mesh.normals[corner[0]] + mesh.normals[corner[1]] + mesh.normals[corner[2]];
                ++faces;
                if (Vector3::Dot(cross.Normalized(), normal.Normalized()) < 0)
                    ++against;
            });
            EXPECT_EQ(against, 0) << model.Name() << "'s " << part.name << ": " << against << " of " << faces
                                  << " faces wound against their normals";
            if (model.Name() == "Flag" && part.thin) {
                staff = true;
                const Bounds bounds = BoundsOf(mesh);
                EXPECT_LT(bounds.high.z - bounds.low.z, 0.05f)
                    << "only the staff and its bar are drawn as wires, not the cloth";
                EXPECT_GT(bounds.high.y - bounds.low.y, 1.5f) << "the whole staff, from the ground up to the bar";
            }
        }
    EXPECT_TRUE(staff) << "the flag's staff is drawn at least a pixel wide";
}

// The scene has one Sun, the first craft's; each craft on the ground stands turned as its stand says. Turned so, the
// flag's cloth shows that Sun its back and the camera down-Sun its front, which takes no sunlight, as the lander's
// faces on that side take none: only the ground's and the Earth's faint light.
TEST_F(CraftRecipes, OnTheMoonTheFlagsFaceTurnedFromTheScenesSunTakesNoSunlightAsTheLandersShadedFacesTakeNone) {
    std::vector<CraftModel> craft;
    std::vector<Terrain> grounds;
    ReadAll(ReadRecipes(Testing::SourceDir() / "assets/source/craft/scene02.txt"), &craft, &grounds);
    ASSERT_EQ(grounds.size(), 1u);
    const Vector3 sun = craft.front().ToSun().Normalized();
    const auto turnOf = [&](const std::string& name) {
        const auto found = std::ranges::find(grounds.front().Standings(), name, &Standing::craft);
        EXPECT_NE(found, grounds.front().Standings().end()) << name;
        return Engine::Quaternion::Euler(0, found->turn, 0);
    };
    const auto flag = std::ranges::find(craft, "Flag", &CraftModel::Name);
    ASSERT_NE(flag, craft.end());
    const Engine::Quaternion turn = turnOf("Flag");
    int front = 0, back = 0;
    for (const CraftPart& part : flag->Parts()) {
        if (part.thin)
            continue;
        for (std::size_t v = 0; v < part.mesh.normals.size(); ++v) {
            const Vector3 normal = part.mesh.normals[v].Normalized();
            // The cloth's two broad faces, crinkled a little this way and that.
            if (std::abs(normal.z) < 0.7f)
                continue;
            const float sunlight = Vector3::Dot(turn * normal, sun);
            if (normal.z < 0) {
                ++front;
                EXPECT_LT(sunlight, 0) << "a vertex of the flag's front, seen down-Sun, faces the scene's Sun";
            } else {
                ++back;
                EXPECT_GT(sunlight, 0) << "a vertex of the flag's back, seen up-Sun, is turned from the scene's Sun";
            }
        }
    }
    EXPECT_GT(front, 20);
    EXPECT_GT(back, 20);
}

} // namespace
} // namespace Bake

// Over Taurus-Littrow on the first morning of the last landing, with the Sun 16 degrees up in the east, the Earth
// stands some 45 degrees up in the south-west, a little more than half lit, 1.9 degrees across: as in the crew's
// photographs of it over the flag.
TEST(MoonSky, OverTheLandingSiteTheEarthStandsHighInTheSouthWestHalfLitAndTrueToSize) {
    const Engine::Vector3 toSun = Engine::Vector3{0.756f, 0.276f, 0.594f}.Normalized();
    const Bake::EarthAbove earth = Bake::EarthOverMoon(20.1908, 30.7717, 2441663.3298, toSun);
    const float up = std::asin(earth.direction.y) * Engine::Mathf::RAD_TO_DEG;
    const float apart = std::acos(Engine::Vector3::Dot(earth.direction, toSun)) * Engine::Mathf::RAD_TO_DEG;
    // The Sun's way round the sky from the Earth's, seen from above: the Earth lies clockwise of it.
    const float sunAround = std::atan2(toSun.x, toSun.z) * Engine::Mathf::RAD_TO_DEG;
    const float earthAround = std::atan2(earth.direction.x, earth.direction.z) * Engine::Mathf::RAD_TO_DEG;
    EXPECT_THAT(up, testing::AllOf(testing::Gt(40.0f), testing::Lt(55.0f))) << "high in the sky";
    // Six days after the new Moon, from the Moon the Earth is a little more than half lit.
    EXPECT_THAT(apart, testing::AllOf(testing::Gt(95.0f), testing::Lt(125.0f))) << "from the Sun";
    EXPECT_THAT(std::remainder(earthAround - sunAround, 360.0f),
                testing::AllOf(testing::Gt(120.0f), testing::Lt(165.0f)))
        << "the Sun in the east, the Earth in the south-west";
    EXPECT_NEAR(2 * earth.radius * Engine::Mathf::RAD_TO_DEG, 1.9f, 0.05f) << "across";
    // Some hours after the landing, as the first walk began.
    EXPECT_THAT((earth.date - 2441663.3298) * 24, testing::AllOf(testing::Gt(2.0), testing::Lt(12.0)));
}
