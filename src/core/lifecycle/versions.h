/// Which app and which build this is. The version comes from the packaged "versions.json", read on first use.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Orvane {

/// Two to four numbers. "1.2" and "1.2.0" are different versions.
class AppVersion {
public:
    /// "0.0.0".
    AppVersion() = default;
    static std::optional<AppVersion> Parse(std::string_view text);

    int Major() const { return _numbers[0]; }
    int Minor() const { return _numbers[1]; }
    /// These two are -1 when the version does not give them.
    int Build() const { return _numbers.size() > 2 ? _numbers[2] : -1; }
    int Revision() const { return _numbers.size() > 3 ? _numbers[3] : -1; }
    std::string ToString() const;

    auto operator<=>(const AppVersion&) const = default;

private:
    std::vector<int> _numbers{0, 0, 0};
};

namespace AppIdentifier {

/// The app's name in the texts that the user reads.
inline constexpr std::string_view PRODUCT_NAME = "Skyloom";

/// The app's name at the maker's services, with the store channel: "skyloom-google".
std::string ApplicationIdentifier();

} // namespace AppIdentifier

namespace Versions {

/// Reads the file again; answers IsInited.
bool Init();
/// Whether the file was read. If not, the version is 0.0.0 and the texts are "Unknown".
bool IsInited();
std::filesystem::path FilePath();

const AppVersion& Version();
inline const AppVersion& OldestVersion() {
    return Version();
}
const std::string& GitHash();
const std::string& BundleId();

/// The first call of a run compares the version with the stored one, and then stores it.
bool IsNewVersionLaunch();
/// What the previous run stored; "0.0" after a fresh installation.
const AppVersion& PreviousVersion();

} // namespace Versions
/// Makes what this file keeps for a run; the run's list calls it.
void MakeVersionsParts();

} // namespace Orvane
