/// The memory behind operator new, for the program and the test programs that count it. Any thread may call these.
#pragma once

#include <cstddef>

/// The sanitizers have operators new and delete of their own, which must stay paired: under them, a program keeps
/// theirs.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ENGINE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ENGINE_SANITIZED 1
#endif
#endif
#ifndef ENGINE_SANITIZED
#define ENGINE_SANITIZED 0
#endif

namespace Engine::MemoryBlocks {

/// Blocks this large or larger, such as decoded pictures, tiles and files read whole, get a mapping of their own,
/// which goes back to the system as soon as they are freed. The C library's heaps then hold only smaller blocks, and
/// keep none of the large ones that workers free: each visit to a body would otherwise add to the process's size.
inline constexpr std::size_t OWN_MAPPING_BYTES = 256 << 10;

/// Null when there is no memory. Aligned for any type of its size, as operator new must be.
void* Allocate(std::size_t size) noexcept;
/// Takes what Allocate gave, or null.
void Release(void* block) noexcept;

} // namespace Engine::MemoryBlocks
