/// The app's folders, and file routines. The Safe forms answer none or false where the plain ones throw
/// std::filesystem::filesystem_error. Files are replaced atomically. Any thread, while the application runs.
#pragma once

#include "engine/base/files.h"

#include <functional>

namespace Orvane::Utils {

using Path = std::filesystem::path;

/// What a text without a byte-order mark is taken to be.
enum class Encoding { Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

/// The writable data folder.
Path PersistentDataPath();
/// Where earlier versions kept the content packs.
Path OtherPersistentDataPath();
Path StreamingAssetBundlePath();
/// The packaged bundle of that name.
Path GetAssetBundlesPath(const Path& name);
/// Where bundles lie during development, beside the packaged data.
Path EditorAssetBundlesPath();
inline Path EditorAssetsPath() {
    return EditorAssetBundlesPath();
}
Path GetParentDirectory(Path path, int parentCount);

/// Whether `path` is a "file:" or "jar:file:" address.
bool IsFilePath(std::string_view path);
std::string AddFileScheme(std::string_view path);
std::string RemoveFileScheme(std::string_view path);
inline std::string AddAssetBundlePrefix(std::string_view path) {
    return AddFileScheme(path);
}
/// An empty extension changes nothing.
Path ChangeExtension(Path path, std::string_view extension);

bool IsFileExists(const Path& path);
/// No answer for an address; for a missing file `falseAction` runs.
std::optional<bool> IsFileExists(const Path& path, const std::function<void()>& falseAction);

/// These take a whole path, a "file://" address, or a path relative to the streaming assets.
std::optional<Engine::Bytes> LoadBinaryFromStreamingAssets(const Path& path);
std::optional<std::string> LoadTextFromStreamingAssets(const Path& path);
void CopyFileFromStreamingAssets(const Path& source, const Path& destination);

/// As UTF-8, without the byte-order mark.
std::string DecodeText(std::string_view bytes, Encoding encoding = Encoding::Utf8);
std::string ReadAllText(const Path& path, Encoding encoding = Encoding::Utf8);
std::optional<std::string> ReadAllTextSafe(const Path& path, Encoding encoding = Encoding::Utf8);
Engine::Bytes ReadAllBytes(const Path& path);
std::optional<Engine::Bytes> ReadAllBytesSafe(const Path& path);
void WriteAllText(const Path& path, std::string_view contents);
bool WriteAllTextSafe(const Path& path, std::string_view contents);
void WriteAllBytes(const Path& path, std::span<const std::uint8_t> bytes);
bool WriteAllBytesSafe(const Path& path, std::span<const std::uint8_t> bytes);

/// A missing file counts as deleted.
bool DeleteFileSafe(const Path& path);
/// Creates the destination's folder. A move that fails leaves the old destination as it was.
bool MoveFileSafe(const Path& source, const Path& destination);
void DirectoryCopy(const Path& source, const Path& destination, bool copySubDirs);
/// The files of a folder that match a pattern such as "*.json", then those of each subfolder.
std::vector<Path> GetAllFiles(const Path& folder, const std::string& pattern);

/// Neither has anything to do on Android or the desktop.
inline void SetNoBackupFlag(const Path& /*path*/) {}
inline void PostNativeNotification(std::string_view /*name*/) {}

} // namespace Orvane::Utils
