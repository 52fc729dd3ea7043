/// Works out the cache keys of jobs, reading each file once.
#pragma once

#include "bake/framework/job.h"

namespace Bake {

class JobKeys {
public:
    explicit JobKeys(const Settings& settings) : _settings(settings) {}

    /// Sixteen hexadecimal digits, the same in every checkout. The jobs it needs must have been asked about before.
    const std::string& Of(const Job& job);

private:
    std::uint64_t OfInput(const Path& input);
    std::uint64_t OfCode(const Path& generator);
    void CollectCode(const Path& file, std::set<Path>& files);

    const Settings& _settings;
    std::map<Path, std::uint64_t> _inputs, _code;
    std::map<std::string, std::string> _keys;
};

} // namespace Bake
