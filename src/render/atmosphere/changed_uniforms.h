/// Writes shader values into a material only when they have changed beyond a small tolerance, so that a still view
/// writes nothing. Each name keeps the last value written.
#pragma once

#include "engine/graphics/material.h"

#include <vector>

namespace Orvane {

class ChangedUniforms {
public:
    /// Unless within a millionth of the value.
    void SetFloat(Engine::Material& material, Engine::PropertyId name, float value);
    /// Unless the squared change is within 1e-8 of the squared length.
    void SetVector(Engine::Material& material, Engine::PropertyId name, Engine::Vector4 value);
    /// Unless the squared change of the four channels is below 1e-10.
    void SetColor(Engine::Material& material, Engine::PropertyId name, Engine::Color value);

    /// How many values have been written.
    int Writes() const { return _writes; }

private:
    /// Null when nothing was written under that name.
    Engine::Vector4* Last(Engine::PropertyId name);
    void Write(Engine::Material& material, Engine::PropertyId name, Engine::Vector4 value);

    /// A handful of names, so a list does.
    std::vector<std::pair<Engine::PropertyId, Engine::Vector4>> _last;
    int _writes = 0;
};

} // namespace Orvane
