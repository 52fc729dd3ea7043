/// The fonts and the glyph atlas of one run of the application, each loaded on first use. The runtime owns it.
/// A worker thread that shapes text makes a library of its own, and leaves the atlas and the material alone.
#pragma once

#include "engine/graphics/assets.h"
#include "engine/text/font.h"

#include <map>
#include <memory>
#include <vector>

namespace Engine {

class GlyphAtlas;
class LineBreaker;

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The calling thread's; throws when it has none.
    static FontLibrary& Current();

    const Font& Family(std::string_view name);
    /// A file under "Fonts/". One that cannot be loaded is logged once and gives null.
    const FontFace* Face(const std::string& name);
    /// The first fallback face that has the character.
    const FontFace* FallbackFor(char32_t character);

    GlyphAtlas& Atlas();
    const MaterialPtr& TextMaterial();
    LineBreaker& Breaker();

    /// For the runtime, before the frame's hooks.
    void BeginFrame();

private:
    void ReadCatalogue();

    std::map<std::string, Font, std::less<>> _families;
    std::vector<std::string> _fallbacks;
    std::map<std::string, std::unique_ptr<FontFace>> _faces;
    std::unique_ptr<GlyphAtlas> _atlas;
    MaterialPtr _material;
    std::unique_ptr<LineBreaker> _breaker;
};

} // namespace Engine
