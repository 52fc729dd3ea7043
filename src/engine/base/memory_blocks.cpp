#include "engine/base/memory_blocks.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>

namespace Engine::MemoryBlocks {
namespace {

/// In front of each block of its own mapping, which begins a page. Blocks of the heap never begin at this offset
/// with these words in front: the words are checked before a block is taken for one of ours.
struct Header {
    std::uint64_t mark;
    std::uint64_t size;
    std::uint64_t check;
};
constexpr std::uint64_t MARK = 0x5b0c'6a41'e7d2'93f1;
/// Keeps the block aligned to a cache line, beyond what any type asks.
constexpr std::size_t HEADER_BYTES = 64;
constexpr std::uintptr_t PAGE_MASK = 4096 - 1;

} // namespace

void* Allocate(std::size_t size) noexcept {
    if (size < OWN_MAPPING_BYTES)
        return std::malloc(size == 0 ? 1 : size);
    if (size > SIZE_MAX - HEADER_BYTES)
        return nullptr;
    void* mapping = mmap(nullptr, size + HEADER_BYTES, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        return nullptr;
    *static_cast<Header*>(mapping) = {MARK, size, MARK ^ size};
    return static_cast<char*>(mapping) + HEADER_BYTES;
}

void Release(void* block) noexcept {
    if (!block)
        return;
    if ((reinterpret_cast<std::uintptr_t>(block) & PAGE_MASK) == HEADER_BYTES) {
        // The words in front lie on the block's own page, so they can be read whatever gave the block.
        auto* header = reinterpret_cast<Header*>(static_cast<char*>(block) - HEADER_BYTES);
        if (header->mark == MARK && header->check == (MARK ^ header->size)) {
            munmap(header, header->size + HEADER_BYTES);
            return;
        }
    }
    std::free(block);
}

} // namespace Engine::MemoryBlocks
