/// Immediate drawing helpers of the camera effects: quads in pixels and the matrix that draws an object through a
/// camera. Main thread only.
#pragma once

#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"

namespace Orvane::GLExt {

/// Projection x view x the object's local-to-world matrix.
Engine::Matrix4x4 MVP(const Engine::Camera& camera, const Engine::SceneObject& object);
/// `dstRect` is in pixels of the current target from its bottom left; the texture is shown whole, or its part
/// `srcRect`.
void DrawQuad(Engine::Rect dstRect, const Engine::Material& material, const Engine::TexturePtr& texture = nullptr);
void DrawQuad(Engine::Rect srcRect, Engine::Rect dstRect, const Engine::Material& material,
              const Engine::TexturePtr& texture = nullptr);
/// Four vertices over `dstRect` at z 0.1, with texture coordinates from (0, 0) to (1, 1).
Engine::MeshPtr CreateQuadMesh(Engine::Rect dstRect);
Engine::MeshPtr CreateIdentityQuadMesh();

} // namespace Orvane::GLExt
