/// A parsed shader file, from which the GLSL of each pass and keyword combination is put together.
#pragma once

#include "engine/base/color.h"
#include "engine/graphics/internal/render_state.h"
#include "engine/graphics/shader.h"

#include <functional>
#include <map>
#include <optional>

namespace Engine {

struct ShaderSource {
    enum class Stage { Vertex, Fragment };

    struct Property {
        std::string name;
        bool isTexture = false;
        /// For a texture, the colour that stands in for it.
        Vector4 value;
    };

    struct Pass {
        RenderState state;
        std::string vertex, fragment;
    };

    /// Gives the text of a file under "Shaders/".
    using FileReader = std::function<std::optional<std::string>(std::string_view path)>;

    /// Throws std::runtime_error, naming the file and the line.
    static ShaderSource Parse(std::string_view path, const FileReader& read);

    /// Turns this into the variant for one eye.
    void SetEye(Eye eye);
    /// Bit i of `keywordBits` turns keyword i on.
    std::string Glsl(int pass, Stage stage, unsigned keywordBits) const;
    unsigned KeywordCombinations() const { return 1u << keywords.size(); }

    int queue = RenderQueue::GEOMETRY;
    bool hasEyes = false;
    std::map<std::string, std::string, std::less<>> tags;
    std::vector<std::string> keywords;
    std::vector<Property> properties;
    /// The uniforms of the properties.
    std::string declarations;
    std::vector<Pass> passes;
};

} // namespace Engine
