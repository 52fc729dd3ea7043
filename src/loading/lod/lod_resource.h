/// Handles to assets that were loaded at a level of detail (LOD). Copies of a handle share one reference, which the
/// last of them gives back. That may happen on any thread: the release itself is posted to the main one.
#pragma once

#include "loading/bundles/asset.h"

#include <optional>
#include <string>

namespace Orvane {

/// Absent for an asset that has only one form.
using OptionalLod = std::optional<int>;

/// For an asset of any kind.
class AnyLodResource {
public:
    AnyLodResource() = default;
    AnyLodResource(Asset asset, std::string name, OptionalLod lod, std::function<void()> release);

    explicit operator bool() const { return _reference != nullptr; }
    /// These three need a handle that is not empty.
    const Asset& Value() const { return _reference->asset; }
    const std::string& Name() const { return _reference->name; }
    OptionalLod Lod() const { return _reference->lod; }

    /// Empties this handle.
    void Dispose() { _reference.reset(); }
    bool operator==(const AnyLodResource&) const = default;

private:
    struct Reference {
        Asset asset;
        std::string name;
        OptionalLod lod;
    };

    std::shared_ptr<const Reference> _reference;
};

template <class T>
class LodResource : public AnyLodResource {
public:
    LodResource() = default;
    /// Empty for an asset of another kind.
    explicit LodResource(const AnyLodResource& any)
        : AnyLodResource(any && AssetAs<T>(any.Value()) ? any : AnyLodResource()) {}

    /// Null for an empty handle.
    std::shared_ptr<T> Asset() const { return *this ? AssetAs<T>(Value()) : nullptr; }
};

using LodMesh = LodResource<Engine::Mesh>;
using LodTexture = LodResource<Engine::Texture>;
using LodMaterial = LodResource<Engine::Material>;
using LodGameObject = LodResource<ObjectTemplate>;

/// Both or neither.
struct LodMeshAndMaterial {
    LodMesh mesh;
    LodMaterial material;

    explicit operator bool() const { return mesh && material; }
};

} // namespace Orvane
