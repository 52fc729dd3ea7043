/// The packaged character tables of the bidirectional algorithm. Both throw for a missing or cut-off file.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace Orvane::Interface {

/// The class of every character, as an index into TYPENAMES.
class BidiCharmap {
public:
    static constexpr const char* TYPENAMES[] = {"L",  "LRE", "LRO", "R",   "AL",  "RLE", "RLO", "PDF",
                                                "EN", "ES",  "ET",  "AN",  "CS",  "NSM", "BN",  "B",
                                                "S",  "WS",  "ON",  "LRI", "RLI", "FSI", "PDI"};

    explicit BidiCharmap(std::string_view fileName);

    std::uint8_t GetMappedChar(char32_t character) const;
    std::vector<std::uint8_t> GetCodes(std::u32string_view text) const;

    /// For diagnostics.
    static void DumpChar(char32_t character, std::ostream& out);
    static void DumpCodes(std::ostream& out, std::span<const std::uint8_t> codes);

private:
    /// By the first character of each run.
    std::map<char32_t, std::uint8_t> _runs;
};

class BidiBracketMap {
public:
    enum class BracketType { None, Opening, Closing };

    explicit BidiBracketMap(std::string_view fileName);

    BracketType GetBracketType(char32_t character) const;
    /// The character itself if it is no bracket.
    char32_t GetPairedBracket(char32_t character) const;

private:
    std::map<char32_t, std::pair<char32_t, BracketType>> _brackets;
};

} // namespace Orvane::Interface
