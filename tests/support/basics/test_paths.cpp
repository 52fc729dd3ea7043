/*
 * Derives the tests' folders from paths compiled in as macros, and makes and deletes temporary
 * folders.
 */
#include "support/basics/test_paths.h"

#include <cstdlib>

namespace Testing {

std::filesystem::path SourceDir() {
    return SOURCE_DIR;
}

std::filesystem::path BuildDir() {
    return BUILD_DIR;
}

std::filesystem::path DataDir() {
    return BuildDir() / "share/skyloom";
}

std::filesystem::path ScreenshotPath(const std::string& name) {
    std::filesystem::create_directories(BuildDir() / "screenshots");
    return BuildDir() / "screenshots" / (name + ".png");
}

std::filesystem::path TestDataDir() {
    return SourceDir() / "tests/data";
}

std::filesystem::path ReferenceDir() {
    return REFERENCE_DIR;
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "skyloom-test-XXXXXX";
    // mkdtemp writes the unique ending over the X's in place, so the pattern must be writable and
    // afterwards holds the real path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create " + pattern);
    _path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // The overload with an error code reports a failed deletion without throwing, which in a
    // destructor would end the process.
    std::filesystem::remove_all(_path, ignored);
}

} // namespace Testing
