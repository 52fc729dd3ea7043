/*
 * Works out the numbers and textures that the uniforms of one draw take. FindBuiltIn looks a name
 * up in a table of small functions, which compute from the DrawCall, the current stage, the clock
 * or the ambient light. Values with other names come from VectorOf and TextureOf, which search the
 * property sets in order. Matrices and points are combined in doubles and narrowed to floats at
 * the end, so that differences between large world coordinates keep their precision.
 */
#include "engine/graphics/gl/draw_call.h"

#include "engine/graphics/internal/stage.h"
#include "engine/graphics/light.h"
#include "engine/graphics/material.h"
#include "engine/graphics/render_settings.h"
#include "engine/scene/time.h"

#include <glm/glm.hpp>

namespace Engine::Gl {
namespace {

UniformValue FromPoint(const glm::dvec3& point) {
    return ToUniform(Vector4::From(Narrow(point)));
}

UniformValue FromColor(Color color) {
    return ToUniform({color.r, color.g, color.b, color.a});
}

// A zero vector comes back as it is instead of being divided by zero, which happens when an object
// sits exactly at its point light.
glm::dvec3 Normalized(const glm::dvec3& vector) {
    const double length = glm::length(vector);
    return length > 0 ? vector / length : vector;
}

/// An object that is flattened to nothing counts as unturned and unscaled.
glm::dmat3 InverseAxes(const DrawCall& call) {
    // Keeps the upper three columns and rows, so the translation drops out. A scale of (2, 1, 1)
    // has determinant 2 and is inverted; a scale of (1, 0, 1) has determinant 0 and gives the
    // identity.
    const glm::dmat3 axes(call.model);
    return glm::determinant(axes) != 0 ? glm::inverse(axes) : glm::dmat3(1);
}

glm::dvec3 Origin(const DrawCall& call) {
    return call.model[3];
}

// Points towards the light. For a point light it is measured from the object's origin, so the
// whole object shares one direction. Without a light it is straight up, and uLightColor is black.
glm::dvec3 LightDirection(const DrawCall& call) {
    if (!call.light)
        return {0, 1, 0};
    const SceneObject& light = call.light->Object();
    return call.light->type == Light::Type::Point ? Normalized(Widen(light.Position()) - Origin(call))
                                                  : -Widen(light.Forward());
}

UniformValue WorldToObject(const DrawCall& call) {
    const glm::dmat3 axes = InverseAxes(call);
    glm::dmat4 inverse(axes);
    // The inverse of "turn and scale by A, then move by t" moves by -A⁻¹t. With scale 2 at (10, 0,
    // 0) the last column starts with -5, so world x 12 becomes 12 * 0.5 - 5 = 1.
    inverse[3] = glm::dvec4(axes * -Origin(call), 1);
    return Narrow(inverse);
}

/// Scaled to about unit length, so that the shader can square it whatever the size of the object.
UniformValue NormalToWorld(const DrawCall& call) {
    // The inverse transpose keeps normals perpendicular to surfaces that are scaled unevenly. Only
    // the first column ends up with length 1: a uniform scale of 4 gives columns of length 0.25,
    // which are multiplied by 4.
    const glm::dmat3 matrix = glm::transpose(InverseAxes(call));
    const double scale = 1 / glm::length(matrix[0]);
    UniformValue value;
    // Packs nine numbers without gaps, column by column, as a mat3 upload reads them: number 5 is
    // column 1, row 2.
    for (int i = 0; i < 9; ++i)
        value.m[i] = float(matrix[i / 3][i % 3] * scale);
    return value;
}

using Call = const DrawCall&;

// An orthographic view is an interface's, which stands in no air: the scene's fog is only in views in perspective.
Vector4 FogParameters(const RenderSettings& settings, const View& view) {
    // This element carries the view depth into w, which a perspective divide needs; it is 0 when
    // the projection has no such divide.
    const bool orthographic = view.projection[2][3] == 0;
    if (!settings.fog || orthographic)
        return {};
    const float mode = settings.fogMode == FogMode::Linear ? 1 : settings.fogMode == FogMode::Exponential ? 2 : 3;
    return {mode, settings.fogDensity, settings.fogStartDistance, settings.fogEndDistance};
}

// The names must match the shaders' uniforms exactly. The functions capture nothing, as they have
// to convert to plain BuiltIn pointers, so what they need must come from the call or from global
// state.
constexpr std::pair<std::string_view, BuiltIn> BUILT_INS[] = {
    {"uModelViewProjection", [](Call call) { return Narrow(call.view.viewProjection * call.model); }},
    {"uModelView", [](Call call) { return Narrow(call.view.worldToCamera * call.model); }},
    {"uProjection", [](Call call) { return Narrow(call.view.projection); }},
    {"uView", [](Call call) { return Narrow(call.view.worldToCamera); }},
    {"uModel", [](Call call) { return Narrow(call.model); }},
    {"uWorldToObject", WorldToObject},
    {"uNormalToWorld", NormalToWorld},
    {"uCameraPosition", [](Call call) { return FromPoint(call.view.position); }},
    {"uObjectCamera", [](Call call) { return FromPoint(InverseAxes(call) * (call.view.position - Origin(call))); }},
    {"uLightDirection", [](Call call) { return FromPoint(LightDirection(call)); }},
    {"uObjectLight", [](Call call) { return FromPoint(Normalized(InverseAxes(call) * LightDirection(call))); }},
    {"uLightColor",
     [](Call call) { return FromColor(call.light ? call.light->color * call.light->intensity : Color::Black()); }},
    {"uAmbient", [](Call) { return FromColor(Light::Ambient()); }},
    {"uViewport",
     [](Call call) {
         const Rect& area = call.viewport;
         return ToUniform({area.x, area.y, area.width, area.height});
     }},
    {"uTargetSize", [](Call call) { return FromPoint(Widen(Vector3::From(call.targetSize))); }},
    {"uTime", [](Call) { return FromPoint(glm::dvec3(Time::Now())); }},
    {"uFogColor", [](Call) { return FromColor(Stage::Current().renderSettings.fogColor); }},
    {"uFogParams", [](Call call) { return ToUniform(FogParameters(Stage::Current().renderSettings, call.view)); }},
    {"uLightmapScaleOffset", [](Call call) { return ToUniform(call.lightmapScaleOffset); }},
};

constexpr PropertyId LIGHTMAP = "uLightmap";

} // namespace

// The first set that has the property wins, whatever its value; a property that no set has gives
// an empty vector.
Vector4 DrawCall::VectorOf(PropertyId id) const {
    const PropertySet& globals = Stage::Current().globals;
    for (const PropertySet* values : {&material.Values(), &shader.Defaults(), &globals})
        if (const auto* value = values->Find(id))
            return value->vector;
    return {};
}

// The draw's own main texture and light map come before the property sets. An entry without a
// texture is passed over here, so a material that leaves one empty still gets the shader's
// default. White ends the search, so there is a texture to return in every case.
const Texture& DrawCall::TextureOf(PropertyId id) const {
    if (mainTexture && id == Material::MAIN_TEXTURE)
        return *mainTexture;
    if (id == LIGHTMAP)
        return lightmap ? *lightmap : *Texture::White();
    const PropertySet& globals = Stage::Current().globals;
    for (const PropertySet* values : {&material.Values(), &shader.Defaults(), &globals})
        if (const auto* value = values->Find(id); value && value->texture)
            return *value->texture;
    return *Texture::White();
}

// Program asks once for each uniform when it is built and keeps the pointer, so this linear search
// is not repeated at each draw.
BuiltIn FindBuiltIn(std::string_view name) {
    for (const auto& [builtInName, compute] : BUILT_INS)
        if (builtInName == name)
            return compute;
    return nullptr;
}

UniformValue ToUniform(Vector4 vector) {
    return {{vector.x, vector.y, vector.z, vector.w}};
}

} // namespace Engine::Gl
