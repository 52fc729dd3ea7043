/// A family of faces, with the fallbacks for characters that it lacks. The resource "Fonts/fonts" lists the families.
#pragma once

#include <array>
#include <string>

namespace Engine {

class FontFace;
class FontLibrary;

/// The bits of Bold and Italic combine.
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

constexpr FontStyle operator|(FontStyle a, FontStyle b) {
    return FontStyle(int(a) | int(b));
}

class Font {
public:
    /// Resource names, in the order of FontStyle.
    using FaceNames = std::array<std::string, 4>;

    Font(FontLibrary& library, FaceNames faces) : _library(library), _faceNames(std::move(faces)) {}

    /// Valid while the application runs. An unknown name is logged and gives the default family.
    static const Font& Find(std::string_view name);
    static const Font& Default() { return Find("Regular"); }

    /// Null only when the packaged file is missing or damaged.
    const FontFace* Face(FontStyle style = FontStyle::Normal) const;
    /// The family's own face if it has the character, or if no fallback has it either.
    const FontFace* FaceFor(char32_t character, FontStyle style) const;

private:
    FontLibrary& _library;
    FaceNames _faceNames;
    mutable std::array<const FontFace*, 4> _faces{};
};

} // namespace Engine
