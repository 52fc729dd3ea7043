/// Text helpers that never depend on the locale.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Strings {

/// Without ASCII white space at either end.
std::string_view Trim(std::string_view text);
/// Keeps empty fields.
std::vector<std::string_view> Split(std::string_view text, char separator);
/// Splits at LF or CR LF; a final line break adds no empty line.
std::vector<std::string_view> Lines(std::string_view text);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);

/// Malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

/// The whole of `text`, trimmed, as a finite number in range; otherwise none.
template <class Number>
std::optional<Number> Parse(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool finite = value * 0 == 0;
    return error == std::errc{} && end == text.data() + text.size() && finite ? std::optional(value) : std::nullopt;
}

} // namespace Engine::Strings
