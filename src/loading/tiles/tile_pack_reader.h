/// Reads a body's pair of ".index" and ".data" files, which docs/close-ups.md describes. Any thread. Nothing in the
/// files is trusted: whatever is wrong with them throws std::runtime_error, with the name of the file.
#pragma once

#include "engine/resources/image.h"

#include <fstream>

namespace Orvane {

class TilePackReader {
public:
    static constexpr int MAX_TILE_SIDE = 1024;

    /// `base` is the files' path without the extension.
    explicit TilePackReader(const std::string& base);

    /// The pack holds the levels from 0 to this.
    int MaxLevel() const { return _maxLevel; }
    const std::vector<std::string>& TextureTypes() const { return _types; }

    Engine::Image ReadTile(std::string_view face, std::string_view textureType, int level, int x, int y);
    /// Puts the red of that tile of `alphaType` into the alpha of `image`, which must be as large; throws as ReadTile
    /// does, and leaves `image` as it was.
    void ReadAlpha(Engine::Image& image, std::string_view face, std::string_view alphaType, int level, int x, int y);

private:
    class File {
    public:
        explicit File(std::string path);

        std::int64_t Size() const { return _size; }
        std::int64_t Position() const { return _position; }
        void Seek(std::int64_t position) { _position = position; }
        Engine::Bytes Read(std::int64_t length);
        /// Little-endian, and without a sign unless it has eight bytes.
        std::int64_t ReadNumber(int length);
        [[noreturn]] void Fail(std::string_view reason) const;

    private:
        std::string _path;
        std::ifstream _stream;
        std::int64_t _size = 0, _position = 0;
    };

    std::vector<std::string> ReadNames();
    std::int64_t IndexOf(const std::vector<std::string>& names, std::string_view name) const;

    File _index, _data;
    int _maxLevel = 0;
    std::vector<std::string> _faces, _types;
    std::int64_t _firstEntry = 0;
};

} // namespace Orvane
