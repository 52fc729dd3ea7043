/*
 * Compares a value with the one last written under its name. A skipped value leaves the record
 * alone, so a slow drift adds up until it is written. The record goes by name and not by material,
 * so an object should serve one material: a second would miss values equal to the first's.
 */
#include "render/atmosphere/changed_uniforms.h"

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace Orvane {
namespace {

/// The smallest positive float, so that a zero value still has a tolerance.
constexpr float TINY = 1.4e-45f;

} // namespace

Vector4* ChangedUniforms::Last(PropertyId name) {
    const auto found = std::ranges::find(_last, name, &std::pair<PropertyId, Vector4>::first);
    return found == _last.end() ? nullptr : &found->second;
}

void ChangedUniforms::Write(Material& material, PropertyId name, Vector4 value) {
    material.SetVector(name, value);
    ++_writes;
    if (Vector4* last = Last(name))
        *last = value;
    else
        _last.emplace_back(name, value);
}

void ChangedUniforms::SetFloat(Material& material, PropertyId name, float value) {
    const Vector4* last = Last(name);
    if (!last || std::abs(value - last->x) >= (std::abs(value) + TINY) * 1e-6f)
        Write(material, name, {value, 0, 0, 0});
}

// The tolerance grows with the value: at length 100 the limit is a change of 0.01, so 0.005 is
// skipped.
void ChangedUniforms::SetVector(Material& material, PropertyId name, Vector4 value) {
    const Vector4* last = Last(name);
    const Vector4 change = last ? value - *last : Vector4{};
    if (!last || Vector4::Dot(change, change) >= (Vector4::Dot(value, value) + TINY) * 1e-8f)
        Write(material, name, value);
}

// A fixed tolerance, however dark the colour: the limit is 0.00001 in one channel, so a step of
// 1/255 is written.
void ChangedUniforms::SetColor(Material& material, PropertyId name, Color value) {
    const Vector4 vector{value.r, value.g, value.b, value.a};
    const Vector4* last = Last(name);
    const Vector4 change = last ? vector - *last : Vector4{};
    if (!last || Vector4::Dot(change, change) >= 1e-10f)
        Write(material, name, vector);
}

} // namespace Orvane
