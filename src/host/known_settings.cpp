/*
 * Holds the table of setting names with their kinds and ranges, and checks a freshly loaded
 * settings file against it before handing the settings to the caller.
 */
#include "host/known_settings.h"

namespace Desktop {
namespace {

using Kind = Engine::Settings::Known::Kind;

// The two numbers are the lowest and highest value expected: a "dpi" of 60 falls below 72 and is
// warned about. A setting that the program starts to read needs a row here, or users who set it
// are warned that it is unknown.
constexpr Engine::Settings::Known KNOWN[] = {
    {"window.width", Kind::Number, 320, 8192},
    {"window.height", Kind::Number, 320, 8192},
    {"window.fullscreen", Kind::Flag},
    {"dpi", Kind::Number, 72, 800},
    {"quality", Kind::Number, 0, 100},
    {"servers.config", Kind::Text},
    {"servers.rate", Kind::Text},
    {"servers.satellites", Kind::Text},
    {"servers.content", Kind::Text},
    {"servers.documents", Kind::Text},
    {"servers.gallery", Kind::Text},
    {"servers.galleryFiles", Kind::Text},
    {"servers.packs", Kind::Text},
    {"servers.adverts", Kind::Text},
    {"servers.encyclopedia", Kind::Text},
    {"servers.ping", Kind::Text},
    {"servers.stallSeconds", Kind::Number, 0.1, 86400},
    {"storeHost", Kind::Text},
    {"iosStoreHost", Kind::Text},
    {"storePublisher", Kind::Text},
    {"supportEmail", Kind::Text},
    {"links.short", Kind::Text},
    {"links.iosStore", Kind::Text},
    {"links.androidStore", Kind::Text},
    {"crashReports", Kind::Flag},
    // Out of range, these give no place at all, which the location service reports.
    {"location.latitude", Kind::Number},
    {"location.longitude", Kind::Number},
    {"keys.enableIDFA", Kind::Flag},
    {"keys.*", Kind::Text},
};

} // namespace

Engine::Settings LoadSettings(const std::filesystem::path& file) {
    Engine::Settings settings = Engine::Settings::Load(file);
    settings.Check(KNOWN);
    return settings;
}

} // namespace Desktop
