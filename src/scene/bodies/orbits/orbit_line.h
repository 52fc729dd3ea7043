/// Colours a body's orbit line: it fades when seen edge-on, and gives way when the camera comes close to a body.
#pragma once

#include "render/lines/gl_line.h"

namespace Orvane::Skyloom {

class Planet;

class OrbitLine {
public:
    explicit OrbitLine(GLLine& line) : _line(&line) {}

    /// `fullness` falls from 1 to 0 as the orbit freezes.
    void Update(Planet& body, float visibility, float fullness);

private:
    Engine::Handle<GLLine> _line;
    float _fade = 1;
};

} // namespace Orvane::Skyloom
