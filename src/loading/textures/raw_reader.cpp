/*
 * Turns the bytes of DDS and PVR files into one mip level of texture data. Parse reads a header as
 * 32-bit words, stores size and format through SetTopLevel and leaves the stream at the top level.
 * ReadDataLevel counts on both the stored fields and that stream position, so Parse must come
 * first. Headers and pixels alike go through ReadExactly, which throws on a short file.
 */
#include "loading/textures/raw_reader.h"

#include <algorithm>
#include <fmt/core.h>
#include <istream>

namespace Orvane {
namespace {

using Engine::TextureData;
using Engine::TextureFormat;

// The first character lands in the lowest byte, as in the words that ReadWords builds: "DXT1"
// gives 0x31545844.
constexpr std::uint32_t FourCC(std::string_view code) {
    return std::uint32_t(code[0] | code[1] << 8 | code[2] << 16 | code[3] << 24);
}

/// Positions in the headers, in 32-bit words.
namespace DDSStruct {
constexpr std::size_t MAGIC = 0, SIZE = 1, HEIGHT = 3, WIDTH = 4, FORMAT_FLAGS = 20, FOURCC = 21, WORDS = 32;
}
namespace PVRStruct {
constexpr std::size_t HEIGHT = 1, WIDTH = 2, FORMAT_FLAGS = 4, WORDS = 13;
}

constexpr std::uint32_t DDS_HEADER_SIZE = 124;
constexpr std::uint32_t DDPF_FOURCC = 0x4;
constexpr std::uint32_t FOURCC_DXT1 = FourCC("DXT1");
constexpr std::uint32_t FOURCC_DXT5 = FourCC("DXT5");

enum class PVRPixelType : std::uint8_t {
    OGL_RGBA_8888 = 18,
    OGL_RGB_888 = 21,
    OGL_I_8 = 22,
    OGL_A_8 = 27,
    D3D_DXT1 = 32,
    D3D_DXT5 = 36,
    ETC_RGB_4BPP = 54
};

// A header byte without an enumerator is still a legal value here, as the enum's underlying type
// is fixed; it matches no case and reaches the throw.
TextureFormat FormatOf(PVRPixelType type) {
    switch (type) {
    case PVRPixelType::OGL_RGBA_8888: return TextureFormat::RGBA32;
    case PVRPixelType::OGL_RGB_888: return TextureFormat::RGB24;
    case PVRPixelType::OGL_I_8:
    case PVRPixelType::OGL_A_8: return TextureFormat::Alpha8;
    case PVRPixelType::D3D_DXT1: return TextureFormat::DXT1;
    case PVRPixelType::D3D_DXT5: return TextureFormat::DXT5;
    case PVRPixelType::ETC_RGB_4BPP: return TextureFormat::ETC_RGB4;
    }
    throw std::runtime_error(fmt::format("pixel type {} is not supported", int(type)));
}

/// Measures first, so that a header cannot make us allocate more than the file holds.
Engine::Bytes ReadExactly(std::istream& file, std::size_t count) {
    const std::streampos start = file.tellg();
    const std::streamoff left = file.seekg(0, std::ios::end).tellg() - start;
    if (!file.seekg(start) || left < std::streamoff(count))
        throw std::runtime_error("the file is cut short");
    Engine::Bytes bytes(count);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(count)))
        throw std::runtime_error("the file cannot be read");
    return bytes;
}

} // namespace

TextureData RawReader::ReadDataLevel(std::istream& file, int texSize) const {
    int width = _width, height = _height;
    // A 4096 x 2048 file asked for 1024 skips two levels and reads 1024 x 512. A `texSize` of 0 or
    // less counts as 1, so the width never halves to 0.
    while (width > std::max(texSize, 1)) {
        file.seekg(std::streamoff(TextureData::ByteCount(width, height, _format)), std::ios::cur);
        width /= 2;
        height = std::max(height / 2, 1);
    }
    // When the file lacks the smaller levels, the skipping has run past its end, and ReadExactly
    // throws.
    return {width, height, _format, ReadExactly(file, TextureData::ByteCount(width, height, _format))};
}

std::vector<std::uint32_t> RawReader::ReadWords(std::istream& file, std::size_t count) {
    const Engine::Bytes bytes = ReadExactly(file, count * 4);
    std::vector<std::uint32_t> words(count);
    // Shifting the bytes into place gives the same words whatever the byte order of the machine;
    // the words must start at zero.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        words[i / 4] |= std::uint32_t(bytes[i]) << (8 * (i % 4));
    return words;
}

void RawReader::SetTopLevel(std::uint32_t width, std::uint32_t height, TextureFormat format) {
    // Compared while still unsigned: 0xFFFFFFFF is refused here, whereas a cast made first would
    // turn it into -1.
    if (std::min(width, height) == 0 || std::max(width, height) > std::uint32_t(Engine::Image::MAX_SIDE))
        throw std::runtime_error(fmt::format("{} x {} is no possible size", width, height));
    _width = int(width);
    _height = int(height);
    _format = format;
}

void DDSImage::Parse(std::istream& file) {
    using namespace DDSStruct;
    const auto header = ReadWords(file, WORDS);
    if (header[MAGIC] != FourCC("DDS ") || header[SIZE] != DDS_HEADER_SIZE)
        throw std::runtime_error("not a DDS file");
    // Without the flag the code is 0, which matches neither format, so such a file is refused
    // below.
    const std::uint32_t code = header[FORMAT_FLAGS] & DDPF_FOURCC ? header[FOURCC] : 0;
    if (code != FOURCC_DXT1 && code != FOURCC_DXT5)
        throw std::runtime_error("PixelFormat: UNKNOWN");
    SetTopLevel(header[WIDTH], header[HEIGHT], code == FOURCC_DXT1 ? TextureFormat::DXT1 : TextureFormat::DXT5);
}

void PVRImage::Parse(std::istream& file) {
    using namespace PVRStruct;
    const auto header = ReadWords(file, WORDS);
    SetTopLevel(header[WIDTH], header[HEIGHT], FormatOf(PVRPixelType(header[FORMAT_FLAGS] & 0xFF)));
}

} // namespace Orvane
