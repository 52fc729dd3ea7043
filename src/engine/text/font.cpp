/*
 * Picks the face that draws a character, loading each style's face from the library on first use.
 */
#include "engine/text/font.h"

#include "engine/text/font_face.h"
#include "engine/text/font_library.h"

namespace Engine {

const Font& Font::Find(std::string_view name) {
    return FontLibrary::Current().Family(name);
}

const FontFace* Font::Face(FontStyle style) const {
    const auto index = std::size_t(style);
    // Only a face that was found is remembered; after a null the library is asked again.
    if (!_faces[index])
        _faces[index] = _library.Face(_faceNames[index]);
    return _faces[index];
}

const FontFace* Font::FaceFor(char32_t character, FontStyle style) const {
    const FontFace* own = Face(style);
    // Control characters such as a line break never look for a fallback.
    if (character < U' ' || (own && own->Has(character)))
        return own;
    const FontFace* fallback = _library.FallbackFor(character);
    return fallback ? fallback : own;
}

} // namespace Engine
