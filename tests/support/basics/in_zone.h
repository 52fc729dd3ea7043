/// Puts the process into a time zone for as long as it lives.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace Testing {

class InZone {
public:
    explicit InZone(const char* zone) {
        if (const char* previous = std::getenv("TZ"))
            _previous = previous;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~InZone() {
        _previous ? setenv("TZ", _previous->c_str(), 1) : unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> _previous;
};

} // namespace Testing
