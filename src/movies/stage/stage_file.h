/// The stage of a guided movie as its file describes it: the object tree, the materials and the authored clip.
/// docs/movies/format.md describes the file for an author. Plain data, so that the bake reads it too.
#pragma once

#include "engine/base/color.h"
#include "engine/base/vector.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Orvane::Skyloom::Movies {

struct StageMaterial {
    std::string shader = "Unlit/Transparent";
    Engine::Color color = Engine::Color::White();
    /// A texture resource, or none.
    std::string texture;
    /// The queue it is drawn in, when not its shader's: a backdrop drawn before the labels and lines that lie on it.
    std::optional<int> queue;
};

struct StageCamera {
    float fieldOfView = 60;
    float nearClip = 0.3f, farClip = 1000;
    /// Cameras draw by rising depth.
    float depth = 0;
    /// Names of the layers it draws; all when empty.
    std::vector<std::string> layers;
    /// None keeps what was drawn before and clears only the depth.
    std::optional<Engine::Color> clearColor = Engine::Color::Black();
    /// How much of the 16:9 picture's width, about its middle, a window taller than wide keeps in view: 1 keeps all
    /// of it, a band across the middle; less fills more of the tall window with the part that matters.
    float upright = 1;
};

/// A body of the solar system drawn on its own: its globe, atmosphere, rings, glows and prominences.
struct StageBody {
    /// A natural body: "Earth", "Sun".
    std::string name;
    /// The object whose position lights it, and the object whose camera views it.
    std::string light, camera;
    /// Degrees a second about its axis; 0 leaves the globe as the stage turns it.
    float rotateSpeed = 1;
    /// Cloud-map widths a second.
    float cloudsRotateSpeed = 0.002f;
    /// Unset keeps the body's own.
    std::optional<Engine::Color> color, atmosphereColor, cloudsColor;
    /// Unset leaves the night side black.
    std::optional<Engine::Color> nightGlow;
    std::string textures, shader;
    bool atmosphere = true, prominences = true, hiSurface = true;
    /// The stage means the window's edge to cut it, as a light's source half out of the picture.
    bool cropped = false;
    /// Objects of the stage whose shadows fall on it, each a sphere of its scale's radius: at most two, as the body
    /// shaders take them; the light's scale is the Sun's radius.
    std::vector<std::string> shadows;
};

/// Which point of a stage label stands at its object.
enum class LabelAnchor { Middle, Left, Right };

struct StageObject {
    /// From the stage root, "/" between names, as the scripts address it: "Movie/dynamic_phases:group/textMarker".
    std::string path;
    Engine::Vector3 position;
    /// Euler angles in degrees, applied about Z, then X, then Y.
    Engine::Vector3 rotation;
    Engine::Vector3 scale{1, 1, 1};
    bool active = true;
    /// Empty keeps its parent's.
    std::string layer;
    /// A mesh resource, drawn with `material`.
    std::string mesh;
    /// A key of `StageFile::materials`.
    std::string material;
    /// A flat quad of that size in the object's XY plane, drawn with `material`.
    std::optional<Engine::Vector2> picture;
    /// A key of the table "movies", written in the object's XY plane at `labelSize` units a line.
    std::string label;
    float labelSize = 1;
    /// How many times as much as the stage's other labels this one grows in an upright window: small names that must
    /// read on a phone held upright take more.
    float labelGrowth = 1;
    /// Which point of the label stands at the object: its middle, or the middle of its left or right end, so that a
    /// name beside a line grows away from the line, not over it.
    LabelAnchor labelAnchor = LabelAnchor::Middle;
    Engine::Color labelColor = Engine::Color::White();
    std::optional<StageCamera> camera;
    std::optional<StageBody> body;
    /// How the object stands in a window taller than wide, on top of its pose (see StagePose): `offset` added to its
    /// local position, its local scale times `scale` and `rotation` (degrees) turned after its own, in full from a
    /// 9:16 window on.
    struct Tall {
        Engine::Vector3 offset;
        float scale = 1;
        Engine::Vector3 rotation;
    };
    std::optional<Tall> tall;

    /// The last name of the path.
    std::string Name() const;
    /// The path without its last name; empty for the root.
    std::string ParentPath() const;
};

/// What a curve drives on its object.
enum class StageProperty {
    PositionX,
    PositionY,
    PositionZ,
    RotationX,
    RotationY,
    RotationZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    /// On above 0.5; always stepped.
    Active,
    /// The main colour of the object's own material, or of its label.
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    /// A camera's vertical field of view in degrees.
    FieldOfView,
    /// A camera's clear colour.
    ClearR,
    ClearG,
    ClearB,
    /// A body's exposure: how bright its sunlit part is drawn, 1 as the solar system's scene draws it.
    Exposure,
    /// A camera's share of the 16:9 width that a window taller than wide keeps in view.
    Upright,
    /// The object's offset and scale factor in a window taller than wide (its `tall`).
    TallX,
    TallY,
    TallZ,
    TallScale,
    /// The X angle of its turn there, so that a camera can look down more steeply at a flat diagram for a while.
    TallPitch,
};

/// The name of a property in the file, such as "position.x".
std::string_view NameOf(StageProperty property);
std::optional<StageProperty> PropertyNamed(std::string_view name);

enum class StageTangents {
    /// Slopes that pass smoothly through the keys without overshooting them.
    Smooth,
    /// Every key eases in and out.
    Flat,
    /// Each value holds until the next key.
    Step,
};

struct StageKey {
    /// On the clip's frame grid; fractions are allowed.
    float frame = 0;
    float value = 0;
    /// Change per second on either side; a key that gives them overrides the curve's tangents.
    std::optional<float> inSlope, outSlope;
};

struct StageCurve {
    std::string path;
    StageProperty property = StageProperty::PositionX;
    StageTangents tangents = StageTangents::Smooth;
    /// In rising order of frame.
    std::vector<StageKey> keys;
};

struct StageFile {
    /// The clip's length, which may exceed its last key.
    int frames = 0;
    float frameRate = 24;
    std::string clipName = "Take 001";
    std::map<std::string, StageMaterial, std::less<>> materials;
    /// Parents before their children; the first is the root.
    std::vector<StageObject> objects;
    std::vector<StageCurve> curves;

    const StageObject* Find(std::string_view path) const;
    float Seconds() const { return float(frames) / frameRate; }
};

struct StageReading {
    /// None when the file cannot be used at all.
    std::optional<StageFile> stage;
    /// Each names the file and the place; an entry with a fault is left out, and the rest is kept.
    std::vector<std::string> warnings;
};

/// Reads a stage from JSON text; `file` names it in the warnings.
StageReading ReadStage(std::string_view text, std::string_view file);

} // namespace Orvane::Skyloom::Movies
