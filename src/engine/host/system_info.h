/// What the host knows about the machine and the user's regional choices.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Engine {

enum class Platform { Android, IPhone, WindowsStore, Other };

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

struct SystemFacts {
    /// Whose identifiers and server paths the app uses. The desktop answers as Android.
    Platform platform = Platform::Android;
    std::optional<int> androidApiLevel;
    std::string operatingSystem;
    std::string model;
    std::string processorType;
    int processorCount = 1;
    /// Megabytes; here and in the two ids, 0 is unknown.
    int systemMemorySize = 0, graphicsMemorySize = 0;
    int graphicsDeviceId = 0, graphicsVendorId = 0;
    std::string graphicsApiVersion;
    /// Ten times the shader model; OpenGL ES 3.0 is 35.
    int graphicsShaderLevel = 35;
    bool supportsVertexPrograms = true;
    bool supportsComputeShaders = false;
    bool supportsTouchPressure = false;
    bool supportsAccelerometer = false, supportsGyroscope = false, supportsLocationService = false;
    /// The store packages on the device; a desktop has none.
    std::vector<std::string> installedPackages;
};

class SystemInfo {
public:
    virtual ~SystemInfo() = default;

    /// The same for the whole run.
    virtual const SystemFacts& Facts() const = 0;
    /// The language and the country, as in "en_US".
    virtual std::string Locale() const = 0;
    virtual bool Is24HourFormat() const = 0;
    /// Whether there is a network; not whether it leads anywhere.
    virtual NetworkReachability Reachability() const = 0;
};

} // namespace Engine
