/// A value that the bake moves through given moments of a movie, smoothly and never overshooting them: the monotone
/// cubic through the moments (Fritsch and Carlson, SIAM J. Numer. Anal. 17, 1980). Between two equal values it holds.
#pragma once

#include <initializer_list>
#include <vector>

namespace Bake {

struct Moment {
    /// Seconds of the movie, rising.
    double seconds = 0;
    double value = 0;
};

class Schedule {
public:
    Schedule(std::initializer_list<Moment> moments) : Schedule(std::vector<Moment>(moments)) {}
    explicit Schedule(std::vector<Moment> moments);

    /// Before the first moment the first value, after the last the last.
    double At(double seconds) const;

private:
    std::vector<Moment> _moments;
    std::vector<double> _slopes;
};

} // namespace Bake
