/// Reads the plain big-endian records that the packaged star and place lists are made of.
#pragma once

#include "bake/framework/io.h"

namespace Bake {

/// Reading past the end throws, naming the file.
class BigEndianReader {
public:
    explicit BigEndianReader(Path file);

    bool AtEnd() const { return _offset == _bytes.size(); }
    /// An unsigned number of up to eight bytes.
    std::uint64_t ReadBits(int byteCount);
    double ReadDouble();
    /// UTF-16 behind its length in bytes, answered as UTF-8.
    std::string ReadString();
    /// Throws unless the next `byteCount` bytes are `value`.
    void Expect(int byteCount, std::uint64_t value);

private:
    Path _file;
    Engine::Bytes _bytes;
    std::size_t _offset = 0;
};

} // namespace Bake
