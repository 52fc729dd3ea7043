/// A named list of passes with the properties that they read; docs/graphics.md describes the files. A pass is
/// compiled when it is first drawn with a combination of keywords.
#pragma once

#include "engine/base/color.h"
#include "engine/graphics/property.h"

namespace Engine {

struct ShaderSource;
namespace Gl {
class Program;
}

/// A camera draws lower queues first, and within a queue from far to near.
namespace RenderQueue {
inline constexpr int BACKGROUND = 1000;
inline constexpr int GEOMETRY = 2000;
inline constexpr int TRANSPARENT = 3000;
inline constexpr int OVERLAY = 4000;
} // namespace RenderQueue

class Shader {
public:
    Shader(std::string name, ShaderSource source);
    ~Shader();

    /// The packaged "Shaders/<name>.shader", cached. Null when there is none; a malformed file is logged too.
    static ShaderPtr Find(std::string_view name);

    /// Read by every shader whose material has no value of that name, and that does not declare it as a property.
    static void SetGlobalFloat(PropertyId id, float value);
    static void SetGlobalVector(PropertyId id, Vector4 value);
    static void SetGlobalTexture(PropertyId id, TexturePtr texture);
    static TexturePtr GetGlobalTexture(PropertyId id);
    static void SetGlobalKeyword(PropertyId keyword, bool enabled);
    static bool IsGlobalKeywordEnabled(PropertyId keyword);

    const std::string& Name() const { return _name; }
    int Queue() const;
    int PassCount() const;
    /// Empty for a tag that the shader does not have.
    std::string_view Tag(std::string_view name) const;
    bool HasProperty(PropertyId id) const { return _defaults.Find(id) != nullptr; }
    /// A texture property's default holds its colour too.
    const PropertySet& Defaults() const { return _defaults; }

    /// For the device: a pass under the global keywords and those of the material.
    Gl::Program& ProgramFor(int pass, const Material* material) const;
    const ShaderSource& Source() const { return *_source; }

private:
    std::string _name;
    std::unique_ptr<const ShaderSource> _source;
    PropertySet _defaults;
    std::vector<PropertyId> _keywords;
    /// By pass, then by the bits of the keywords that are on. Passes whose code is the same share a program, which the
    /// driver then builds once.
    mutable std::vector<std::shared_ptr<Gl::Program>> _programs;
};

} // namespace Engine
