/// The packaged pages. The streaming asset "html.txt" lists the files under "HTML", one a line; they are copied to the
/// cache folder on first use, where pages made at run time can lie beside them and link to them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Orvane::Interface {

class WebView;

namespace LocalHtmlWebViewExtensions {

/// Copies the files: once a run, and again if forced or if the folder has vanished.
void PrepareLocalHtmlData(bool force = false);
std::filesystem::path LocalHtmlPath();
/// "file:///...", without a final slash.
std::string LocalHtmlUrl();

/// `url` is LocalHtmlUrl, a slash and the page's relative path.
bool LoadLocalURL(WebView& view, const std::string& url);
/// Shows the text as a temporary page among the local files. False, and the view is untouched, if it cannot be written.
bool LoadHtmlStringWithLocalHtmlResources(WebView& view, std::string_view html);
/// `path` is LocalHtmlPath joined with the file's relative path.
std::optional<std::string> ReadTextLocalHtmlResource(const std::filesystem::path& path);

} // namespace LocalHtmlWebViewExtensions
} // namespace Orvane::Interface

namespace Orvane::Interface::LocalHtmlWebViewExtensions {

/// Makes what this file keeps for a run; the run's list calls it.
void MakeLocalHtmlParts();

} // namespace Orvane::Interface::LocalHtmlWebViewExtensions
