/*
 * Loads fixed-size binary records into ordered maps and answers lookups from them. The character
 * map stores only where each run of equal class begins, so a lookup searches for the run around a
 * character, while the bracket map holds single characters. Both maps are filled in the
 * constructors and not changed by the lookups.
 */
#include "ui/text/bidi_tables.h"

#include "engine/resources/resources.h"

#include <fmt/core.h>
#include <ostream>

namespace Orvane::Interface {
namespace {

// The size must be a whole number of records, since the callers step through the bytes without
// further bounds checks. A file of no bytes passes and gives an empty table.
Engine::Bytes ReadRecords(std::string_view fileName, std::size_t recordSize) {
    auto bytes = Engine::StreamingAssets::LoadBytes(fileName);
    if (!bytes || bytes->size() % recordSize != 0)
        throw std::runtime_error(fmt::format("the table \"{}\" is missing or damaged", fileName));
    return std::move(*bytes);
}

} // namespace

BidiCharmap::BidiCharmap(std::string_view fileName) {
    // Bytes 0 to 2 are the run's first character, lowest byte first, and byte 4 is its class:
    // 0x30, 0x06, 0x00 start a run at 0x0630. Classes outside TYPENAMES are dropped, so callers
    // may use a result as an index.
    const Engine::Bytes file = ReadRecords(fileName, 5);
    for (auto record = file.begin(); record != file.end(); record += 5)
        if (record[4] < std::size(TYPENAMES))
            _runs[record[0] | record[1] << 8 | record[2] << 16] = record[4];
}

std::uint8_t BidiCharmap::GetMappedChar(char32_t character) const {
    // Finds the first run that starts after the character and steps back one. With runs at 0x00
    // and 0x41, 0x45 belongs to the second. A character before the first run gets 0, "L".
    const auto after = _runs.upper_bound(character);
    return after == _runs.begin() ? 0 : std::prev(after)->second;
}

std::vector<std::uint8_t> BidiCharmap::GetCodes(std::u32string_view text) const {
    std::vector<std::uint8_t> codes;
    for (const char32_t character : text)
        codes.push_back(GetMappedChar(character));
    return codes;
}

// Spaces, hyphens and commas are spelled out so that they stand out in a list; what is not
// printable ASCII appears as hexadecimal, such as 0x5D0.
void BidiCharmap::DumpChar(char32_t character, std::ostream& out) {
    if (character == U' ' || character == U'-' || character == U',')
        out << (character == U' ' ? "[space]" : character == U'-' ? "[hyphen]" : "[comma]");
    else if (character > U' ' && character <= U'~')
        out << char(character);
    else
        out << fmt::format("0x{:X}", std::uint32_t(character));
}

// The codes 0 and 3 print as "[0 L, 3 R]". The cast to int makes the stream write a number instead
// of a character.
void BidiCharmap::DumpCodes(std::ostream& out, std::span<const std::uint8_t> codes) {
    out << '[';
    for (std::size_t i = 0; i < codes.size(); ++i)
        out << (i ? ", " : "") << int(codes[i]) << ' ' << (codes[i] < std::size(TYPENAMES) ? TYPENAMES[codes[i]] : "?");
    out << "]\n";
}

BidiBracketMap::BidiBracketMap(std::string_view fileName) {
    const auto ascii = [](std::uint8_t byte) { return byte < 128 ? char32_t(byte) : U'?'; };
    const Engine::Bytes file = ReadRecords(fileName, 3);
    for (auto record = file.begin(); record != file.end(); record += 3)
        _brackets[ascii(record[0])] = {ascii(record[1]), BracketType(record[2])};
}

BidiBracketMap::BracketType BidiBracketMap::GetBracketType(char32_t character) const {
    // The check comes first because at() throws for an absent key.
    return _brackets.contains(character) ? _brackets.at(character).second : BracketType::None;
}

char32_t BidiBracketMap::GetPairedBracket(char32_t character) const {
    return _brackets.contains(character) ? _brackets.at(character).first : character;
}

} // namespace Orvane::Interface
