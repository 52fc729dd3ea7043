/*
 * Reads single tiles from a pair of files. The index holds the deepest level, the names of faces
 * and texture types, and an entry of fixed size for each tile; the data file holds the encoded
 * images. The constructor checks that all entries are there, so ReadTile can work out where one
 * lies and read no others. Reads move a position that each file keeps, so a seek and its reads
 * must not be mixed with those of another call. Bad input ends in an exception that names the
 * file.
 */
#include "loading/tiles/tile_pack_reader.h"

#include <algorithm>
#include <fmt/core.h>

namespace Orvane {
namespace {

constexpr int DEEPEST_LEVEL = 15;
constexpr int MAX_NAMES = 64;
constexpr int ENTRY_BYTES = 16;
constexpr int MAX_TILE_BYTES = 4 << 20;

/// On all the levels above this one.
constexpr std::int64_t TilesAbove(int level) {
    // Sums 1 + 4 + 16 and so on: level 3 has (64 - 1) / 3 = 21 tiles above it, level 0 has none.
    // It is called with up to level 16, where the power of four no longer fits an int.
    return ((std::int64_t{1} << 2 * level) - 1) / 3;
}

} // namespace

TilePackReader::File::File(std::string path) : _path(std::move(path)), _stream(_path, std::ios::binary) {
    std::error_code error;
    _size = std::int64_t(std::filesystem::file_size(_path, error));
    if (!_stream || error)
        Fail("it cannot be opened");
}

Engine::Bytes TilePackReader::File::Read(std::int64_t length) {
    // Subtracts from the size instead of adding to the position, which may come from the index and
    // be large enough to overflow the sum.
    if (_position < 0 || _position > _size - length)
        Fail("it ends too early");
    Engine::Bytes bytes(length);
    // Flags left by an earlier failed read would make this seek fail as well.
    _stream.clear();
    if (!_stream.seekg(_position).read(reinterpret_cast<char*>(bytes.data()), length))
        Fail("it cannot be read");
    _position += length;
    return bytes;
}

// The lowest byte comes first: 44, 1, 0, 0 is 44 + 256 = 300. Four bytes never give a negative
// number, but eight can, so offsets and lengths are checked for that where they are used.
std::int64_t TilePackReader::File::ReadNumber(int length) {
    const Engine::Bytes bytes = Read(length);
    std::uint64_t number = 0;
    for (int i = 0; i < length; ++i)
        number |= std::uint64_t{bytes[i]} << 8 * i;
    return std::int64_t(number);
}

void TilePackReader::File::Fail(std::string_view reason) const {
    throw std::runtime_error(fmt::format("{} ({})", _path, reason));
}

TilePackReader::TilePackReader(const std::string& base) : _index(base + ".index"), _data(base + ".data") {
    const std::int64_t maxLevel = _index.ReadNumber(4);
    if (maxLevel > DEEPEST_LEVEL)
        _index.Fail("too many levels");
    _maxLevel = int(maxLevel);
    _faces = ReadNames();
    _types = ReadNames();
    _firstEntry = _index.Position();
    // Each pair of a face and a type has a block with room for every tile down to the deepest
    // level. Bytes beyond the last entry are accepted.
    if (_index.Size() - _firstEntry < std::ssize(_faces) * std::ssize(_types) * TilesAbove(_maxLevel + 1) * ENTRY_BYTES)
        _index.Fail("entries are missing");
}

std::vector<std::string> TilePackReader::ReadNames() {
    const std::int64_t count = _index.ReadNumber(4);
    if (count > MAX_NAMES)
        _index.Fail("too many names");
    std::vector<std::string> names(count);
    for (std::string& name : names) {
        // The length is a single byte, so a name has at most 255.
        const Engine::Bytes letters = _index.Read(_index.ReadNumber(1));
        name.assign(letters.begin(), letters.end());
    }
    return names;
}

// Searches from the back, so the last of several equal names counts. Among three names, a match on
// the last is 3 from the reverse end, which gives index 2.
std::int64_t TilePackReader::IndexOf(const std::vector<std::string>& names, std::string_view name) const {
    const auto last = std::find(names.rbegin(), names.rend(), name);
    if (last == names.rend())
        _index.Fail(fmt::format("it has no {}", name));
    return names.rend() - last - 1;
}

Engine::Image TilePackReader::ReadTile(std::string_view face, std::string_view textureType, int level, int x, int y) {
    if (std::min({level, x, y}) < 0 || level > _maxLevel || std::max(x, y) >= 1 << level)
        _index.Fail("it has no such tile");
    const std::int64_t block = IndexOf(_faces, face) * std::ssize(_types) + IndexOf(_types, textureType);
    // Blocks go by face and then by type. Inside one, levels run from coarse to fine, and y runs
    // fastest: level 2, x = 1, y = 3 is entry 5 + 4 + 3 = 12.
    const std::int64_t entry = block * TilesAbove(_maxLevel + 1) + TilesAbove(level) + (std::int64_t{x} << level) + y;
    _index.Seek(_firstEntry + entry * ENTRY_BYTES);
    // An entry is an offset into the data file and then a length, so the order of these two reads
    // matters.
    _data.Seek(_index.ReadNumber(8));
    const std::int64_t length = _index.ReadNumber(8);
    // Bounds the number before Read sets aside that much memory.
    if (length <= 0 || length > MAX_TILE_BYTES)
        _index.Fail("a tile has an impossible length");

    auto image = Engine::Image::Decode(_data.Read(length));
    if (!image)
        _data.Fail("a tile is damaged");
    if (std::max(image->width, image->height) > MAX_TILE_SIDE)
        _data.Fail("a tile is too large");
    return std::move(*image);
}

void TilePackReader::ReadAlpha(Engine::Image& image, std::string_view face, std::string_view alphaType, int level,
                               int x, int y) {
    const Engine::Image alpha = ReadTile(face, alphaType, level, x, y);
    // Pixels are paired by their index, so equal counts would not be enough: the widths and
    // heights must agree.
    if (alpha.width != image.width || alpha.height != image.height)
        _data.Fail(fmt::format("its tiles of {} are not as large as the others", alphaType));
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i].a = alpha.pixels[i].r;
}

} // namespace Orvane
