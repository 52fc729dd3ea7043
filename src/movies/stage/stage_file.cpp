/*
 * Turns a stage's JSON text into a StageFile plus a list of warnings, and answers lookups by path
 * and by property name. A Reader works in a fixed order: frames and rate, materials, objects,
 * bodies, curves, with later steps checked against what earlier ones put into the half-built
 * stage. A bad list entry throws a Fault, which the loop over that list turns into a warning
 * before going on to the next. A fault in the frames or rate, or a stage left with no objects,
 * ends the reading without a stage.
 */
#include "movies/stage/stage_file.h"

#include "engine/resources/bounded_json.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <set>

namespace Orvane::Skyloom::Movies {
namespace {

using Json = nlohmann::ordered_json;

// Indexed by StageProperty's numeric value: NameOf casts the enumerator to an index and
// PropertyNamed casts the index back. The names must keep the enumerators' order, so a property
// added to one goes into the other at the same place, with the array's size raised to match.
constexpr std::array<std::string_view, 25> PROPERTY_NAMES = {
    "position.x", "position.y", "position.z", "rotation.x", "rotation.y", "rotation.z", "scale.x",
    "scale.y",    "scale.z",    "active",     "color.r",    "color.g",    "color.b",    "color.a",
    "fov",        "clear.r",    "clear.g",    "clear.b",    "exposure",   "upright",    "tallX",
    "tallY",      "tallZ",      "tallScale",  "tallPitch",
};

/// An entry that cannot be used; the reader leaves it out and says where.
struct Fault {
    std::string problem;
};

// Good for one reading, since Read moves its members out as it returns. The static helpers work
// only on the value they are given; the other methods read or fill `_stage` and `_reading`.
class Reader {
public:
    explicit Reader(std::string_view file) : _file(file) {}

    StageReading Read(std::string_view text);

private:
    void Warn(std::string_view place, std::string_view problem) {
        _reading.warnings.push_back(fmt::format("{}: {}: {}", _file, place, problem));
    }

    static float Number(const Json& value, std::string_view what) {
        if (!value.is_number())
            throw Fault{fmt::format("{} is not a number", what)};
        // A number that fits a double can be too large for a float, 1e39 for one, so finiteness is
        // tested after the conversion. The range checks further on need not think of NaN or
        // infinity.
        const float number = value.get<float>();
        if (!std::isfinite(number))
            throw Fault{fmt::format("{} is out of range", what)};
        return number;
    }
    // A missing key takes the fallback, but a present one of the wrong type is a fault. `contains`
    // comes first because the const `operator[]` requires the key to exist.
    static float NumberOr(const Json& object, const char* key, float fallback) {
        return object.contains(key) ? Number(object[key], key) : fallback;
    }
    // A missing key and an empty text both come back empty, so callers that must tell them apart
    // ask `contains` first. An explicit null is a fault.
    static std::string Text(const Json& object, const char* key) {
        if (!object.contains(key))
            return {};
        if (!object[key].is_string())
            throw Fault{fmt::format("{} is not a text", key)};
        return object[key].get<std::string>();
    }
    static Engine::Vector3 Triple(const Json& object, const char* key, Engine::Vector3 fallback) {
        if (!object.contains(key))
            return fallback;
        const Json& value = object[key];
        if (!value.is_array() || value.size() != 3)
            throw Fault{fmt::format("{} is not three numbers", key)};
        return {Number(value[0], key), Number(value[1], key), Number(value[2], key)};
    }
    static Engine::Color ColorOf(const Json& value, std::string_view what);
    static Engine::Color ColorOr(const Json& object, const char* key, Engine::Color fallback) {
        return object.contains(key) ? ColorOf(object[key], key) : fallback;
    }

    void ReadMaterials(const Json& materials);
    void ReadObjects(const Json& objects);
    StageObject ReadObject(const Json& entry);
    StageCamera ReadCamera(const Json& entry);
    static StageBody ReadBody(const Json& entry);
    static bool Flag(const Json& object, const char* key, bool fallback);
    /// Leaves out a body whose light or camera the stage lacks.
    void CheckBodies();
    void ReadCurves(const Json& curves);
    StageCurve ReadCurve(const Json& entry);

    std::string _file;
    StageReading _reading;
    StageFile _stage;
};

Engine::Color Reader::ColorOf(const Json& value, std::string_view what) {
    const auto digit = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        // The digits are tested before `stoi` sees them, since it would accept a sign or a space
        // and stop quietly at a bad character. The pairs begin at 1, 3, 5 and 7: "#ff8000" gives
        // 255, 128, 0 and, having no fourth pair, alpha 255.
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#' &&
            std::all_of(text.begin() + 1, text.end(), digit)) {
            const auto byte = [&](std::size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16); };
            return Engine::Color::FromBytes(byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : 255);
        }
    }
    throw Fault{fmt::format("{} is not a colour \"#rrggbb\" or \"#rrggbbaa\"", what)};
}

StageReading Reader::Read(std::string_view text) {
    const Json document = Engine::ParseBoundedJson(text);
    if (!document.is_object()) {
        Warn("the file", "is not a JSON object");
        return std::move(_reading);
    }
    try {
        // A missing `frames` becomes -1, which the range test refuses, so the key is required
        // while `frameRate` falls back to 24. Up to 1e6 a float holds whole numbers exactly: 240
        // passes, 240.5 fails the comparison with its `floor`.
        const float frames = document.contains("frames") ? Number(document["frames"], "frames") : -1;
        _stage.frameRate = NumberOr(document, "frameRate", 24);
        if (!(frames > 0 && frames <= 1e6f && frames == std::floor(frames)))
            throw Fault{"frames is not a whole number of frames above 0"};
        if (!(_stage.frameRate >= 1 && _stage.frameRate <= 1000))
            throw Fault{"frameRate is not between 1 and 1000"};
        _stage.frames = int(frames);
        // Asked for only when present, because Text would overwrite the member's default with an
        // empty text.
        if (document.contains("clip"))
            _stage.clipName = Text(document, "clip");
    } catch (const Fault& fault) {
        Warn("the file", fault.problem);
        return std::move(_reading);
    }
    // Materials come before objects, since ReadObject refuses an object whose material is not yet
    // in `_stage`.
    if (document.contains("materials"))
        ReadMaterials(document["materials"]);
    // A missing list is passed on as null, which ReadObjects reports as not a list; the empty
    // result then ends the reading.
    ReadObjects(document.contains("objects") ? document["objects"] : Json());
    if (_stage.objects.empty()) {
        Warn("objects", "there is no stage root");
        return std::move(_reading);
    }
    // Runs once the whole list is in, as a body may name a light listed after it, and before the
    // curves, so that an exposure curve on a dropped body is refused too.
    CheckBodies();
    if (document.contains("curves"))
        ReadCurves(document["curves"]);
    _reading.stage = std::move(_stage);
    return std::move(_reading);
}

void Reader::ReadMaterials(const Json& materials) {
    if (!materials.is_object()) {
        Warn("materials", "is not an object of named materials");
        return;
    }
    for (const auto& [name, entry] : materials.items()) {
        const std::string place = fmt::format("materials \"{}\"", name);
        try {
            if (!entry.is_object())
                throw Fault{"is not an object"};
            StageMaterial material;
            if (entry.contains("shader"))
                material.shader = Text(entry, "shader");
            material.color = ColorOr(entry, "color", material.color);
            material.texture = Text(entry, "texture");
            if (entry.contains("queue"))
                material.queue = int(std::lround(Number(entry["queue"], "queue")));
            _stage.materials.emplace(name, std::move(material));
        } catch (const Fault& fault) {
            Warn(place, fault.problem);
        }
    }
}

void Reader::ReadObjects(const Json& objects) {
    if (!objects.is_array()) {
        Warn("objects", "is not a list");
        return;
    }
    // Holds the paths accepted so far. An object that faults in ReadObject never gets in, so its
    // children fail the parent test and are left out in turn.
    std::set<std::string, std::less<>> paths;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        std::string place = fmt::format("objects[{}]", i);
        try {
            StageObject object = ReadObject(objects[i]);
            place += fmt::format(" \"{}\"", object.path);
            const std::string parent = object.ParentPath();
            // The two must agree: while nothing is accepted the path must have no parent, and
            // afterwards it must have one. "Root" then "Root/Lamp" passes; "Root/Lamp" first, or a
            // second lone name, is refused. If the first entry faults, the next is still held to
            // the root's rule.
            if (paths.empty() != parent.empty())
                throw Fault{paths.empty() ? "the first object must be the stage root, with a path of one name"
                                          : "there is only one stage root"};
            if (!parent.empty() && !paths.contains(parent))
                throw Fault{fmt::format("its parent \"{}\" is not listed before it", parent)};
            // `insert` tells whether the path was new, so of two equal paths the first stays.
            if (!paths.insert(object.path).second)
                throw Fault{"the path is listed twice"};
            _stage.objects.push_back(std::move(object));
        } catch (const Fault& fault) {
            Warn(place, fault.problem);
        }
    }
}

// Reads one entry or throws; a fault anywhere in it, its camera and body included, costs the whole
// object. Missing numbers, vectors and colours keep StageObject's defaults, while missing texts
// become empty.
StageObject Reader::ReadObject(const Json& entry) {
    if (!entry.is_object())
        throw Fault{"is not an object"};
    StageObject object;
    object.path = Text(entry, "path");
    // The empty test must come first, as `front` and `back` need a character. A slash at either
    // end or a doubled one would put an empty name into the path that Name and ParentPath split.
    if (object.path.empty() || object.path.front() == '/' || object.path.back() == '/' ||
        object.path.find("//") != std::string::npos)
        throw Fault{"the path is not names between single slashes"};
    object.position = Triple(entry, "position", object.position);
    object.rotation = Triple(entry, "rotation", object.rotation);
    object.scale = Triple(entry, "scale", object.scale);
    if (entry.contains("active")) {
        if (!entry["active"].is_boolean())
            throw Fault{"active is not true or false"};
        object.active = entry["active"].get<bool>();
    }
    object.layer = Text(entry, "layer");
    object.mesh = Text(entry, "mesh");
    object.material = Text(entry, "material");
    // A material that ReadMaterials left out counts as missing here, so the objects that use it
    // are left out as well.
    if (!object.material.empty() && !_stage.materials.contains(object.material))
        throw Fault{fmt::format("the material \"{}\" is not among the materials", object.material)};
    if (entry.contains("picture")) {
        const Json& size = entry["picture"];
        if (!size.is_array() || size.size() != 2)
            throw Fault{"picture is not two numbers, its width and height"};
        object.picture = Engine::Vector2{Number(size[0], "picture"), Number(size[1], "picture")};
    }
    if ((!object.mesh.empty() || object.picture) && object.material.empty())
        throw Fault{"a mesh or picture needs a material"};
    object.label = Text(entry, "label");
    object.labelSize = NumberOr(entry, "labelSize", object.labelSize);
    object.labelColor = ColorOr(entry, "labelColor", object.labelColor);
    object.labelGrowth = NumberOr(entry, "labelGrowth", object.labelGrowth);
    if (!(object.labelGrowth >= 0))
        throw Fault{"labelGrowth is below 0"};
    if (const std::string anchor = Text(entry, "labelAnchor"); anchor == "left")
        object.labelAnchor = LabelAnchor::Left;
    else if (anchor == "right")
        object.labelAnchor = LabelAnchor::Right;
    else if (!anchor.empty() && anchor != "middle")
        throw Fault{fmt::format("labelAnchor \"{}\" is not middle, left or right", anchor)};
    // Each condition counts as 0 or 1: a mesh with a label makes 2 and is refused, while an object
    // with none of them makes 0 and passes.
    if (int(!object.mesh.empty()) + int(object.picture.has_value()) + int(!object.label.empty()) > 1)
        throw Fault{"an object holds at most one of mesh, picture and label"};
    if (entry.contains("camera"))
        object.camera = ReadCamera(entry["camera"]);
    if (entry.contains("tall")) {
        const Json& tall = entry["tall"];
        if (!tall.is_object())
            throw Fault{"tall is not an object of an offset and a scale"};
        StageObject::Tall read;
        read.offset = Triple(tall, "offset", read.offset);
        read.scale = NumberOr(tall, "scale", read.scale);
        read.rotation = Triple(tall, "rotation", read.rotation);
        if (!(read.scale > 0))
            throw Fault{"tall scale is not above 0"};
        object.tall = read;
    }
    if (entry.contains("body")) {
        if (!object.mesh.empty() || object.picture || !object.label.empty())
            throw Fault{"a body holds no mesh, picture or label of its own"};
        // Checks only the form of the entry; whether the light, camera and shadow paths exist
        // waits for CheckBodies.
        object.body = ReadBody(entry["body"]);
    }
    return object;
}

// Only a JSON boolean passes; 0, 1 and "true" are faults.
bool Reader::Flag(const Json& object, const char* key, bool fallback) {
    if (!object.contains(key))
        return fallback;
    if (!object[key].is_boolean())
        throw Fault{fmt::format("{} is not true or false", key)};
    return object[key].get<bool>();
}

StageBody Reader::ReadBody(const Json& entry) {
    if (!entry.is_object())
        throw Fault{"body is not an object"};
    StageBody body;
    body.name = Text(entry, "name");
    if (body.name.empty())
        throw Fault{"body has no name"};
    body.light = Text(entry, "light");
    body.camera = Text(entry, "camera");
    if (body.light.empty() || body.camera.empty())
        throw Fault{"body needs the paths of its light and its camera"};
    body.rotateSpeed = NumberOr(entry, "rotateSpeed", body.rotateSpeed);
    body.cloudsRotateSpeed = NumberOr(entry, "cloudsRotateSpeed", body.cloudsRotateSpeed);
    for (const auto& [key, color] :
         {std::pair("color", &body.color), std::pair("atmosphereColor", &body.atmosphereColor),
          std::pair("cloudsColor", &body.cloudsColor), std::pair("nightGlow", &body.nightGlow)})
        if (entry.contains(key))
            *color = ColorOf(entry[key], key);
    body.textures = Text(entry, "textures");
    body.shader = Text(entry, "shader");
    body.atmosphere = Flag(entry, "atmosphere", body.atmosphere);
    body.prominences = Flag(entry, "prominences", body.prominences);
    body.hiSurface = Flag(entry, "hiSurface", body.hiSurface);
    body.cropped = Flag(entry, "cropped", body.cropped);
    if (entry.contains("shadows")) {
        const Json& casters = entry["shadows"];
        if (!casters.is_array() || casters.size() > 2 ||
            !std::ranges::all_of(casters, [](const Json& caster) { return caster.is_string(); }))
            throw Fault{"shadows is not a list of at most two paths"};
        for (const Json& caster : casters)
            body.shadows.push_back(caster.get<std::string>());
    }
    return body;
}

void Reader::CheckBodies() {
    for (StageObject& object : _stage.objects) {
        if (!object.body)
            continue;
        // The tests form a chain, so a body gets one warning at most, and the found object's own
        // `camera` is looked at only when there is such an object. Shadow paths are held to the
        // same rule as the light.
        const StageObject* light = _stage.Find(object.body->light);
        const StageObject* camera = _stage.Find(object.body->camera);
        const std::string place = fmt::format("object \"{}\"", object.path);
        if (!light)
            Warn(place, fmt::format("the body's light \"{}\" is not an object of the stage", object.body->light));
        else if (!camera || !camera->camera)
            Warn(place, fmt::format("the body's camera \"{}\" is not a camera of the stage", object.body->camera));
        else if (const auto missing = std::ranges::find_if(object.body->shadows,
                                                           [&](const std::string& path) { return !_stage.Find(path); });
                 missing != object.body->shadows.end())
            Warn(place, fmt::format("the body's shadow \"{}\" is not an object of the stage", *missing));
        else
            continue;
        // Reached only after a warning, since a body that passes has gone on by `continue`. The
        // object stays in the stage with its children; only its body goes.
        object.body.reset();
    }
}

StageCamera Reader::ReadCamera(const Json& entry) {
    if (!entry.is_object())
        throw Fault{"camera is not an object"};
    StageCamera camera;
    camera.fieldOfView = NumberOr(entry, "fov", camera.fieldOfView);
    camera.nearClip = NumberOr(entry, "near", camera.nearClip);
    camera.farClip = NumberOr(entry, "far", camera.farClip);
    camera.depth = NumberOr(entry, "depth", camera.depth);
    if (!(camera.fieldOfView > 0 && camera.fieldOfView < 180))
        throw Fault{"camera fov is not between 0 and 180 degrees"};
    // Tested after the defaults are filled in, so a file that sets only `near` can still clash
    // with the default `far`.
    if (!(camera.nearClip > 0 && camera.farClip > camera.nearClip))
        throw Fault{"camera near and far are not 0 < near < far"};
    if (entry.contains("layers")) {
        if (!entry["layers"].is_array())
            throw Fault{"camera layers is not a list of names"};
        for (const Json& layer : entry["layers"]) {
            if (!layer.is_string())
                throw Fault{"camera layers is not a list of names"};
            camera.layers.push_back(layer.get<std::string>());
        }
    }
    camera.upright = NumberOr(entry, "upright", camera.upright);
    if (!(camera.upright > 0 && camera.upright <= 1))
        throw Fault{"camera upright is not a share of the picture's width above 0 and at most 1"};
    // A missing key keeps the default, null sets no clear colour at all, and anything else must be
    // a colour text.
    if (entry.contains("clear"))
        camera.clearColor = entry["clear"].is_null() ? std::nullopt : std::optional(ColorOf(entry["clear"], "clear"));
    return camera;
}

void Reader::ReadCurves(const Json& curves) {
    if (!curves.is_array()) {
        Warn("curves", "is not a list");
        return;
    }
    for (std::size_t i = 0; i < curves.size(); ++i) {
        std::string place = fmt::format("curves[{}]", i);
        try {
            _stage.curves.push_back(ReadCurve(curves[i]));
        } catch (const Fault& fault) {
            // The path is probed afresh, since the fault may be that the entry is no object or has
            // no text as its path. A JSON exception thrown here would not be a Fault and would
            // escape the loop.
            if (curves[i].is_object() && curves[i].contains("path") && curves[i]["path"].is_string())
                place += fmt::format(" \"{}\"", curves[i]["path"].get<std::string>());
            Warn(place, fault.problem);
        }
    }
}

StageCurve Reader::ReadCurve(const Json& entry) {
    if (!entry.is_object())
        throw Fault{"is not an object"};
    StageCurve curve;
    curve.path = Text(entry, "path");
    // Looks among the accepted objects, so a curve on one that was left out is refused. The
    // pointer goes into `_stage.objects`, which no longer changes while curves are read.
    const StageObject* object = _stage.Find(curve.path);
    if (!object)
        throw Fault{"the path names no object of the stage"};
    const std::string property = Text(entry, "property");
    const auto driven = PropertyNamed(property);
    if (!driven)
        throw Fault{fmt::format("\"{}\" is not a property that a curve drives", property)};
    curve.property = *driven;
    // Rests on the enumerators' order, as listed in PROPERTY_NAMES: `fov` and the three `clear`
    // channels stand together, while `upright` comes after `exposure` and has to be named by
    // itself. A property inserted between the two ends would demand a camera as well.
    const bool onCamera = (curve.property >= StageProperty::FieldOfView && curve.property <= StageProperty::ClearB) ||
                          curve.property == StageProperty::Upright;
    if (onCamera && !object->camera)
        throw Fault{fmt::format("{} needs a camera on the object", property)};
    const bool onColor = curve.property >= StageProperty::ColorR && curve.property <= StageProperty::ColorA;
    if (onColor && object->material.empty() && object->label.empty())
        throw Fault{fmt::format("{} needs a material or a label on the object", property)};
    if (curve.property == StageProperty::Exposure && !object->body)
        throw Fault{fmt::format("{} needs a body on the object", property)};

    // A missing key means smooth, but an empty text is a fault.
    const std::string tangents = entry.contains("tangents") ? Text(entry, "tangents") : "smooth";
    if (tangents == "smooth")
        curve.tangents = StageTangents::Smooth;
    else if (tangents == "flat")
        curve.tangents = StageTangents::Flat;
    else if (tangents == "step")
        curve.tangents = StageTangents::Step;
    else
        throw Fault{fmt::format("tangents \"{}\" is not smooth, flat or step", tangents)};
    // On and off have nothing in between, so the file's choice is overridden; an unknown word has
    // still been refused above.
    if (curve.property == StageProperty::Active)
        curve.tangents = StageTangents::Step;

    // An empty list is refused, so a curve that is returned has at least one key.
    if (!entry.contains("keys") || !entry["keys"].is_array() || entry["keys"].empty())
        throw Fault{"keys is not a list of keys"};
    for (const Json& key : entry["keys"]) {
        if (!key.is_array() || (key.size() != 2 && key.size() != 4))
            throw Fault{"a key is not [frame, value] or [frame, value, in slope, out slope]"};
        // A key of two numbers leaves the slopes at StageKey's defaults.
        StageKey read{Number(key[0], "a key's frame"), Number(key[1], "a key's value")};
        if (key.size() == 4) {
            read.inSlope = Number(key[2], "a key's slope");
            read.outSlope = Number(key[3], "a key's slope");
        }
        // Both ends belong to the clip: with 240 frames, keys at 0 and 240 pass and one at 241
        // does not. Fractions such as 12.5 are allowed.
        if (read.frame < 0 || read.frame > float(_stage.frames))
            throw Fault{
                fmt::format("the key at frame {} lies outside the clip's {} frames", read.frame, _stage.frames)};
        // Frames must rise strictly, so 0, 12, 12 fails at the third key. That costs the whole
        // curve, its good keys included.
        if (!curve.keys.empty() && !(read.frame > curve.keys.back().frame))
            throw Fault{fmt::format("the key at frame {} is not after the one before it", read.frame)};
        curve.keys.push_back(read);
    }
    return curve;
}

} // namespace

// The part after the last slash: "Root/Ship/Lamp" gives "Lamp", and a path without a slash is its
// own name.
std::string StageObject::Name() const {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "Root/Ship/Lamp" gives "Root/Ship". An empty result marks a root, which ReadObjects relies on.
std::string StageObject::ParentPath() const {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string_view NameOf(StageProperty property) {
    return PROPERTY_NAMES[std::size_t(property)];
}

// Compares exactly, case included, so "Position.x" finds nothing; ReadCurve turns that into a
// fault.
std::optional<StageProperty> PropertyNamed(std::string_view name) {
    for (std::size_t i = 0; i < PROPERTY_NAMES.size(); ++i)
        if (PROPERTY_NAMES[i] == name)
            return StageProperty(i);
    return std::nullopt;
}

// Walks the list and compares full paths, so a bare name finds only the root. The pointer goes
// into `objects` and may dangle once that list is changed.
const StageObject* StageFile::Find(std::string_view path) const {
    for (const StageObject& object : objects)
        if (object.path == path)
            return &object;
    return nullptr;
}

StageReading ReadStage(std::string_view text, std::string_view file) {
    return Reader(file).Read(text);
}

} // namespace Orvane::Skyloom::Movies
