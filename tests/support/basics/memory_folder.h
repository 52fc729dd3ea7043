/// Folders that a test makes read-only or full.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/mount.h>

namespace Testing {

/// A small memory file system over a folder, for as long as it lives. Mounting needs root: without it, `Mounted` is
/// false.
class MemoryFolder {
public:
    MemoryFolder(std::filesystem::path folder, std::size_t bytes) : _folder(std::move(folder)) {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        _mounted = mount("tmpfs", _folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    }
    ~MemoryFolder() {
        if (_mounted)
            umount2(_folder.c_str(), MNT_DETACH);
    }
    MemoryFolder(const MemoryFolder&) = delete;
    MemoryFolder& operator=(const MemoryFolder&) = delete;

    bool Mounted() const { return _mounted; }
    void SetReadOnly(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
        ASSERT_EQ(mount(nullptr, _folder.c_str(), nullptr, flags, nullptr), 0) << std::strerror(errno);
    }
    /// Takes up the space that is left.
    void Fill() {
        const std::string block(4096, 'x');
        std::FILE* file = std::fopen((_folder / "filler").c_str(), "wb");
        ASSERT_TRUE(file);
        while (std::fwrite(block.data(), 1, block.size(), file) == block.size() && std::fflush(file) == 0) {
        }
        std::fclose(file);
    }
    void Empty() { std::filesystem::remove(_folder / "filler"); }

private:
    std::filesystem::path _folder;
    bool _mounted = false;
};

} // namespace Testing
