#include "bake/imaging/recipe.h"

#include "engine/base/random.h"
#include "engine/base/strings.h"

#include <algorithm>

namespace Bake {

namespace Strings = Engine::Strings;

Step::Step(Path file, std::size_t line, std::string_view text) : _file(std::move(file)), _line(line) {
    for (const std::string_view word : Strings::Split(text, ' ')) {
        if (_verb.empty()) {
            _verb = word;
        } else if (!word.empty()) {
            const auto parts = Strings::Split(word, '=');
            if (parts.size() != 2 || !_values.emplace(parts[0], parts[1]).second)
                Fail("expected a new key=value, not " + std::string(word));
        }
    }
}

const std::string& Step::Text(const std::string& key) const {
    if (!Has(key))
        Fail(_verb + " needs " + key);
    _read.insert(key);
    return _values.at(key);
}

std::vector<float> Step::Numbers(const std::string& key) const {
    std::vector<float> numbers;
    for (const std::string_view field : Strings::Split(Text(key), ',')) {
        const auto number = Strings::Parse<float>(field);
        if (!number)
            Fail(key + " must be made of numbers");
        numbers.push_back(*number);
    }
    return numbers;
}

std::vector<float> Step::Several(const std::string& key, std::size_t count) const {
    std::vector<float> numbers = Numbers(key);
    if (numbers.size() != 1 && numbers.size() != count)
        Fail(key + " must have " + std::to_string(count) + " numbers");
    numbers.resize(count, float(numbers.front()));
    return numbers;
}

float Step::Number(const std::string& key, std::optional<float> fallback) const {
    return fallback && !Has(key) ? *fallback : Several(key, 1)[0];
}

int Step::Count(const std::string& key, std::optional<int> fallback) const {
    if (fallback && !Has(key))
        return *fallback;
    const auto count = Strings::Parse<int>(Text(key));
    if (!count || *count < 1)
        Fail(key + " must be a whole number above zero");
    return *count;
}

Vector2 Step::Pair(const std::string& key, std::optional<Vector2> fallback) const {
    if (fallback && !Has(key))
        return *fallback;
    const std::vector<float> numbers = Several(key, 2);
    return {numbers[0], numbers[1]};
}

Vector3 Step::Triple(const std::string& key, std::optional<Vector3> fallback) const {
    if (fallback && !Has(key))
        return *fallback;
    const std::vector<float> numbers = Several(key, 3);
    return {numbers[0], numbers[1], numbers[2]};
}

Rgb Step::Color(const std::string& key, std::optional<Rgb> fallback) const {
    if (fallback && !Has(key))
        return *fallback;
    const std::string& text = Text(key);
    const char* end = text.data() + text.size();
    unsigned bits = 0;
    if (text.size() != 7 || text[0] != '#' || std::from_chars(text.data() + 1, end, bits, 16).ptr != end)
        Fail(key + " must be a colour like #ffcc00");
    return Rgb{float(bits >> 16), float(bits >> 8 & 255), float(bits & 255)} / 255;
}

std::uint64_t Step::Seed(std::initializer_list<std::string_view> ignoring) const {
    std::uint64_t seed = 0;
    for (const auto& [key, value] : _values) {
        if (std::ranges::find(ignoring, key) != ignoring.end())
            continue;
        for (const char character : key + value)
            seed = Engine::Random(seed + std::uint8_t(character)).NextBits();
    }
    return seed;
}

void Step::Fail(std::string_view problem) const {
    throw SourceError(_file, _line, problem);
}

void Step::CheckAllRead() const {
    for (const auto& [key, value] : _values) {
        if (!_read.contains(key))
            Fail(_verb + " has no use for " + key);
    }
}

const Step* Recipe::Find(std::string_view verb) const {
    const auto found = std::ranges::find(steps, verb, &Step::Verb);
    return found == steps.end() ? nullptr : &*found;
}

std::vector<Recipe> ReadRecipes(const Path& path) {
    std::vector<Recipe> recipes;
    if (std::filesystem::is_directory(path)) {
        for (const Path& file : FilesUnder(path))
            std::ranges::move(ReadRecipes(path / file), std::back_inserter(recipes));
        return recipes;
    }

    const std::string text = ReadText(path);
    std::size_t number = 0;
    const auto checkLastHasSteps = [&] {
        if (!recipes.empty() && recipes.back().steps.empty())
            throw SourceError(path, number, recipes.back().name + " has no steps");
    };
    for (std::string_view line : Strings::Lines(text)) {
        ++number;
        line = Strings::Trim(line.substr(0, line.starts_with('#') ? 0 : line.find(" # ")));
        if (line.starts_with('[') && line.ends_with(']')) {
            checkLastHasSteps();
            recipes.push_back({.name = std::string(line.substr(1, line.size() - 2))});
        } else if (!line.empty()) {
            if (recipes.empty())
                throw SourceError(path, number, "expected a [name] first");
            recipes.back().steps.emplace_back(path, number, line);
            recipes.back().text.append(line).append("\n");
        }
    }
    checkLastHasSteps();
    return recipes;
}

} // namespace Bake
