/// Small sums that the benchmark programs share.
#pragma once

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Bench {

/// The middle value, or the upper of the two middle ones; `values` must not be empty.
inline double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// Kilobytes, from the kernel's account of the process: "VmRSS" now, or "VmHWM" at the peak.
inline double MemoryKb(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':')
            return std::stod(line.substr(field.size() + 1));
    throw std::runtime_error("no " + std::string(field) + " in /proc/self/status");
}

} // namespace Orvane::Bench
