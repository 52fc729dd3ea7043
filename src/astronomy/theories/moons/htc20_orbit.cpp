/*
 * Sums a trigonometric series for the position of one of three Saturnian moons. A factory function
 * picks the moon's rows from a supplied file or from the built-in table, and pairs them with that
 * moon's angles and period. computePosition then forms each term's argument from four angles that
 * grow linearly with time, and adds the terms up in astronomical units before turning the sum into
 * kilometres.
 */
#include "astronomy/theories/moons/htc20_orbit.h"

#include "astronomy/theories/data_file.h"

namespace Orvane::Astronomy {
namespace {

constexpr double EPOCH = AstroConstants::J2000 + 0.048101851851851854;
constexpr double BOUNDING_RADIUS = 425760;

// Both inner lists follow the order k1 to k4. The fourth frequency gives the period: 2 pi /
// 2.29571726 = 2.7369 days, as CreateHeleneOrbit passes it.
constexpr HTC20Angles HELENE_ANGLES{{2.29427177, -0.00802443, 2.29714724, 2.29571726},
                                    {3.27342548, 1.30770422, 0.77232982, 3.07410251}};
constexpr HTC20Angles TELESTO_ANGLES{{3.32489098, -0.00948045, 3.33170385, 3.32830561},
                                     {6.2423359, 4.62624497, 0.04769409, 3.24465053}};
constexpr HTC20Angles CALYPSO_ANGLES{{-3.32489617, 0.00946761, -3.33170262, 3.32830561},
                                     {5.4138476, 1.36874776, 5.64157287, 3.2507488}};

constexpr std::string_view SHIPPED_TERMS = R"(moon,sine,k1,k2,k3,k4,x,y,z
Helene,0,0,0,0,1,-0.002396,-0.000399,0.000442
Helene,1,0,0,0,1,0.000557,-0.002152,0.001074
Helene,1,1,0,0,1,-0.000003,0,0
Helene,0,0,1,0,1,-0.000066,0.000265,-0.000133
Telesto,0,0,0,0,1,-0.001933,-0.000253,0.00032
Calypso,0,0,0,0,1,0.000651,0.001615,-0.00091
)";

std::vector<HTC20Orbit::Term> ParseTerms(std::string_view text, std::string_view moon) {
    std::vector<HTC20Orbit::Term> terms;
    for (const auto& row : DataFile::CsvRows(text, 9)) {
        const auto field = [&row](size_t column) { return DataFile::Number(row[column]); };
        // Numbers are converted only in rows of the wanted moon, so a heading is never read as a
        // number.
        if (row[0] == moon)
            terms.push_back({field(1) != 0, {field(2), field(3), field(4), field(5)}, {field(6), field(7), field(8)}});
    }
    return terms;
}

// A file may serve some of the moons only: each of the others falls back to the built-in rows on
// its own.
std::vector<HTC20Orbit::Term> LoadTerms(const std::filesystem::path& file, std::string_view moon) {
    if (DataFile::IsPresent(file)) {
        if (auto terms = ParseTerms(DataFile::Read(file), moon); !terms.empty())
            return terms;
    }
    return ParseTerms(SHIPPED_TERMS, moon);
}

} // namespace

HTC20Orbit::HTC20Orbit(std::vector<Term> terms, HTC20Angles angles, double period)
    : CachingOrbit(period, BOUNDING_RADIUS), _terms(std::move(terms)), _angles(angles) {}

std::unique_ptr<Orbit> HTC20Orbit::CreateHeleneOrbit(const std::filesystem::path& termsFile) {
    return std::make_unique<HTC20Orbit>(LoadTerms(termsFile, "Helene"), HELENE_ANGLES, 2.736915);
}

std::unique_ptr<Orbit> HTC20Orbit::CreateTelestoOrbit(const std::filesystem::path& termsFile) {
    return std::make_unique<HTC20Orbit>(LoadTerms(termsFile, "Telesto"), TELESTO_ANGLES, 1.887802);
}

std::unique_ptr<Orbit> HTC20Orbit::CreateCalypsoOrbit(const std::filesystem::path& termsFile) {
    return std::make_unique<HTC20Orbit>(LoadTerms(termsFile, "Calypso"), CALYPSO_ANGLES, 1.887803);
}

Vector3D HTC20Orbit::computePosition(double jd) const {
    Vector3D sum;
    for (const Term& term : _terms) {
        double argument = 0;
        for (size_t i = 0; i < term.multipliers.size(); ++i)
            argument += term.multipliers[i] * (_angles.frequencies[i] * (jd - EPOCH) + _angles.phases[i]);
        // Helene's first row is a cosine of the mean longitude alone: at EPOCH, cos(3.07410251) =
        // -0.9977 times -0.002396 adds 0.00239 to x.
        sum += term.amplitude * (term.isSine ? std::sin(argument) : std::cos(argument));
    }
    return Vector3D(sum.x, sum.y, -sum.z) * AstroConstants::AUtoKilometers(1);
}

} // namespace Orvane::Astronomy
