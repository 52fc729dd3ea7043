/*
 * Reads, writes, moves and lists files, reporting failure in two ways. Functions ending in Safe
 * answer with an empty optional or false, and their namesakes without the suffix turn the same
 * failure into a filesystem_error through OrThrow or ThrowIfFailed. Text is read as bytes and
 * turned into UTF-8 by DecodeText. Reads from the streaming assets resolve their path with
 * PackagedFile and then use the same readers.
 */
#include "core/utils/file_utils.h"

#include "engine/host/host.h"
#include "engine/resources/resources.h"

#include <fnmatch.h>
#include <unicode/unistr.h>

namespace Orvane::Utils {

namespace fs = std::filesystem;
namespace Files = Engine::Files;
using namespace std::string_view_literals;

namespace {

constexpr std::string_view FILE_SCHEME = "file://";

struct EncodingInfo {
    Encoding encoding;
    // A mark that contains zero bytes has to be written as an sv literal. Built from a plain
    // literal the view would end at the first zero, and the UTF-32LE mark would shrink to that of
    // UTF-16LE.
    std::string_view byteOrderMark;
    // The converter name that DecodeText hands to ICU.
    const char* name;
};
// The mark of UTF-32LE begins with that of UTF-16LE, so it is tried first.
constexpr EncodingInfo ENCODINGS[] = {{Encoding::Utf8, "\xEF\xBB\xBF", "UTF-8"},
                                      {Encoding::Utf32LE, "\xFF\xFE\0\0"sv, "UTF-32LE"},
                                      {Encoding::Utf32BE, "\0\0\xFE\xFF"sv, "UTF-32BE"},
                                      {Encoding::Utf16LE, "\xFF\xFE", "UTF-16LE"},
                                      {Encoding::Utf16BE, "\xFE\xFF", "UTF-16BE"}};

/// Empty for a relative path that leaves the streaming assets.
Path PackagedFile(const Path& path) {
    if (path.native().starts_with(FILE_SCHEME))
        return RemoveFileScheme(path.native());
    return path.is_absolute() ? path : Files::Inside(Engine::StreamingAssets::Folder(), path.native()).value_or(Path());
}

template <class Content>
Content OrThrow(std::optional<Content> content, const Path& path) {
    if (!content) {
        // The empty optional carries no cause, so it is worked out afterwards: an existing regular
        // file gives io_error, and anything else, a folder included, counts as not found.
        const auto reason = IsFileExists(path) ? std::errc::io_error : std::errc::no_such_file_or_directory;
        throw fs::filesystem_error("cannot read", path, std::make_error_code(reason));
    }
    return std::move(*content);
}

void ThrowIfFailed(std::error_code error, const Path& path) {
    if (error)
        throw fs::filesystem_error("cannot write", path, error);
}

/// Copies to beside the destination first, so that the last step is still a rename.
bool MoveAcrossDevices(const Path& source, const Path& destination) {
    // A rename works only within one file system, so the copy is made in the destination's own
    // folder: "a/b.json" is first written as "a/b.json.moving".
    const Path copy = destination.string() + ".moving";
    std::error_code error;
    if (fs::copy_file(source, copy, fs::copy_options::overwrite_existing, error))
        fs::rename(copy, destination, error);
    // After a failure the unfinished copy goes and the source stays; after a success the source
    // goes.
    DeleteFileSafe(error ? copy : source);
    return !error;
}

} // namespace

Path PersistentDataPath() {
    return Engine::Host::Current().folders.data;
}

Path OtherPersistentDataPath() {
    return PersistentDataPath() / "internal";
}

Path StreamingAssetBundlePath() {
    return Engine::StreamingAssets::Folder();
}

Path GetAssetBundlesPath(const Path& name) {
    // concat adds to the file name itself, where another / would add a folder level: "moons"
    // becomes "moons.engine3d".
    return (StreamingAssetBundlePath() / name).concat(".engine3d");
}

Path EditorAssetBundlesPath() {
    return Engine::Host::Current().folders.packaged.parent_path() / "RawData" / "AssetBundles" / "MacOSX";
}

// Stops early at the root or at an empty path. "/a/b/c" gives "/a" for 2 and "/" for 9; a count of
// zero or less gives the path back.
Path GetParentDirectory(Path path, int parentCount) {
    for (; parentCount > 0 && path.has_relative_path(); --parentCount)
        path = path.parent_path();
    return path;
}

bool IsFilePath(std::string_view path) {
    return path.starts_with("file:") || path.starts_with("jar:file:");
}

std::string AddFileScheme(std::string_view path) {
    return std::string(IsFilePath(path) ? "" : FILE_SCHEME).append(path);
}

std::string RemoveFileScheme(std::string_view path) {
    return std::string(path.substr(path.starts_with(FILE_SCHEME) ? FILE_SCHEME.size() : 0));
}

// Given an empty extension, replace_extension would strip the present one, so that case is kept
// apart. It also supplies a missing dot: "json" and ".json" have the same effect.
Path ChangeExtension(Path path, std::string_view extension) {
    return extension.empty() ? path : path.replace_extension(extension);
}

bool IsFileExists(const Path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Empty means that the path is an address and was not looked up; falseAction is not called then.
// It must hold a function, since calling an empty one throws.
std::optional<bool> IsFileExists(const Path& path, const std::function<void()>& falseAction) {
    if (IsFilePath(path.native()))
        return std::nullopt;
    const bool exists = IsFileExists(path);
    if (!exists)
        falseAction();
    return exists;
}

std::optional<Engine::Bytes> LoadBinaryFromStreamingAssets(const Path& path) {
    return ReadAllBytesSafe(PackagedFile(path));
}

std::optional<std::string> LoadTextFromStreamingAssets(const Path& path) {
    return ReadAllTextSafe(PackagedFile(path));
}

void CopyFileFromStreamingAssets(const Path& source, const Path& destination) {
    WriteAllBytes(destination, OrThrow(LoadBinaryFromStreamingAssets(source), source));
}

// A byte order mark outranks the encoding that the caller names, and it is cut off so that it does
// not end up in the text. The caller's choice counts only when no mark matches.
std::string DecodeText(std::string_view bytes, Encoding encoding) {
    for (const EncodingInfo& info : ENCODINGS) {
        if (bytes.starts_with(info.byteOrderMark)) {
            bytes.remove_prefix(info.byteOrderMark.size());
            encoding = info.encoding;
            break;
        }
    }
    // Already in the target form, so the bytes are copied without a conversion.
    if (encoding == Encoding::Utf8)
        return std::string(bytes);
    std::string text;
    for (const EncodingInfo& info : ENCODINGS)
        if (info.encoding == encoding)
            icu::UnicodeString(bytes.data(), int(bytes.size()), info.name).toUTF8String(text);
    return text;
}

std::string ReadAllText(const Path& path, Encoding encoding) {
    return OrThrow(ReadAllTextSafe(path, encoding), path);
}

std::optional<std::string> ReadAllTextSafe(const Path& path, Encoding encoding) {
    const auto bytes = Files::ReadText(path);
    return bytes ? std::optional(DecodeText(*bytes, encoding)) : std::nullopt;
}

Engine::Bytes ReadAllBytes(const Path& path) {
    return OrThrow(ReadAllBytesSafe(path), path);
}

std::optional<Engine::Bytes> ReadAllBytesSafe(const Path& path) {
    return Files::ReadBytes(path);
}

void WriteAllText(const Path& path, std::string_view contents) {
    ThrowIfFailed(Files::WriteAtomically(path, contents), path);
}

bool WriteAllTextSafe(const Path& path, std::string_view contents) {
    // An error code tests true when it holds an error, so the negation answers true for a
    // successful write.
    return !Files::WriteAtomically(path, contents);
}

void WriteAllBytes(const Path& path, std::span<const std::uint8_t> bytes) {
    ThrowIfFailed(Files::WriteAtomically(path, bytes), path);
}

bool WriteAllBytesSafe(const Path& path, std::span<const std::uint8_t> bytes) {
    return !Files::WriteAtomically(path, bytes);
}

// A missing file leaves the error clear and gives true, so true means that no file is left at the
// path. A folder is not touched and gives true as well.
bool DeleteFileSafe(const Path& path) {
    std::error_code error;
    if (IsFileExists(path))
        fs::remove(path, error);
    return !error;
}

bool MoveFileSafe(const Path& source, const Path& destination) {
    if (!IsFileExists(source))
        return false;
    std::error_code error;
    // An error here needs no check of its own: the rename overwrites it, and fails itself if the
    // folder is missing.
    fs::create_directories(destination.parent_path(), error);
    fs::rename(source, destination, error);
    // Only a move between file systems takes the slower way by copying; any other error is final.
    return error == std::errc::cross_device_link ? MoveAcrossDevices(source, destination) : !error;
}

void DirectoryCopy(const Path& source, const Path& destination, bool copySubDirs) {
    if (!fs::is_directory(source))
        throw fs::filesystem_error("Source directory does not exist or could not be found: " + source.string(),
                                   std::make_error_code(std::errc::no_such_file_or_directory));
    fs::create_directories(destination);
    // The recursive option brings a subfolder along with all its levels, so copySubDirs is decided
    // here once. Files of the same name in the destination are replaced, and others there stay.
    for (const fs::directory_entry& entry : fs::directory_iterator(source))
        if (copySubDirs || !entry.is_directory())
            fs::copy(entry, destination / entry.path().filename(),
                     fs::copy_options::overwrite_existing | fs::copy_options::recursive);
}

// The pattern is a shell wildcard such as "*.json", matched against the file name without its
// folders. Files of a folder come before those of its subfolders; within a folder the order is
// unspecified, so sort the result where order matters.
std::vector<Path> GetAllFiles(const Path& folder, const std::string& pattern) {
    std::vector<Path> files, subfolders;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // Linked folders are not entered, so a link that points back up cannot make the recursion
        // endless. A link to a regular file is still listed.
        if (entry.is_directory() && !entry.is_symlink())
            subfolders.push_back(entry);
        else if (entry.is_regular_file() && fnmatch(pattern.c_str(), entry.path().filename().c_str(), 0) == 0)
            files.push_back(entry);
    }
    for (const Path& subfolder : subfolders)
        for (Path& file : GetAllFiles(subfolder, pattern))
            files.push_back(std::move(file));
    return files;
}

} // namespace Orvane::Utils
