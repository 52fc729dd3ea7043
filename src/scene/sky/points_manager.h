/// Builds the scene's point clouds: the stars and the Milky Way from packaged files, the galaxy's glow and the two
/// belts at random. A file that is missing or damaged is logged, and its cloud stays null.
#pragma once

#include "render/points/gl_points_data.h"

#include <span>

namespace Orvane::Skyloom {

class PointsManager {
public:
    using Cloud = std::shared_ptr<GLPointsData>;

    struct Config {
        GLPointsParams GalaParams, GalaxyFogParams, StarParams, AsteroidParams, KuiperParams;

        static Config GetPointSettings();
    };

    void LoadStars();
    void LoadGala();
    void LoadBelts();
    /// The sprites for a stereo TV are half as wide, since its picture is stretched.
    void ApplyTextures(bool for3dTV) const;

    /// A count, then position, colour and size of each point.
    static Cloud ReadBinaryPoints(std::span<const std::uint8_t> file, Engine::Quaternion rotation, float scale);

    /// What the star camera draws, and what the main camera draws.
    GLPointsList AllPoints1, AllPoints2;
    Cloud starsPointsData, galaxyPointsData, galaxyFogPointsData;
    Cloud asteroidPointsData1, asteroidPointsData2, kuiperPointsData1, kuiperPointsData2;

private:
    Config _config = Config::GetPointSettings();
};

} // namespace Orvane::Skyloom
