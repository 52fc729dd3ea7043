/// Where tests find their inputs and leave their outputs.
#pragma once

#include <filesystem>

namespace Testing {

std::filesystem::path SourceDir();
std::filesystem::path BuildDir();
/// The app's packaged data, with the folders "resources" and "streaming".
std::filesystem::path DataDir();
/// `<build>/screenshots/<name>.png`; the folder exists.
std::filesystem::path ScreenshotPath(const std::string& name);
/// Published figures that the accuracy tests compare with and that may be kept with the code: the JPL positions,
/// the lunar theory's check values, the Galilean terms and the IAU/USGS gazetteer (see docs/credits.md).
std::filesystem::path TestDataDir();
/// Reference data whose licence asks for more than a credit (the star list, the maps), kept outside the repository.
/// May be absent: see SKIP_WITHOUT_REFERENCE.
std::filesystem::path ReferenceDir();

/// An empty folder that is deleted with this object.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return _path / relative; }

private:
    std::filesystem::path _path;
};

} // namespace Testing

#define SKIP_WITHOUT_REFERENCE()                                                                                       \
    if (!std::filesystem::exists(Testing::ReferenceDir()))                                                             \
    GTEST_SKIP() << "no reference data, which its licence keeps outside the repository; set SKYLOOM_REFERENCE_DIR"
