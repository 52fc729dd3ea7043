/// An opened ".engine3d" file. Its assets are made when they are first asked for, and are shared from then on. Main
/// thread only.
#pragma once

#include "loading/bundles/asset.h"
#include "loading/bundles/bundle_contents.h"

namespace Orvane {

class AssetBundle;
using AssetBundlePtr = std::shared_ptr<AssetBundle>;

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    using CompleteDelegate = std::function<void(AssetBundlePtr)>;

    /// Reads a path or a "file://" address on a worker, and calls back in a later frame. A failure is logged and
    /// gives null. Every call opens a bundle of its own; AssetBundleLoader shares them. Any thread.
    static void Open(const std::string& path, CompleteDelegate complete);

    explicit AssetBundle(BundleContents contents) : _contents(std::move(contents)) {}

    /// Nothing when the bundle has no asset of that name and kind. A template keeps its bundle open.
    Asset LoadAsset(const std::string& name, AssetKind kind);
    /// What a spacecraft scene sets up around its objects; none for other bundles.
    const std::optional<SceneBlock>& Scene() const { return _contents.scene; }
    /// The bundle's light maps in slot order, for Engine::Lightmaps::Set.
    std::vector<Engine::TexturePtr> Lightmaps();

private:
    Engine::MeshPtr GetMesh(const std::string& name);
    /// Sorted by the reader, or here for a mesh it did not know a collider would ask for.
    Engine::CollisionMeshPtr GetCollisionMesh(const std::string& name);
    Engine::TexturePtr GetTexture(const std::string& name);
    Engine::MaterialPtr GetMaterial(const std::string& name);
    ObjectTemplatePtr GetTemplate(const std::string& name);
    /// Links between objects are made once the whole object stands, by `links`.
    using Links = std::vector<std::function<void(Engine::SceneObject& root)>>;
    void Build(Engine::SceneObject& object, const BundleContents::Object& description, Links& links);
    void Attach(Engine::SceneObject& object, const BundleContents::Component& description, Links& links);

    /// Meshes, pictures, materials and sorted triangles leave it as they are made.
    BundleContents _contents;
    BundleContents::ByName<Engine::MeshPtr> _meshes;
    BundleContents::ByName<Engine::CollisionMeshPtr> _collisionMeshes;
    BundleContents::ByName<Engine::TexturePtr> _textures;
    BundleContents::ByName<Engine::MaterialPtr> _materials;
};

/// Opens whole bundles, neither shared nor counted.
namespace LoadManager {

/// A plain path that does not exist is answered before this returns.
void LoadAsset(const std::string& path, AssetBundle::CompleteDelegate complete);

} // namespace LoadManager
} // namespace Orvane
