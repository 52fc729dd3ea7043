/*
 * Loads the whole file when constructed, then walks it with one offset that only moves forward.
 * Every read goes through `ReadBits`, so its one bounds check covers numbers, strings and expected
 * values alike.
 */
#include "bake/framework/big_endian_reader.h"

#include "engine/base/strings.h"

#include <bit>

namespace Bake {

BigEndianReader::BigEndianReader(Path file) : _file(std::move(file)), _bytes(ReadBytes(_file)) {}

std::uint64_t BigEndianReader::ReadBits(int byteCount) {
    // The offset never passes the size, so this unsigned subtraction cannot wrap round.
    if (_bytes.size() - _offset < std::size_t(byteCount))
        throw std::runtime_error(_file.string() + ": the file ends inside a record");
    std::uint64_t bits = 0;
    // The first byte ends up highest: 01 02 gives 0x0102, or 258.
    for (int i = 0; i < byteCount; ++i)
        bits = bits << 8 | _bytes[_offset++];
    return bits;
}

double BigEndianReader::ReadDouble() {
    return std::bit_cast<double>(ReadBits(8));
}

std::string BigEndianReader::ReadString() {
    // This value in place of a length marks an absent text, answered as an empty string just like
    // length 0.
    constexpr std::uint64_t NO_TEXT = 0xFFFFFFFF;
    const std::uint64_t length = ReadBits(4);
    // The lists hold nothing beyond the basic plane, so every 16-bit unit is a character.
    std::u32string text;
    while (length != NO_TEXT && text.size() * 2 < length)
        text.push_back(char32_t(ReadBits(2)));
    return Engine::Strings::EncodeUtf8(text);
}

void BigEndianReader::Expect(int byteCount, std::uint64_t value) {
    if (ReadBits(byteCount) != value)
        throw std::runtime_error(_file.string() + ": unknown format or version");
}

} // namespace Bake
