/// Reads one mip level of a texture file, seeking past the larger ones. Any thread. A file that is malformed, cut
/// short or in a format that the engine lacks throws std::runtime_error.
#pragma once

#include "engine/graphics/texture_data.h"

#include <iosfwd>

namespace Orvane {

class RawReader {
public:
    virtual ~RawReader() = default;

    /// Reads the header, and leaves `file` at the top level.
    virtual void Parse(std::istream& file) = 0;
    /// The largest level that is no wider than `texSize`.
    Engine::TextureData ReadDataLevel(std::istream& file, int texSize) const;

    Engine::TextureFormat TexFormat() const { return _format; }
    /// Of the top level.
    int Width() const { return _width; }

protected:
    /// Little-endian.
    static std::vector<std::uint32_t> ReadWords(std::istream& file, std::size_t count);
    void SetTopLevel(std::uint32_t width, std::uint32_t height, Engine::TextureFormat format);

private:
    int _width = 0, _height = 0;
    Engine::TextureFormat _format = Engine::TextureFormat::RGBA32;
};

/// DXT1 and DXT5.
class DDSImage final : public RawReader {
public:
    void Parse(std::istream& file) override;
};

/// The version 2 PowerVR header, with any pixel type that the engine has.
class PVRImage final : public RawReader {
public:
    void Parse(std::istream& file) override;
};

} // namespace Orvane
