/*
 * Turns a parsed stage description into objects beneath the player and one animation clip that
 * moves them. LoadStage reads the text and logs the reader's warnings, BuildStage turns away an
 * empty stage, and a Builder that lives for that one call does the rest. It works in passes that
 * depend on one another: objects, bodies, tall poses, switching off, then curves, which find their
 * objects through a map keyed by path. A missing asset or parent is logged and left out while the
 * rest is still built. The curve callbacks outlive the builder, so they hold objects, components
 * or shared angles, never the builder.
 */
#include "movies/stage/stage_builder.h"

#include "core/localization/localization.h"
#include "engine/base/log.h"
#include "engine/effects/animation.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_mesh.h"
#include "movies/bodies/planet_fake.h"
#include "movies/player/form_movie.h"
#include "movies/stage/billboard.h"
#include "movies/stage/stage_label.h"
#include "movies/stage/stage_lens.h"
#include "movies/stage/stage_pose.h"
#include "scene/scene_layers.h"
#include "ui/interface_camera.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

using namespace Engine;

namespace Orvane::Skyloom::Movies {
namespace {

/// Glyphs are laid out at this many pixels a line, then scaled to the label's size.
constexpr int LABEL_FONT_PIXELS = 48;

// Returns a reference, so that a caller can assign one component in place. Index 0 is x, 1 is y,
// and whatever else is passed falls through to z.
float& Axis(Vector3& vector, int axis) {
    return axis == 0 ? vector.x : axis == 1 ? vector.y : vector.z;
}

// The same for a colour: 0 to 2 are red, green and blue, and another index gives alpha.
float& Channel(Color& color, int channel) {
    return channel == 0 ? color.r : channel == 1 ? color.g : channel == 2 ? color.b : color.a;
}

// Holds the state of a single build. It refers to the caller's stage without copying it, so the
// stage must stay alive until Build returns.
class Builder {
public:
    Builder(const StageFile& stage, std::string_view file) : _stage(stage), _file(file) {}

    SceneObject* Build(SceneObject& player);

private:
    void Warn(std::string_view place, std::string_view problem) const {
        Log::Warning("{}: {}: {}", _file, place, problem);
    }
    MaterialPtr MaterialNamed(const std::string& name);
    void Dress(SceneObject& object, const StageObject& entry);
    /// Once every object stands, since a body's light and camera may come after it.
    void AddBody(SceneObject& object, const StageObject& entry);
    void Drive(AnimationClip& clip, const StageCurve& curve);
    AnimationCurve CurveOf(const StageCurve& curve) const;

    const StageFile& _stage;
    std::string _file;
    // Each object that was created, by its full path. A path that is absent here was left out or
    // never listed, so the later passes look it up before they touch it; of two entries with one
    // path, the later is found.
    std::unordered_map<std::string, SceneObject*> _objects;
    /// Shared, as authored; a curve that changes a colour gives its renderer a copy of its own.
    std::unordered_map<std::string, MaterialPtr> _materials;
    /// The Euler angles that each rotated object's three curves write into together.
    std::unordered_map<const SceneObject*, std::shared_ptr<Vector3>> _eulers;
    /// The object that holds the stage, the movie clock and its player.
    SceneObject* _player = nullptr;
};

// Makes a material on its first use and hands the same one to every later caller. The name must be
// a key of the stage's materials, since the search result is read directly.
MaterialPtr Builder::MaterialNamed(const std::string& name) {
    if (const auto found = _materials.find(name); found != _materials.end())
        return found->second;
    const StageMaterial& authored = _stage.materials.find(name)->second;
    MaterialPtr material = Material::Create(authored.shader);
    if (!material) {
        Warn(fmt::format("materials \"{}\"", name), fmt::format("there is no shader \"{}\"", authored.shader));
        // The null is stored too, so a second object with this material finds it in the map and
        // the warning is not repeated.
        return _materials[name] = nullptr;
    }
    material->SetName(name);
    material->SetColor(authored.color);
    if (authored.queue)
        material->SetQueue(*authored.queue);
    // A texture that fails to load costs only the picture: the material is kept with its shader
    // and colour.
    if (!authored.texture.empty()) {
        if (TexturePtr texture = Texture::Load(authored.texture))
            material->SetMainTexture(std::move(texture));
        else
            Warn(fmt::format("materials \"{}\"", name), fmt::format("there is no texture \"{}\"", authored.texture));
    }
    return _materials[name] = material;
}

// Gives a new object what its own entry describes and needs no other object for it. Bodies, tall
// poses and curves refer to other entries or to what is set here, so Build adds them in later
// passes.
void Builder::Dress(SceneObject& object, const StageObject& entry) {
    const std::string place = fmt::format("object \"{}\"", entry.path);
    object.SetLocalPosition(entry.position);
    object.SetLocalEulerAngles(entry.rotation);
    object.SetLocalScale(entry.scale);
    // An unknown layer name gives a negative number, and the object then stays in the layer it was
    // created with.
    if (!entry.layer.empty()) {
        if (const int layer = Layers::Find(entry.layer); layer >= 0)
            object.SetLayer(layer);
        else
            Warn(place, fmt::format("there is no layer \"{}\"", entry.layer));
    }
    if (!entry.mesh.empty()) {
        if (MeshPtr mesh = Mesh::Load(entry.mesh)) {
            // Every part of the mesh is drawn with the one material, such as a craft's matt and shiny finishes.
            const int parts = std::max(mesh->SubMeshCount(), 1);
            // The parts were counted above because the mesh is moved away here. A mesh that
            // reports no sub-meshes still gets one material slot.
            object.AddComponent<MeshRenderer>(std::move(mesh), MaterialNamed(entry.material))
                .SetSharedMaterials(std::vector<MaterialPtr>(std::size_t(parts), MaterialNamed(entry.material)));
        } else
            Warn(place, fmt::format("there is no mesh \"{}\"", entry.mesh));
    }
    if (entry.picture) {
        auto& quad = object.AddComponent<Billboard>();
        quad.material = MaterialNamed(entry.material);
        quad.width = entry.picture->x;
        quad.height = entry.picture->y;
        // If OnCreate ran inside AddComponent, it saw no material and the default size of 1 by 1,
        // so both the material and the quad are given again now that the fields are filled.
        MeshRenderer::On(object).SetSharedMaterial(quad.material);
        quad.UpdateMesh();
    }
    if (!entry.label.empty()) {
        TextStyle style;
        style.fontSize = LABEL_FONT_PIXELS;
        auto& text =
            object.AddComponent<TextMesh>(Localization::Localize(entry.label, "movies"), style,
                                          entry.labelAnchor == LabelAnchor::Left    ? TextAnchor::MiddleLeft
                                          : entry.labelAnchor == LabelAnchor::Right ? TextAnchor::MiddleRight
                                                                                    : TextAnchor::MiddleCenter);
        // Undoes the fixed layout size: a label of size 48 gets PIXEL_CHARACTER_SIZE itself, and
        // one of size 24 gets half of it.
        const float size = TextMesh::PIXEL_CHARACTER_SIZE * entry.labelSize / LABEL_FONT_PIXELS;
        text.SetCharacterSize(size);
        text.SetColor(entry.labelColor);
        auto& label = object.AddComponent<StageLabel>();
        label.authoredSize = size;
        label.growthShare = entry.labelGrowth;
    }
    if (entry.camera) {
        const StageCamera& authored = *entry.camera;
        auto& camera = object.AddComponent<Camera>();
        camera.fieldOfView = authored.fieldOfView;
        camera.nearClipPlane = authored.nearClip;
        camera.farClipPlane = authored.farClip;
        camera.depth = authored.depth;
        // Without a clear colour only the depth is cleared, so this camera draws over the picture
        // that cameras before it have left.
        camera.clearMode = authored.clearColor ? ClearMode::SolidColor : ClearMode::Depth;
        camera.backgroundColor = authored.clearColor.value_or(Color::Black());
        // An upright of 1 or more needs no lens here. The field of view counts as fixed until
        // Drive meets a curve for it and sets animatesFov.
        if (authored.upright < 1) {
            auto& lens = object.AddComponent<StageLens>();
            lens.designFov = authored.fieldOfView;
            lens.animatesFov = false;
            lens.upright = authored.upright;
        }
        // With no layers listed, the camera keeps its default mask. With a list, the mask is built
        // up from nothing, so a camera whose names are all unknown sees no layer at all.
        if (!authored.layers.empty()) {
            camera.cullingMask = 0;
            for (const std::string& name : authored.layers)
                if (const int layer = Layers::Find(name); layer >= 0)
                    camera.cullingMask |= Layers::Bit(layer);
                else
                    Warn(place, fmt::format("the camera's layer \"{}\" does not exist", name));
        }
        // The overlay's controls and the texts live in world space too, in the interface's layers and the hud's, and
        // are drawn by cameras of their own. A stage camera that saw them would draw them a second time, in its
        // perspective, wherever its view happens to cross them.
        camera.cullingMask &= ~(Interface::InterfaceLayers::MASK | Layers::Bit(SceneLayers::HUD));
    }
}

// Adds the planet to an object that already stands. Its light and camera are found by path, and
// the camera's object must really carry a Camera; otherwise the object stays in the stage without
// a planet.
void Builder::AddBody(SceneObject& object, const StageObject& entry) {
    const StageBody& body = *entry.body;
    const auto light = _objects.find(body.light);
    const auto camera = _objects.find(body.camera);
    if (light == _objects.end() || camera == _objects.end() || !camera->second->GetComponent<Camera>()) {
        Warn(fmt::format("object \"{}\"", entry.path), "the body's light or camera was left out");
        return;
    }
    PlanetFake::Settings settings{.body = body.name,
                                  .sun = light->second,
                                  .mainCamera = camera->second->GetComponent<Camera>(),
                                  .rotateSpeed = body.rotateSpeed,
                                  .cloudsRotateSpeed = body.cloudsRotateSpeed,
                                  .planetColor = body.color,
                                  .atmosphereColor = body.atmosphereColor,
                                  .cloudsColor = body.cloudsColor,
                                  .nightGlow = body.nightGlow,
                                  .textureBaseName = body.textures,
                                  .surfaceShader = body.shader,
                                  .hasAtmosphere = body.atmosphere,
                                  .hasProtos = body.prominences,
                                  .useHiSurface = body.hiSurface,
                                  .cropped = body.cropped};
    // The bodies turn on the movie's clock: paused, the picture stands still, and a seek shows that moment's turn.
    settings.clock = [player = Handle<SceneObject>(_player)] {
        const FormMovie* movie = player ? player->GetComponent<FormMovie>() : nullptr;
        return movie ? movie->Time() : 0.0;
    };
    // A caster that was not built is passed over, and the body is made with the remaining ones.
    for (const std::string& caster : body.shadows)
        if (const auto found = _objects.find(caster); found != _objects.end())
            settings.shadowCasters.emplace_back(found->second);
    // Settings that the planet rejects with invalid_argument cost only this body: the error
    // becomes a warning and the build goes on. Other exceptions leave the build.
    try {
        object.AddComponent<PlanetFake>(std::move(settings)).Prepare();
    } catch (const std::invalid_argument& error) {
        Warn(fmt::format("object \"{}\"", entry.path), error.what());
    }
}

// Converts the authored keys from frames to seconds: at 30 frames a second, a key at frame 45
// lands at 1.5 s.
AnimationCurve Builder::CurveOf(const StageCurve& authored) const {
    const auto seconds = [&](float frame) { return frame / _stage.frameRate; };
    // Returns early, so slopes written on the keys have no effect on a stepped curve.
    if (authored.tangents == StageTangents::Step) {
        std::vector<std::pair<float, float>> points;
        points.reserve(authored.keys.size());
        for (const StageKey& key : authored.keys)
            points.emplace_back(seconds(key.frame), key.value);
        return AnimationCurve::Steps(points);
    }
    AnimationCurve curve;
    for (const StageKey& key : authored.keys)
        curve.keys.push_back({seconds(key.frame), key.value});
    if (authored.tangents == StageTangents::Smooth)
        curve.SmoothTangents();
    // Slopes given on a key replace the smoothed ones, so this must follow SmoothTangents, which
    // would otherwise overwrite them. The keys were copied one for one, so index i means the same
    // key in both lists.
    for (std::size_t i = 0; i < authored.keys.size(); ++i)
        if (authored.keys[i].inSlope) {
            curve.keys[i].inSlope = *authored.keys[i].inSlope;
            curve.keys[i].outSlope = *authored.keys[i].outSlope;
        }
    return curve;
}

// Chooses the function that writes one curve's value to its object, then binds it to the clip.
// Components a curve relies on, such as a pose or a lens, are looked up or added here, before
// playback.
void Builder::Drive(AnimationClip& clip, const StageCurve& authored) {
    const auto found = _objects.find(authored.path);
    if (found == _objects.end())
        return; // Its object was left out, with a warning of its own.
    SceneObject& object = *found->second;
    const auto property = authored.property;
    // Distance from the first property of a group, which relies on the enumerators standing in
    // order: PositionZ less PositionX is 2, the index of z.
    const auto axis = [&](StageProperty first) { return int(property) - int(first); };
    std::function<void(float)> apply;
    switch (property) {
    case StageProperty::PositionX:
    case StageProperty::PositionY:
    case StageProperty::PositionZ:
        // An object with a tall pose keeps it on top of what its tracks write.
        if (auto* pose = object.GetComponent<StagePose>())
            apply = [pose, i = axis(StageProperty::PositionX)](float value) { pose->SetBasePosition(i, value); };
        else
            apply = [&object, i = axis(StageProperty::PositionX)](float value) {
                // Reads the position back and changes one component, so that separate curves add
                // up: at (1, 2, 3), a PositionY value of 5 gives (1, 5, 3).
                Vector3 position = object.LocalPosition();
                Axis(position, i) = value;
                object.SetLocalPosition(position);
            };
        break;
    case StageProperty::ScaleX:
    case StageProperty::ScaleY:
    case StageProperty::ScaleZ:
        if (auto* pose = object.GetComponent<StagePose>())
            apply = [pose, i = axis(StageProperty::ScaleX)](float value) { pose->SetBaseScale(i, value); };
        else
            apply = [&object, i = axis(StageProperty::ScaleX)](float value) {
                Vector3 scale = object.LocalScale();
                Axis(scale, i) = value;
                object.SetLocalScale(scale);
            };
        break;
    // The index runs from 0 for TallX to 4 for TallPitch, so SetTall must number its values in the
    // enumerators' order.
    case StageProperty::TallX:
    case StageProperty::TallY:
    case StageProperty::TallZ:
    case StageProperty::TallScale:
    case StageProperty::TallPitch:
        // Every object with a tall curve has its pose, from Build.
        apply = [pose = object.GetComponent<StagePose>(), i = axis(StageProperty::TallX)](float value) {
            pose->SetTall(i, value);
        };
        break;
    case StageProperty::RotationX:
    case StageProperty::RotationY:
    case StageProperty::RotationZ: {
        auto& euler = _eulers[&object];
        if (!euler)
            euler = std::make_shared<Vector3>(_stage.Find(authored.path)->rotation);
        // The angles start from the authored rotation, so an axis without a curve keeps its value:
        // (10, 20, 30) with only RotationY at 45 becomes (10, 45, 30). The shared pointer is
        // copied into each callback and keeps the angles alive after the builder is gone.
        apply = [&object, euler, i = axis(StageProperty::RotationX)](float value) {
            Axis(*euler, i) = value;
            object.SetLocalEulerAngles(*euler);
        };
        break;
    }
    case StageProperty::Active:
        // Turns a sampled number into a switch: above 0.5 is on, while 0.5 itself is off.
        // SetActive is called only when the state changes.
        apply = [&object](float value) {
            if (object.ActiveSelf() != (value > 0.5f))
                object.SetActive(value > 0.5f);
        };
        break;
    case StageProperty::ColorR:
    case StageProperty::ColorG:
    case StageProperty::ColorB:
    case StageProperty::ColorA:
        apply = [&object, i = axis(StageProperty::ColorR)](float value) {
            const auto set = [&](Color color) {
                Channel(color, i) = value;
                return color;
            };
            if (auto* text = object.GetComponent<TextMesh>())
                text->SetColor(set(text->GetColor()));
            else if (auto* renderer = object.GetComponent<MeshRenderer>(); renderer && renderer->SharedMaterial()) {
                // The renderer takes a material of its own only once the value differs from the
                // current channel. Until then it goes on sharing the authored one with other
                // objects.
                const Color now = renderer->SharedMaterial()->GetColor();
                if (Color copy = now; Channel(copy, i) != value)
                    renderer->OwnMaterial()->SetColor(set(now));
            }
        };
        break;
    case StageProperty::FieldOfView: {
        // The clip frames the picture for a 16:9 screen; the lens keeps that framing on any other.
        auto* own = object.GetComponent<StageLens>();
        if (!own)
            own = &object.AddComponent<StageLens>();
        // Set even when the lens was already there, from Dress or an Upright curve, so the result
        // does not depend on which of the two curves comes first.
        own->animatesFov = true;
        apply = [&object](float value) {
            auto* lens = object.GetComponent<StageLens>();
            if (lens)
                lens->designFov = value;
            if (auto* camera = object.GetComponent<Camera>()) {
                // A camera with no height yet gets an aspect of 0, which avoids dividing by zero.
                const int height = camera->PixelHeight();
                camera->fieldOfView = StageLens::Framed(
                    value, height > 0 ? float(camera->PixelWidth()) / float(height) : 0, lens ? lens->upright : 1);
            }
        };
        break;
    }
    case StageProperty::Upright:
        // The player frames the camera from its lens on every frame.
        if (!object.GetComponent<StageLens>())
            object.AddComponent<StageLens>().animatesFov = false;
        // The limits keep a curve that overshoots usable: 0 becomes 0.05 and 1.2 becomes 1.
        apply = [&object](float value) {
            if (auto* lens = object.GetComponent<StageLens>())
                lens->upright = std::clamp(value, 0.05f, 1.0f);
        };
        break;
    case StageProperty::ClearR:
    case StageProperty::ClearG:
    case StageProperty::ClearB:
        // Writes red, green or blue and leaves alpha alone. The clear mode is not changed here; it
        // stays as Dress chose it.
        apply = [&object, i = axis(StageProperty::ClearR)](float value) {
            if (auto* camera = object.GetComponent<Camera>())
                Channel(camera->backgroundColor, i) = value;
        };
        break;
    case StageProperty::Exposure:
        apply = [&object](float value) {
            if (auto* body = object.GetComponent<PlanetFake>())
                body->SetExposure(value);
        };
        break;
    }
    clip.SetCurve(CurveOf(authored), Bind(object, std::move(apply)));
}

// Runs the passes in order and returns the stage's root object. Parents must be listed before
// their children, because a parent is looked up among the objects made so far.
SceneObject* Builder::Build(SceneObject& player) {
    _player = &player;
    for (const StageObject& entry : _stage.objects) {
        SceneObject* parent = &player;
        if (const std::string parentPath = entry.ParentPath(); !parentPath.empty()) {
            const auto found = _objects.find(parentPath);
            if (found == _objects.end()) {
                Warn(fmt::format("object \"{}\"", entry.path), "its parent is missing");
                // The skipped entry never enters the map, so its children are skipped in turn,
                // each with its own warning.
                continue;
            }
            parent = found->second;
        }
        SceneObject& object = parent->AddChild(entry.Name());
        _objects[entry.path] = &object;
        Dress(object, entry);
    }
    for (const StageObject& entry : _stage.objects)
        if (entry.body)
            if (const auto found = _objects.find(entry.path); found != _objects.end())
                AddBody(*found->second, entry);
    // A tall pose for every object that has one or whose clip changes it, before the curves bind to it.
    for (const StageObject& entry : _stage.objects) {
        // The comparison covers the enumerators from TallX to TallPitch, the same five that Drive
        // sends to the pose. Drive uses that pose without a test, so each animated object must get
        // one here.
        const bool animated = std::ranges::any_of(_stage.curves, [&](const StageCurve& curve) {
            return curve.path == entry.path && curve.property >= StageProperty::TallX &&
                   curve.property <= StageProperty::TallPitch;
        });
        if (!entry.tall && !animated)
            continue;
        if (const auto found = _objects.find(entry.path); found != _objects.end()) {
            auto& pose = found->second->AddComponent<StagePose>();
            if (entry.tall) {
                pose.offset = entry.tall->offset;
                pose.scale = entry.tall->scale;
                pose.rotation = entry.tall->rotation;
            }
        }
    }
    // Switched off only now, so that every object was dressed while active.
    for (const StageObject& entry : _stage.objects)
        if (!entry.active)
            if (const auto found = _objects.find(entry.path); found != _objects.end())
                found->second->SetActive(false);

    AnimationClip clip;
    clip.SetFrameRate(_stage.frameRate);
    for (const StageCurve& curve : _stage.curves)
        Drive(clip, curve);
    // Makes the clip last as long as the stage, even where its last key comes earlier.
    clip.ExtendTo(_stage.Seconds());
    auto* animation = player.GetComponent<Animation>();
    if (!animation)
        animation = &player.AddComponent<Animation>();
    animation->AddClip(_stage.clipName, std::move(clip)).wrapMode = WrapMode::ClampForever;
    // The first entry is the root. It is always in the map when it has no parent path; at throws
    // if it was left out.
    return _objects.at(_stage.objects.front().path);
}

} // namespace

SceneObject* BuildStage(const StageFile& stage, SceneObject& player, std::string_view file) {
    // Build reads the first entry at its end, so a stage without objects has to stop here.
    if (stage.objects.empty()) {
        Log::Warning("{}: objects: there is no stage root", file);
        return nullptr;
    }
    return Builder(stage, file).Build(player);
}

SceneObject* LoadStage(std::string_view resource, SceneObject& player) {
    const auto text = Resources::LoadText(resource);
    if (!text) {
        Log::Warning("{}: there is no such stage", resource);
        return nullptr;
    }
    // The warnings are logged whether or not a stage came out of the reading. The reading owns the
    // stage and outlives the build, which only refers to it.
    StageReading reading = ReadStage(*text, resource);
    for (const std::string& warning : reading.warnings)
        Log::Warning("{}", warning);
    return reading.stage ? BuildStage(*reading.stage, player, resource) : nullptr;
}

} // namespace Orvane::Skyloom::Movies
