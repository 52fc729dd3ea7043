// Constants with an "f" are single-precision values by definition; widening them is intended.
#include "astronomy/bodies/catalogue.h"

#include "astronomy/bodies/body_math.h"
#include "astronomy/theories/elliptical_orbit.h"
#include "astronomy/theories/lunar_elp82_orbit.h"
#include "astronomy/theories/moons/jupiter_moons_orbit.h"
#include "astronomy/theories/moons/saturn_moons_orbit.h"
#include "astronomy/theories/moons/uran_moons_orbit.h"
#include "astronomy/theories/rotation/earth_rotation_model.h"
#include "astronomy/theories/rotation/moons_rotation.h"
#include "astronomy/theories/rotation/simple_rotation_model.h"
#include "astronomy/theories/rotation/uniform_rotation_model.h"
#include "astronomy/theories/sun_orbit.h"
#include "astronomy/theories/vsop87_orbits.h"

#include <map>

namespace Orvane::Astronomy {
namespace {

using AstroConstants::J2000;
using OrbitPtr = std::unique_ptr<Orbit>;
using RotationPtr = std::unique_ptr<RotationModel>;

/// 10 h 33 min 38 s, from the waves that the planet raises in its rings; the radio period of the Voyagers was longer.
constexpr double SATURN_DAY = (10 + (33 + 38 / 60.0) / 60) / 24;

/// Pericentre (km), eccentricity, inclination, node, argument of pericentre, mean anomaly (degrees), period, epoch.
OrbitPtr Ellipse(double q, double e, double i, double node, double pericenter, double anomaly, double period,
                 double epoch) {
    return std::make_unique<EllipticalOrbit>(q, e, i, node, pericenter, anomaly, period, epoch);
}

// Only the period is required, in days. With the rest left out, as for Makemake, the axis gets no
// tilt or node and the angle counts from zero at J2000.
RotationPtr Uniform(double period, double offset = 0, double epoch = J2000, double inclination = 0, double node = 0) {
    return std::make_unique<UniformRotationModel>(period, offset, epoch, inclination, node);
}

RotationPtr Precessing(double period, double inclination, double node, double precessionPeriod) {
    return std::make_unique<PrecessingRotationModel>(period, 0, J2000, inclination, node, precessionPeriod);
}

RotationPtr Simple(double poleRa, double poleDec, double period, bool ecliptic = false) {
    return std::make_unique<SimpleRotationModel>(poleRa, poleDec, period, ecliptic);
}

// Moves a model held by value to the heap, so that a body can own it like the other kinds.
RotationPtr Iau(IAURotationModel model) {
    return std::make_unique<IAURotationModel>(std::move(model));
}

// Owns every body under its object name. Moons keep plain references to their planet through their
// frames, so a planet must stay in the table as long as its moons do; the map holds pointers, so
// later insertions do not move a body.
class Catalogue {
public:
    // The planets come first, because adding a moon looks its planet up. The last three groups
    // look nothing up and could go in any order.
    Catalogue() {
        AddPrimaryPlanets();
        AddMarsMoons();
        AddJupiterMoons();
        AddSaturnMoons();
        AddUranusMoons();
        AddNeptuneMoons();
        AddPlutoSystem();
        AddDwarfs();
        AddComets();
    }

    // The match is exact, so "earth" finds nothing while "Earth" does. An unknown name gives null
    // and adds no entry.
    std::shared_ptr<IBodyMath> Find(std::string_view name) const {
        const auto found = _bodies.find(name);
        return found == _bodies.end() ? nullptr : found->second;
    }

private:
    // The key is only a view of the name, so the characters must outlive the table, as the string
    // literals of the entries do. Names must be unique: a second body under the same name would
    // replace the first and could destroy a planet that the frames of its moons still refer to.
    void Add(CatalogueEntry entry, OrbitPtr orbit, RotationPtr rotation, const SharedFrame& bodyFrame,
             const SharedFrame& orbitFrame) {
        _bodies[entry.objectName] =
            std::make_shared<BodyMath>(std::move(orbit), std::move(rotation), bodyFrame, orbitFrame);
    }

    // The frame has no frozen epoch, so it follows the parent's equator at each date asked for. A
    // parent that has not been added yet makes at() throw std::out_of_range.
    SharedFrame EquatorOf(CatalogueEntry parent) const {
        // Looked up in the table and not through `*parent`, which would call FindBodyMath while
        // its static catalogue is still being built; entering that initialisation again is
        // undefined behaviour.
        return std::make_shared<BodyMeanEquatorFrame>(*_bodies.at(parent.objectName));
    }

    /// What circles the Sun has its orbit and its axes in the ecliptic's frame.
    void AddHeliocentric(CatalogueEntry entry, OrbitPtr orbit, RotationPtr rotation) {
        Add(entry, std::move(orbit), std::move(rotation), _ecliptic, _ecliptic);
    }

    // The two parts use different frames: the rotation is referred to the J2000 equator, the orbit
    // to the equator of `planet`. Changing a planet's pole therefore tilts the orbits of its moons
    // as well.
    void AddMoon(CatalogueEntry planet, CatalogueEntry entry, OrbitPtr orbit, RotationPtr rotation) {
        Add(entry, std::move(orbit), std::move(rotation), _equator, EquatorOf(planet));
    }

    void AddPrimaryPlanets() {
        using VSOP87Orbits::CreateVSOP87Orbit;
        using Planets = PrimaryPlanets;
        AddHeliocentric(Planets::sun, std::make_unique<SunOrbit>(), Simple(286.13, 63.87, 25.05));
        AddHeliocentric(Planets::mercury, CreateVSOP87Orbit("vsop87-mercury"), Simple(281.01f, 61.45f, 58.646f));
        // The period is negative because Venus spins backwards.
        AddHeliocentric(Planets::venus, CreateVSOP87Orbit("vsop87-venus"), Simple(272.76f, 67.16f, -243.0185f));
        AddHeliocentric(Planets::earth, CreateVSOP87Orbit("vsop87-earth"), std::make_unique<EarthRotationModel>());
        // Neither helper fits the Moon: its axes are referred to the J2000 equator, but its orbit
        // to the ecliptic and not to the Earth's equator.
        Add(Planets::moon, std::make_unique<LunarElp82Orbit>(), Iau(IAULunarRotationModel()), _equator, _ecliptic);
        // Mars circles the Sun in the ecliptic's frame like the other planets, but its rotation
        // model is referred to the J2000 equator, hence the plain Add.
        Add(Planets::mars, CreateVSOP87Orbit("vsop87-mars"),
            std::make_unique<IAUPrecessingRotationModel>(317.68143, -0.1061, 52.8865, -0.0609, 176.63, 350.89198226),
            _equator, _ecliptic);
        // The period is 9 h 55 min 41 s, or about 870.27 degrees a day.
        AddHeliocentric(Planets::jupiter, CreateVSOP87Orbit("vsop87-jupiter"),
                        Uniform(0.41366470833333335, 334, J2000, 2.22f, 337.8f));
        // SATURN_DAY works out as 33 + 38/60 = 33.633 min, then 10.5606 h, then 0.44002 days.
        AddHeliocentric(Planets::saturn, CreateVSOP87Orbit("vsop87-saturn"),
                        Uniform(SATURN_DAY, 358.93f, J2000, 28.052f, 169.528f));
        // An inclination above 90 degrees tips the pole past the ecliptic, so the spin is
        // retrograde although the period, 17.24 h, is positive.
        AddHeliocentric(Planets::uranus, CreateVSOP87Orbit("vsop87-uranus"),
                        Uniform(0.7183333333333333, 331.13f, J2000, 97.722f, 167.647f));
        AddHeliocentric(Planets::neptune, CreateVSOP87Orbit("vsop87-neptune"),
                        Uniform(0.67125, 228.66f, J2000, 28.03f, 49.24f));
        // This is the barycentre's path, not Pluto's own. Pericentre and period are given
        // separately and have to agree: 4.428e9 km / (1 - 0.2502) is a semi-major axis of 5.906e9
        // km or 39.48 au, and 39.48^1.5 gives the 248 years that 90602 days make.
        AddHeliocentric(Planets::pluto,
                        Ellipse(4428386066.315085, 0.2501753599414292, 17.16199718711267, 110.287812906307,
                                113.3691987692342, 37.59868860482319, 90602.24500390254, 2457218),
                        Simple(300, 42.95f, 6.387206f));
    }

    void AddMarsMoons() {
        using namespace MarsMoonsRotation;
        // An entry is just a name, so this copy looks nothing up.
        const CatalogueEntry mars = PrimaryPlanets::mars;
        AddMoon(mars, MarsMoons::phobos,
                Ellipse(9235.60428, 0.0151, 1.082, 16.946, 157.116, 271.138, 0.31891023, 2455198),
                Iau(IAUPhobosRotationModel()));
        AddMoon(mars, MarsMoons::deimos,
                Ellipse(23455.457144, 3.3e-4, 1.791, 318.37, 358.233, 158.554, 1.2624407, 2455198),
                Iau(IAUDeimosRotationModel()));
    }

    void AddJupiterMoons() {
        using namespace JupiterMoonsOrbit;
        using namespace JupiterMoonsRotation;
        const CatalogueEntry jupiter = PrimaryPlanets::jupiter;
        AddMoon(jupiter, JupiterMoons::io, IoOrbit(), Iau(IAUIoRotationModel()));
        AddMoon(jupiter, JupiterMoons::europa, EuropaOrbit(), Iau(IAUEuropaRotationModel()));
        AddMoon(jupiter, JupiterMoons::ganymede, GanymedeOrbit(), Iau(IAUGanymedeRotationModel()));
        AddMoon(jupiter, JupiterMoons::callisto, CallistoOrbit(), Iau(IAUCallistoRotationModel()));
    }

    void AddSaturnMoons() {
        using namespace SaturnMoonsOrbit;
        using namespace SaturnMoonsRotation;
        const CatalogueEntry saturn = PrimaryPlanets::saturn;
        AddMoon(saturn, SaturnMoons::mimas, MimasOrbit(), Iau(IAUMimasRotationModel()));
        AddMoon(saturn, SaturnMoons::enceladus, EnceladusOrbit(), Iau(IAUEnceladusRotationModel()));
        AddMoon(saturn, SaturnMoons::tethys, TethysOrbit(), Iau(IAUTethysRotationModel()));
        AddMoon(saturn, SaturnMoons::dione, DioneOrbit(), Iau(IAUDioneRotationModel()));
        AddMoon(saturn, SaturnMoons::rhea, RheaOrbit(), Iau(IAURheaRotationModel()));
        AddMoon(saturn, SaturnMoons::titan, TitanOrbit(), Iau(IAUTitanRotationModel()));
        AddMoon(saturn, SaturnMoons::iapetus, IapetusOrbit(), Iau(IAUIapetusRotationModel()));
        // Hyperion's rotation is referred to Saturn's equator, like its orbit, so AddMoon with its
        // J2000 equator would turn the axis wrongly.
        Add(SaturnMoons::hyperion, HyperionOrbit(), Precessing(5, 61, 145, 7.0128), EquatorOf(saturn),
            EquatorOf(saturn));
    }

    void AddUranusMoons() {
        using namespace UranusMoonsRotation;
        using UranMoonsOrbit::CreateUranianSatelliteOrbit;
        const CatalogueEntry uranus = PrimaryPlanets::uranus;
        // The number selects the satellite's orbit, from 0 for Miranda to 4 for Oberon, so name,
        // number and rotation model have to stay matched.
        AddMoon(uranus, UranusMoons::miranda, CreateUranianSatelliteOrbit(0), Iau(IAUMirandaRotationModel()));
        AddMoon(uranus, UranusMoons::ariel, CreateUranianSatelliteOrbit(1), Iau(IAUArielRotationModel()));
        AddMoon(uranus, UranusMoons::umbriel, CreateUranianSatelliteOrbit(2), Iau(IAUUmbrielRotationModel()));
        AddMoon(uranus, UranusMoons::titania, CreateUranianSatelliteOrbit(3), Iau(IAUTitaniaRotationModel()));
        AddMoon(uranus, UranusMoons::oberon, CreateUranianSatelliteOrbit(4), Iau(IAUOberonRotationModel()));
    }

    void AddNeptuneMoons() {
        const CatalogueEntry neptune = PrimaryPlanets::neptune;
        // Triton's spin and orbit share one period, which keeps the same side towards Neptune. The
        // two inclinations cannot be compared: 156.8 degrees is measured from Neptune's equator
        // and means a retrograde orbit, 110.44 from the J2000 equator.
        AddMoon(neptune, NeptuneMoons::triton,
                Ellipse(354757.17961, 2.285e-5, 156.82624, 147.899288, 293.0924, 315.726316, 5.8768541, 2447763.5),
                Uniform(5.8768541, 77.41f, 2447763.5, 110.44f, 206.17f));
        // Orbit and rotation each carry their own epoch, here 1459.5 days apart, so an angle may
        // only be changed together with the epoch beside it.
        AddMoon(neptune, NeptuneMoons::larissa,
                Ellipse(73445.0328, 0.0014, 0.744, 324.857, 215.004, 157.543, 0.554654, J2000),
                Uniform(0.554654, 179.41f, 2450085.5, 46.59f, 29.36f));
        AddMoon(neptune, NeptuneMoons::proteus,
                Ellipse(117529.38241175, 5e-4, 1.09, 330.943, 267.246, 213.916, 1.122315, 2450085.5),
                Uniform(1.122315, 93.38f, 2450085.5, 47.09f, 29.27f));
        // Nereid is not locked to its orbit: it turns in 0.48 days, or 11.52 h, and takes 360 days
        // to go round.
        AddMoon(neptune, NeptuneMoons::nereid,
                Ellipse(1371733.392, 0.7512, 28.385, 190.678, 17.69, 36.056, 360.13619, 2447763.5),
                Uniform(0.48, 0, 2447763.5));
    }

    void AddPlutoSystem() {
        // Pluto and Charon circle their barycentre on opposite sides. Their arguments of
        // pericentre differ by 180 degrees (337.92 and 157.92) and their mean anomalies by a full
        // turn, which is no difference; period, shape and plane are the same. Edit both together
        // or they drift out of line. The frames are the reverse of a moon's: axes in the ecliptic,
        // orbit in the J2000 equator.
        Add(PlutoSystem::pluto,
            Ellipse(2035.9818396, 0.003484, 96.168, 223.0539, 337.92, -483.0139, 6.387206, 2452600.5),
            Uniform(6.387206, 320.75, 2452600.5, 115.6f, 228.34f), _ecliptic, _equator);
        Add(PlutoSystem::charon,
            Ellipse(17466.3345384, 0.003484, 96.168, 223.0539, 157.92, -123.0139, 6.387206, 2452600.5),
            Uniform(6.387206, 140.4f, 2452600.5, 115.9f, 227.3f), _ecliptic, _equator);
    }

    void AddDwarfs() {
        // Rotation periods known in hours are divided by 24, since the models take days.
        AddHeliocentric(Dwarfs::Ceres,
                        Ellipse(380974344.9249533, 0.0793, 10.584, 80.483, 74.043, 232.067, 1680.201135, 2452600.5),
                        Uniform(9.07417 / 24, 339.85f, 2449249.91125, 11, 29));
        AddHeliocentric(Dwarfs::Makemake,
                        Ellipse(5790527266.980179, 0.1519, 28.998, 79.416, 245.848, 213.919, 112617.16725, 2453600.5),
                        Uniform(22.83 / 24));
        AddHeliocentric(Dwarfs::Haumea,
                        Ellipse(5259352022.338433, 0.1888, 28.195, 121.895, 239.512, 198.075, 104210.208, 2453600.5),
                        Uniform(3.9152 / 24));
        AddHeliocentric(Dwarfs::Sedna,
                        Ellipse(11341677416.012491, 0.8574, 11.93, 144.493, 311.827, 357.881, 4477529.98725, 2453200.5),
                        Uniform(10.0 / 24));
        // This period is already in days, so it is not divided by 24 like its neighbours.
        AddHeliocentric(Dwarfs::Eris,
                        Ellipse(5656101851.683166, 0.4416, 44.177, 35.875, 151.311, 197.538, 203498.307, 2453600.5),
                        Uniform(15.79, 0, J2000, 79.8f, 144));
        AddHeliocentric(
            Dwarfs::Eros,
            Ellipse(169659895.06269398, 0.2222885, 10.830143, 304.430882, 178.613184, 208.403434, 643.20525, 2451171),
            Uniform(5.27 / 24, 338.165f, J2000, 78.7f, 107.23f));
    }

    void AddComets() {
        // With an eccentricity this close to 1 the orbit is very long, so tiny angles matter: a
        // mean anomaly of -0.007 degrees over 921672 days puts the epoch about 17.9 days before
        // pericentre.
        AddHeliocentric(Comets::HaleBopp,
                        Ellipse(136753696.71743938, 0.995068, 89.43, 282.4707, 130.5887, -0.007, 921671.85, 2450520.5),
                        Uniform(11.47 / 24));
        // The inclination above 90 degrees makes the orbit retrograde. A mean anomaly of 38.38
        // degrees puts the epoch about 2933 days after pericentre.
        AddHeliocentric(
            Comets::Halley,
            Ellipse(87660832.10374054, 0.967143, 162.26269, 58.420081, 111.332485, 38.384264, 27506.9775, 2449400.5),
            Precessing(7, 66, 0, 3.6525));
        AddHeliocentric(
            Comets::Borrelly,
            Ellipse(203184536.09070274, 0.623908, 30.324612, 75.424869, 353.375385, 358.956091, 2506.718055, 2452174.5),
            Uniform(1, 0, J2000, 90, 315));
        // The mean anomaly is zero, so the epoch is itself the moment of pericentre.
        AddHeliocentric(
            Comets::IkeyaZhang,
            Ellipse(75857519.21742076, 0.990111, 28.1206, 93.3718, 34.6666, 0, 134113.1911665, 2452352.47847),
            Uniform(7));
    }

    // Set before the constructor's body runs, so the Add methods can already use both frames.
    SharedFrame _ecliptic = BodyMath::EclipticFrame();
    SharedFrame _equator = BodyMath::EquatorFrame();
    std::map<std::string_view, std::shared_ptr<IBodyMath>> _bodies;
};

} // namespace

std::shared_ptr<IBodyMath> FindBodyMath(std::string_view objectName) {
    // The language runs this initialisation once, even if several threads arrive together; later
    // calls only search the table.
    static const Catalogue catalogue;
    return catalogue.Find(objectName);
}

} // namespace Orvane::Astronomy
