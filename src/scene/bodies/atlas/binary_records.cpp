/*
 * Turns numbers, vectors and texts into a flat run of bytes and back. Writer and reader mirror
 * each other, and the bytes carry no type marks, so a record must be read with the same calls in
 * the same order as it was written. Reads go through Take, which moves the start of the unread
 * rest forward.
 */
#include "scene/bodies/atlas/binary_records.h"

#include <bit>
#include <stdexcept>

namespace Orvane::Space::Planets {
namespace {

constexpr unsigned MORE_BYTES_FOLLOW = 0x80;
constexpr unsigned LENGTH_BITS = 0x7F;

} // namespace

void RecordWriter::WriteInt(std::int32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        _bytes.push_back(std::uint8_t(std::uint32_t(value) >> shift));
}

void RecordWriter::WriteFloat(float value) {
    WriteInt(std::bit_cast<std::int32_t>(value));
}

void RecordWriter::WriteVector(Engine::Vector3 value) {
    for (const float component : {value.x, value.y, value.z})
        WriteFloat(component);
}

// Seven bits go out at a time, with the top bit set while more follow: a length of 300 becomes
// 0xAC, 0x02.
void RecordWriter::WriteString(std::string_view text) {
    std::size_t length = text.size();
    for (; length > LENGTH_BITS; length >>= 7)
        _bytes.push_back(std::uint8_t(length | MORE_BYTES_FOLLOW));
    _bytes.push_back(std::uint8_t(length));
    _bytes.insert(_bytes.end(), text.begin(), text.end());
}

std::int32_t RecordReader::ReadInt() {
    std::uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8)
        value |= std::uint32_t(Take(1)[0]) << shift;
    return std::int32_t(value);
}

float RecordReader::ReadFloat() {
    return std::bit_cast<float>(ReadInt());
}

Engine::Vector3 RecordReader::ReadVector() {
    // Braces evaluate from left to right, so x, y and z are read in the order written.
    return {ReadFloat(), ReadFloat(), ReadFloat()};
}

std::string RecordReader::ReadString() {
    std::size_t length = 0;
    for (int shift = 0; shift < 32; shift += 7) {
        const std::uint8_t byte = Take(1)[0];
        length |= std::size_t(byte & LENGTH_BITS) << shift;
        if (!(byte & MORE_BYTES_FOLLOW)) {
            const auto text = Take(length);
            return {text.begin(), text.end()};
        }
    }
    // Reached when a fifth length byte still announces another.
    throw std::runtime_error("the length of a text is malformed");
}

std::span<const std::uint8_t> RecordReader::Take(std::size_t count) {
    if (count > _rest.size())
        throw std::runtime_error("the file ends inside a record");
    const auto taken = _rest.first(count);
    _rest = _rest.subspan(count);
    return taken;
}

} // namespace Orvane::Space::Planets
