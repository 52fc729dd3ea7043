/*
 * Turns the contents of a bundle file into engine assets and scene objects, each asset at the
 * first request for its name. `Open` reads the file in the background and delivers the bundle, or
 * null. The getters take a description out of `_contents` and keep what they made of it in a map,
 * so that later requests share it. Object descriptions stay in place, because a template builds
 * from them at every instantiation: `Build` walks the tree, `Attach` adds the components, and
 * references between objects are collected as links that run once the tree is complete.
 */
#include "loading/bundles/asset_bundle.h"

#include "core/lifecycle/dispatcher.h"
#include "core/utils/file_utils.h"
#include "engine/base/log.h"
#include "engine/effects/collider.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/mesh_collider.h"
#include "engine/scene/scene.h"
#include "loading/queues/run_in_background.h"
#include "loading/scene_components/cam_control.h"
#include "loading/scene_components/craft_shadow.h"
#include "loading/scene_components/drive_path.h"
#include "loading/scene_components/earth_shadow.h"
#include "loading/scene_components/generate_cubemap.h"
#include "loading/scene_components/i_touch.h"
#include "loading/scene_components/rotate_object.h"
#include "loading/scene_components/shader_bug_fix.h"
#include "loading/scene_components/static_wheel_tracks.h"
#include "loading/scene_components/wheel.h"
#include "loading/tiles/obj6.h"

using namespace Engine;

namespace Orvane {
namespace {

// An empty path stands for the root itself, so a component can refer to the object at the top of
// its own template.
SceneObject* Find(SceneObject& root, const std::string& path) {
    return path.empty() ? &root : root.Find(path);
}

// The parameters are values because the coroutine goes on after `Open` has returned. `contents` is
// filled by the background work and looked at only after the await.
Routine Read(std::string url, AssetBundle::CompleteDelegate complete) {
    std::optional<BundleContents> contents;
    const auto read = [&](const std::stop_token&) {
        try {
            contents = BundleContents::Read(Utils::RemoveFileScheme(url));
        } catch (const std::exception& error) {
            // The exception stops here and leaves `contents` empty, so `complete` is still called,
            // with null.
            Log::Error("BundleLoader.LoadBundleCoroutine: {} ERROR: {}", url, error.what());
        }
    };
    co_await RunInBackground(read);
    // The bundle must be owned by a shared_ptr, since `GetTemplate` calls `shared_from_this`.
    complete(contents ? std::make_shared<AssetBundle>(std::move(*contents)) : nullptr);
}

} // namespace

void AssetBundle::Open(const std::string& path, CompleteDelegate complete) {
    Dispatcher::Add(Read(Utils::AddAssetBundlePrefix(path), std::move(complete)));
}

Asset AssetBundle::LoadAsset(const std::string& name, AssetKind kind) {
    // A name the bundle lacks gives the same empty asset as `None`, because `ToAsset` turns a null
    // pointer into the first alternative.
    switch (kind) {
    case AssetKind::Mesh: return ToAsset(GetMesh(name));
    case AssetKind::Texture: return ToAsset(GetTexture(name));
    case AssetKind::Material: return ToAsset(GetMaterial(name));
    case AssetKind::GameObject: return ToAsset(GetTemplate(name));
    case AssetKind::None: break;
    }
    return {};
}

// The first call for a name moves the data out of the contents and makes the mesh; the next finds
// nothing to extract and answers from `_meshes`. An unknown name leaves a null entry and answers
// null.
MeshPtr AssetBundle::GetMesh(const std::string& name) {
    MeshPtr& mesh = _meshes[name];
    if (const auto data = _contents.meshes.extract(name))
        mesh = Mesh::Create(std::move(data.mapped()));
    return mesh;
}

CollisionMeshPtr AssetBundle::GetCollisionMesh(const std::string& name) {
    CollisionMeshPtr& shape = _collisionMeshes[name];
    if (shape)
        return shape;
    // A collision shape stored in the bundle is preferred, which saves building one from the drawn
    // mesh.
    if (const auto sorted = _contents.collisionMeshes.extract(name)) {
        shape = sorted.mapped();
    } else {
        // The data is asked of the mesh and not of the contents, because `GetMesh` may have moved
        // it out already. An unknown name yields a shape of empty data, so the answer is not null
        // and is kept like any other.
        const MeshPtr mesh = GetMesh(name);
        shape = std::make_shared<const CollisionMesh>(mesh ? mesh->Data() : MeshData{});
    }
    return shape;
}

// Works as `GetMesh` does: the picture is moved into the texture once, and materials and lightmaps
// that name it share the result.
TexturePtr AssetBundle::GetTexture(const std::string& name) {
    TexturePtr& texture = _textures[name];
    if (const auto picture = _contents.textures.extract(name))
        texture = Texture::Create(std::move(picture.mapped().data), picture.mapped().options);
    return texture;
}

// Made once per name, so every renderer that names it holds the same material, and a change to it
// shows on all of them. Its textures are fetched by name and made on the way if nobody has asked
// for them yet.
MaterialPtr AssetBundle::GetMaterial(const std::string& name) {
    MaterialPtr& material = _materials[name];
    if (const auto description = _contents.materials.extract(name)) {
        material = Material::Create(description.mapped().shader);
        material->SetName(name);
        for (const auto& [property, texture] : description.mapped().textures)
            material->SetTexture(property, GetTexture(texture));
        for (const auto& [property, value] : description.mapped().values)
            material->SetVector(property, value);
    }
    return material;
}

ObjectTemplatePtr AssetBundle::GetTemplate(const std::string& name) {
    const auto found = _contents.objects.find(name);
    if (found == _contents.objects.end())
        return nullptr;
    // `root` refers into `_contents.objects`, from which nothing is extracted, and the captured
    // bundle keeps that map alive. A template can therefore be used after its caller has let go of
    // the bundle.
    const auto instantiate = [bundle = shared_from_this(), &root = found->second](SceneObject* parent) -> SceneObject& {
        return Scene::Build(root.name, parent, [&](SceneObject& object) {
            // Each instantiation has its own links, and they run only after the whole tree is
            // built, since a path may lead to an object that comes later in the description.
            Links links;
            bundle->Build(object, root, links);
            for (const auto& link : links)
                link(object);
        });
    };
    return std::make_shared<ObjectTemplate>(ObjectTemplate{instantiate});
}

// Keeps the order and the number of the names. A missing texture leaves a null in its place: if
// the second of three is missing, the third is still at index 2.
std::vector<TexturePtr> AssetBundle::Lightmaps() {
    std::vector<TexturePtr> maps;
    maps.reserve(_contents.lightmaps.size());
    for (const std::string& name : _contents.lightmaps)
        maps.push_back(GetTexture(name));
    return maps;
}

// Goes depth first: an object gets its own state and components before its children exist. A
// component that needs another object must therefore add a link and not search here.
void AssetBundle::Build(SceneObject& object, const BundleContents::Object& description, Links& links) {
    object.SetActive(description.active);
    object.SetLocalPosition(description.position);
    object.SetLocalEulerAngles(description.eulerAngles);
    object.SetLocalScale(description.scale);
    for (const BundleContents::Component& component : description.components)
        Attach(object, component, links);
    for (const BundleContents::Object& child : description.children)
        Build(object.AddChild(child.name), child, links);
}

// The reader has checked every path, so Find answers; a missing object is only possible in a hand-made contents.
void AssetBundle::Attach(SceneObject& object, const BundleContents::Component& description, Links& links) {
    if (const auto* drawn = std::get_if<BundleContents::MeshRenderer>(&description)) {
        auto& renderer = object.AddComponent<MeshRenderer>(GetMesh(drawn->mesh));
        // The position in the list is the material slot, so the third name goes to slot 2.
        for (int i = 0; i < std::ssize(drawn->materials); ++i)
            renderer.SetSharedMaterial(GetMaterial(drawn->materials[i]), i);
        renderer.SetLightmap(drawn->lightmap, drawn->lightmapScaleOffset);
        std::vector<MeshRenderer::FarMesh> far;
        // Each pair holds the distance setting `beyond` and a mesh name; the meshes come from the
        // same cache as the main one.
        for (const auto& [beyond, mesh] : drawn->far)
            far.push_back({beyond, GetMesh(mesh)});
        renderer.SetFarMeshes(std::move(far));
    } else if (const auto* solid = std::get_if<BundleContents::MeshCollider>(&description)) {
        object.AddComponent<MeshCollider>(GetCollisionMesh(solid->mesh));
    } else if (const auto* cube = std::get_if<BundleContents::GenerateCubemap>(&description)) {
        auto& generator = object.AddComponent<ZKL_GenerateCubemap>();
        generator.cubemapSize = cube->cubemapSize;
        generator.cullingMask = cube->cullingMask;
        if (cube->mirrorPoint)
            links.push_back([&generator, path = *cube->mirrorPoint](SceneObject& root) {
                generator.transformMirrorPoint = Find(root, path);
            });
    } else if (const auto* spin = std::get_if<BundleContents::RotateObject>(&description)) {
        auto& rotation = object.AddComponent<ZKL_RotateObject>();
        rotation.speed = spin->speed;
        rotation.axis = spin->axis;
    } else if (const auto* wheel = std::get_if<BundleContents::Wheel>(&description)) {
        auto& turning = object.AddComponent<ZKL_Wheel>();
        turning.rotateAround = wheel->rotateAround;
        // The body may be built after its wheel, so only the path is kept for now. The reference
        // to the component holds because the links run before this instantiation ends.
        links.push_back([&turning, path = wheel->body](SceneObject& root) { turning.body = Find(root, path); });
    } else if (const auto* tracks = std::get_if<BundleContents::StaticWheelTracks>(&description)) {
        auto& marks = object.AddComponent<ZKL_StaticWheelTracks>();
        marks.maxMarks = tracks->maxMarks;
        marks.width = tracks->width;
        marks.material = tracks->material ? GetMaterial(*tracks->material) : nullptr;
        links.push_back([&marks, wheel = tracks->wheel, ground = tracks->collider](SceneObject& root) {
            marks.wheelTransform = Find(root, wheel);
            SceneObject* holder = Find(root, ground);
            // The collider is sought on the object found, which works only because all components
            // have been attached by the time links run.
            marks.targetCollider = holder ? holder->GetComponent<MeshCollider>() : nullptr;
        });
    } else if (std::holds_alternative<BundleContents::ShaderBugFix>(description)) {
        object.AddComponent<ZKL_ShaderBugFix>();
    } else if (std::holds_alternative<BundleContents::ITouch>(description)) {
        object.AddComponent<iTouch>();
    } else if (const auto* orbiting = std::get_if<BundleContents::CamControl>(&description)) {
        auto& control = object.AddComponent<CamControl>();
        control.horizontalSpeed = orbiting->horizontalSpeed;
        control.verticalSpeed = orbiting->verticalSpeed;
        control.Play = orbiting->play;
        control.PlayReverse = orbiting->playReverse;
        // The surface gets its `Obj6` here and not from its own description, so this has to wait
        // until that object exists. Without an interior path, `interior` keeps its default.
        links.push_back([&control, surface = orbiting->surface, interior = orbiting->interior](SceneObject& root) {
            if (SceneObject* holder = Find(root, surface))
                control.hdsurf = &holder->AddComponent<Obj6>();
            if (interior)
                control.interior = Find(root, *interior);
        });
    } else if (const auto* drive = std::get_if<BundleContents::DrivePath>(&description)) {
        auto& path = object.AddComponent<DrivePath>();
        path.points = drive->points;
        path.speed = drive->speed;
        path.start = drive->start;
        path.sway = drive->sway;
    } else if (const auto* cast = std::get_if<BundleContents::CraftShadow>(&description)) {
        auto& shadow = object.AddComponent<CraftShadow>();
        shadow.caster = GetMesh(cast->casterMesh);
        shadow.ground = GetMesh(cast->groundMesh);
        shadow.SetSharedMaterial(GetMaterial(cast->material));
        shadow.base = cast->base;
        shadow.blur = cast->blur;
        shadow.spread = cast->spread;
        shadow.side = cast->side;
        // The description is copied for its paths. Meshes and material need no link, as they come
        // by name from the bundle and not from the tree.
        links.push_back([&shadow, paths = *cast](SceneObject& root) {
            shadow.craft = Find(root, paths.craft);
            shadow.groundObject = Find(root, paths.ground);
            SceneObject* sun = Find(root, paths.sun);
            // A sun outside the template is looked up in the scene by the same path; one inside
            // the template takes precedence.
            shadow.sun = sun ? sun : Scene::Find(paths.sun);
        });
    } else if (const auto* night = std::get_if<BundleContents::EarthShadow>(&description)) {
        auto& shadow = object.AddComponent<EarthShadow>();
        shadow.height = night->height;
        // Names without a material are left out, so `earthLit` holds no null. `air` and `ground`
        // can be null, when they are not given or not found.
        for (const std::string& name : night->earthLit)
            if (MaterialPtr material = GetMaterial(name))
                shadow.earthLit.push_back(std::move(material));
        shadow.air = night->air ? GetMaterial(*night->air) : nullptr;
        shadow.ground = night->ground ? GetMaterial(*night->ground) : nullptr;
        shadow.nightGlow = night->nightGlow;
    } else if (const auto* sphere = std::get_if<BundleContents::SphereCollider>(&description)) {
        object.AddComponent<SphereCollider>(sphere->radius).center = sphere->center;
    } else if (const auto* box = std::get_if<BundleContents::BoxCollider>(&description)) {
        object.AddComponent<BoxCollider>(box->size).center = box->center;
    } else if (const auto* lamp = std::get_if<BundleContents::Light>(&description)) {
        auto& light = object.AddComponent<Light>(lamp->point ? Light::Type::Point : Light::Type::Directional);
        light.color = lamp->color;
        light.intensity = lamp->intensity;
    }
}

// Only a definite no keeps the bundle from being opened. If the check has no answer,
// `value_or(true)` goes on, and a file that cannot be read then ends in a null bundle.
void LoadManager::LoadAsset(const std::string& path, AssetBundle::CompleteDelegate complete) {
    if (Utils::IsFileExists(path, [&] { complete(nullptr); }).value_or(true))
        AssetBundle::Open(path, std::move(complete));
}

} // namespace Orvane
