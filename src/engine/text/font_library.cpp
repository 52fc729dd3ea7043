/*
 * Hands out the fonts and the shared tools for drawing text, making each on its first request.
 * Constructing a library makes it the current one of its thread, which is how the atlas, the text
 * meshes and the layout reach it without being handed one. The first request for a family reads
 * the catalogue; an unknown family name ends at the default family, and a face that fails to load
 * gives null.
 */
#include "engine/text/font_library.h"

#include "engine/base/log.h"
#include "engine/graphics/material.h"
#include "engine/resources/resources.h"
#include "engine/text/font_face.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/line_breaker.h"

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

constexpr const char* DEFAULT_FAMILY = "Regular";

// One pointer per thread, so a library is current only on the thread that constructed it.
thread_local FontLibrary* current = nullptr;

} // namespace

FontLibrary::FontLibrary() {
    current = this;
}

FontLibrary::~FontLibrary() {
    current = nullptr;
}

FontLibrary& FontLibrary::Current() {
    if (!current)
        throw std::logic_error("fonts need a running application");
    return *current;
}

void FontLibrary::ReadCatalogue() {
    Log::Guarded("Reading the font catalogue", [this] {
        const auto catalogue = nlohmann::json::parse(Resources::LoadText("Fonts/fonts").value_or(""));
        for (const auto& [name, faces] : catalogue.at("families").items())
            _families.try_emplace(name, *this, faces.get<Font::FaceNames>());
        catalogue.at("fallbacks").get_to(_fallbacks);
    });
    // Keeps a default family that the catalogue has already given. The entry also leaves the map
    // non-empty, so Family() does not read the catalogue again.
    _families.try_emplace(DEFAULT_FAMILY, *this, Font::FaceNames{});
}

const Font& FontLibrary::Family(std::string_view name) {
    if (_families.empty())
        ReadCatalogue();
    if (const auto found = _families.find(name); found != _families.end())
        return found->second;
    Log::Error("There is no font family \"{}\"", name);
    return _families.at(DEFAULT_FAMILY);
}

const FontFace* FontLibrary::Face(const std::string& name) {
    // A failed load stays in the map as null, so later calls return at once without trying the
    // file again.
    const auto [entry, isNew] = _faces.try_emplace(name);
    if (isNew) {
        if (auto file = Resources::LoadBytes("Fonts/" + name, {".otf", ".ttf"}))
            entry->second = FontFace::FromFile(std::move(*file));
        if (!entry->second)
            Log::Error("The font \"{}\" cannot be loaded", name);
    }
    return entry->second.get();
}

const FontFace* FontLibrary::FallbackFor(char32_t character) {
    // Goes through the faces in catalogue order and loads them only until one has the character.
    for (const std::string& name : _fallbacks)
        if (const FontFace* face = Face(name); face && face->Has(character))
            return face;
    return nullptr;
}

GlyphAtlas& FontLibrary::Atlas() {
    if (!_atlas)
        _atlas = std::make_unique<GlyphAtlas>();
    return *_atlas;
}

const MaterialPtr& FontLibrary::TextMaterial() {
    if (!_material)
        _material = Material::Create("Text/Glyphs");
    return _material;
}

LineBreaker& FontLibrary::Breaker() {
    if (!_breaker)
        _breaker = std::make_unique<LineBreaker>();
    return *_breaker;
}

void FontLibrary::BeginFrame() {
    // Going through Atlas() here would create one even if no text is ever drawn.
    if (_atlas)
        _atlas->MakeRoom();
}

} // namespace Engine
