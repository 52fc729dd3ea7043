/// A linked GLSL program. It remembers the value of each uniform, and sends only those that changed.
#pragma once

#include "engine/graphics/gl/object.h"
#include "engine/graphics/property.h"

namespace Engine::Gl {

struct DrawCall;
struct DrawShape;
struct ProgramSource;

class Program {
public:
    /// A program that does not compile is logged under `label`, and is not usable.
    Program(const std::string& label, const std::string& vertexSource, const std::string& fragmentSource);
    ~Program();

    bool IsUsable() const { return bool(_program); }
    /// Makes the program current, with the uniforms and textures of the draw, which is of that pass.
    void Use(const DrawCall& call, int pass);
    /// Fills in the program, and the textures that a draw with `call` samples.
    void Describe(const DrawCall& call, DrawShape& shape) const;

private:
    struct Uniform;

    void FindUniforms();

    Object _program;
    std::vector<Uniform> _uniforms;
    int _number;
    std::shared_ptr<const ProgramSource> _source;
};

} // namespace Engine::Gl
