// Each model is its pole's right ascension and declination, its meridian, and its periodic terms. A term is an
// argument and its amplitudes in right ascension, declination and meridian.
#include "astronomy/theories/rotation/moons_rotation.h"

namespace Orvane::Astronomy {
namespace {

using Angle = IAURotationModel::Angle;
using AstroConstants::DAYS_PER_CENTURY;

// An Angle counts centuries, so a daily rate is scaled: -0.0529921 becomes about -1935.54 degrees
// per century. The quadratic coefficient passes unchanged and must already be per century squared.
constexpr Angle Daily(double atEpoch, double perDay, double perCenturySquared = 0) {
    return {atEpoch, perDay * DAYS_PER_CENTURY, perCenturySquared};
}

// Doubling every coefficient gives twice the angle at any date: J1 becomes 146.64 + 182945.8 per
// century. The doubled argument needs amplitudes of its own.
constexpr Angle Twice(Angle angle) {
    return {2 * angle.atEpoch, 2 * angle.perCentury, 2 * angle.perCenturySquared};
}

} // namespace

IAURotationModel IAULunarRotationModel() {
    // The meridian's rate stays per day, as MeridianAngle expects, but its quadratic coefficient
    // is written per day squared. Multiplied by 36525 twice, it becomes about -0.00187 degrees per
    // century squared.
    return {{269.9949, 0.0013},
            {66.5392, 0.013},
            {38.3213, 13.17635815, -1.4e-12 * DAYS_PER_CENTURY * DAYS_PER_CENTURY},
            {
                {Daily(125.045, -0.0529921), -3.8787, 1.5419, 3.561},
                {Daily(250.089, -0.1059842), -0.1204, 0.0239, 0.1208},
                {Daily(260.008, 13.012009), 0.07, -0.0278, -0.0642},
                {Daily(176.625, 13.3407154), -0.0172, 0.0068, 0.0158},
                {Daily(357.529, 0.9856993), 0, 0, 0.0252},
                {Daily(311.589, 26.4057084), 0.0072, -0.0029, -0.0066},
                {Daily(134.963, 13.064993), 0, 0.0009, -0.0047},
                {Daily(276.617, 0.3287146), 0, 0, -0.0046},
                {Daily(34.226, 1.7484877), 0, 0, 0.0028},
                {Daily(15.134, -0.1589763), -0.0052, 0.0008, 0.0052},
                {Daily(119.743, 0.0036096), 0, 0, 0.004},
                {Daily(239.961, 0.1643573), 0, 0, 0.0019},
                {Daily(25.053, 12.9590088), 0.0043, -0.0009, -0.0044},
            }};
}

namespace JupiterMoonsRotation {

// These rates are already per century and go in without Daily: 91472.9 degrees is a full turn in
// about 144 days, 64.3 one in about 560 years.
constexpr Angle J1{73.32, 91472.9};
constexpr Angle J2{24.62, 45137.2};
constexpr Angle J3{283.9, 4850.7};
constexpr Angle J4{355.8, 1191.3};
constexpr Angle J5{119.9, 262.1};
constexpr Angle J6{229.8, 64.3};
constexpr Angle J7{352.35, 2382.6};
constexpr Angle J8{113.35, 6070};
// All six models of this namespace use this pole, so a change here moves every one of them. They
// differ in meridian and periodic terms.
constexpr Angle POLE_RA{268.05, -0.009};
constexpr Angle POLE_DEC{64.49, 0.003};

IAURotationModel IAUIoRotationModel() {
    return {POLE_RA, POLE_DEC, {200.39, 203.4889538}, {{J3, 0.094, 0.04, -0.085}, {J4, 0.024, 0.011, -0.022}}};
}

IAURotationModel IAUEuropaRotationModel() {
    return {
        POLE_RA,
        POLE_DEC,
        {36.022, 101.3747235},
        {{J4, 1.086, 0.486, -0.98}, {J5, 0.06, 0.026, -0.054}, {J6, 0.015, 0.007, -0.014}, {J7, 0.009, 0.002, -0.008}}};
}

IAURotationModel IAUGanymedeRotationModel() {
    return {POLE_RA,
            POLE_DEC,
            {44.064, 50.3176081},
            {{J4, -0.037, -0.016, 0.033}, {J5, 0.431, 0.186, -0.389}, {J6, 0.091, 0.039, -0.082}}};
}

IAURotationModel IAUCallistoRotationModel() {
    return {POLE_RA,
            POLE_DEC,
            {259.51, 21.5710715},
            {{J5, -0.068, -0.029, 0.061}, {J6, 0.59, 0.254, -0.533}, {J8, 0.01, -0.004, -0.009}}};
}

IAURotationModel IAUAmaltheaRotationModel() {
    return {POLE_RA, POLE_DEC, {231.67, 722.631456}, {{J1, -0.84, -0.36, 0.76}, {Twice(J1), 0.01, 0, -0.01}}};
}

IAURotationModel IAUThebeRotationModel() {
    return {POLE_RA, POLE_DEC, {8.56, 533.70041}, {{J2, -2.11, -0.91, 1.91}, {Twice(J2), 0.04, 0.01, -0.04}}};
}

} // namespace JupiterMoonsRotation

namespace SaturnMoonsRotation {

constexpr Angle S1{177.4, -36505.5};
constexpr Angle S2{300, -7225.9};
constexpr Angle S3{316.45, 506.2};
constexpr Angle S4{345.2, -1016.3};
constexpr Angle S5{29.8, -52.1};
constexpr Angle S6{53.59, -8968.6};
constexpr Angle S7{143.38, -10553.5};
// Not every model below uses this pole: Helene takes only the declination, and Rhea and Titan,
// among others, give their own numbers.
constexpr Angle POLE_RA{40.66, -0.036};
constexpr Angle POLE_DEC{83.52, -0.004};

IAURotationModel IAUMimasRotationModel() {
    // The second term leaves the pole alone and swings the meridian by up to 44.85 degrees each
    // way. At J2000 S3 is 316.45, which adds 30.90; with -0.61 from S1 the meridian comes to
    // 367.75, reduced to 7.75.
    return {POLE_RA, POLE_DEC, {337.46, 381.994555}, {{S1, 13.56, -1.53, -13.48}, {S3, 0, 0, -44.85}}};
}

IAURotationModel IAUEnceladusRotationModel() {
    // Without terms the pole only drifts and the meridian advances evenly, once round in 360 /
    // 262.73 = 1.37 days.
    return {POLE_RA, POLE_DEC, {2.82, 262.7318996}};
}

IAURotationModel IAUTethysRotationModel() {
    return {POLE_RA, POLE_DEC, {10.45, 190.6979085}, {{S2, -9.66, -1.09, -9.6}, {S3, 0, 0, 2.23}}};
}

IAURotationModel IAUTelestoRotationModel() {
    // The last digits of the rate count: 0.0000245 degrees a day more than Tethys adds up to 0.9
    // degrees in a century.
    return {{50.5, -0.036}, {84.06, -0.004}, {56.88, 190.697933}};
}

IAURotationModel IAUCalypsoRotationModel() {
    return {{40.58, -0.036},
            {83.43, -0.004},
            {149.36, 190.6742373},
            {{S6, -13.943, -1.572, -13.849}, {Twice(S6), -1.686, 0.095, 1.685}}};
}

IAURotationModel IAUDioneRotationModel() {
    return {POLE_RA, POLE_DEC, {357, 131.5349316}};
}

IAURotationModel IAUHeleneRotationModel() {
    return {{40.58, -0.036},
            POLE_DEC,
            {245.39, 131.6174056},
            {{S7, 1.662, -0.187, -1.651}, {Twice(S7), 0.024, 0.095, 0.024}}};
}

IAURotationModel IAURheaRotationModel() {
    return {{40.38, -0.036}, {83.55, -0.004}, {233.509, 79.6900478}, {{S4, 3.1, -0.35, -3.08}}};
}

IAURotationModel IAUTitanRotationModel() {
    return {{36.41, -0.036}, {83.94, -0.004}, {189.64, 22.5769768}, {{S5, 2.66, -0.3, -2.64}}};
}

IAURotationModel IAUIapetusRotationModel() {
    // The pole drifts fast enough for the limit of 50 centuries to matter: right ascension stops
    // at 318.16 - 197.45 = 120.71 degrees.
    return {{318.16, -3.949}, {75.03, -1.142}, {350.2, 4.5379572}};
}

IAURotationModel IAUPhoebeRotationModel() {
    return {{355.16, 0}, {68.7, -1.143}, {304.7, 930.833872}};
}

} // namespace SaturnMoonsRotation

namespace UranusMoonsRotation {

constexpr Angle U1{102.23, -2024.22};
constexpr Angle U2{316.41, 2863.96};
constexpr Angle U3{304.01, -51.94};
constexpr Angle U4{308.71, -93.17};
constexpr Angle U5{340.82, -75.32};
constexpr Angle U6{259.14, -504.81};
// With no rate given, the pole stands still apart from the periodic terms.
constexpr Angle POLE_RA{257.43};
constexpr Angle POLE_DEC{-15.1};

IAURotationModel IAUMirandaRotationModel() {
    // The negative rate makes the constructor flip the model, as for the other four moons here.
    // Before periodic terms the tilt is -15.08 - 90 + 180 = 74.92 degrees; the period stays
    // positive, 1.41 days.
    return {POLE_RA,
            {-15.08, 0},
            {30.7, -254.6906892},
            {{U1, 4.41, 4.25, 1.15}, {Twice(U1), -0.04, -0.02, -0.09}, {U2, 0, 0, -1.27}, {Twice(U2), 0, 0, 0.15}}};
}

IAURotationModel IAUArielRotationModel() {
    return {POLE_RA, POLE_DEC, {156.22, -142.8356681}, {{U2, 0, 0, 0.05}, {U3, 0.29, 0.28, 0.08}}};
}

IAURotationModel IAUUmbrielRotationModel() {
    return {POLE_RA, POLE_DEC, {108.05, -86.8688923}, {{U2, 0, 0, -0.09}, {U4, 0.21, 0.2, 0.06}}};
}

IAURotationModel IAUTitaniaRotationModel() {
    return {POLE_RA, POLE_DEC, {77.74, -41.351431}, {{U5, 0.29, 0.28, 0.08}}};
}

IAURotationModel IAUOberonRotationModel() {
    return {POLE_RA, POLE_DEC, {6.77, -26.7394932}, {{U6, 0.16, 0.16, 0.04}}};
}

} // namespace UranusMoonsRotation

namespace MarsMoonsRotation {

constexpr Angle M1 = Daily(169.51, -0.0435764);
// The quadratic coefficient equals that in Phobos's meridian, so the two angles part at a constant
// 0.434915 degrees a day. Changing one alone would break that.
constexpr Angle M2 = Daily(192.93, 1128.40967, 8.864);
constexpr Angle M3 = Daily(53.47, -0.018151);

IAURotationModel IAUPhobosRotationModel() {
    return {
        {317.68, -0.108}, {52.9, -0.061}, {35.06, 1128.844585, 8.864}, {{M1, 1.79, -1.08, -1.42}, {M2, 0, 0, -0.78}}};
}

IAURotationModel IAUDeimosRotationModel() {
    // The fourth amplitude, which no other term here sets, goes with the cosine in the meridian:
    // at J2000 M3 is 53.47, so it adds 0.11 degrees.
    return {{316.65, -0.108}, {53.52, -0.061}, {79.41, 285.161897, 0.52}, {{M3, 2.98, -1.78, -2.58, 0.19}}};
}

} // namespace MarsMoonsRotation

} // namespace Orvane::Astronomy
