/// The encodings of the packaged binary files: little-endian 32-bit numbers, and UTF-8 texts behind a length that is
/// written seven bits to a byte, lowest first.
#pragma once

#include "engine/base/files.h"
#include "engine/base/vector.h"

namespace Orvane::Space::Planets {

class RecordWriter {
public:
    void WriteInt(std::int32_t value);
    void WriteFloat(float value);
    void WriteVector(Engine::Vector3 value);
    void WriteString(std::string_view text);

    const Engine::Bytes& Content() const { return _bytes; }

private:
    Engine::Bytes _bytes;
};

/// Reads from bytes that outlive it. Reading past their end throws `std::runtime_error`.
class RecordReader {
public:
    explicit RecordReader(std::span<const std::uint8_t> bytes) : _rest(bytes) {}

    std::int32_t ReadInt();
    float ReadFloat();
    Engine::Vector3 ReadVector();
    std::string ReadString();

private:
    std::span<const std::uint8_t> Take(std::size_t count);

    std::span<const std::uint8_t> _rest;
};

} // namespace Orvane::Space::Planets
