/*
 * Checks an allocator that gives blocks from OWN_MAPPING_BYTES upwards a mapping of their own and
 * takes smaller ones from the heap. Release gets only the pointer, so it must tell the two kinds
 * apart by itself.
 */
#include "engine/base/memory_blocks.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace Engine;

namespace {

std::uintptr_t PageOffset(const void* block) {
    return reinterpret_cast<std::uintptr_t>(block) & 4095;
}

} // namespace

TEST(MemoryBlocks, BlocksOfEverySizeAreAlignedWholeAndGiveBack) {
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{4096}, MemoryBlocks::OWN_MAPPING_BYTES - 1,
          MemoryBlocks::OWN_MAPPING_BYTES, std::size_t{3} << 20}) {
        void* block = MemoryBlocks::Allocate(size);
        ASSERT_NE(block, nullptr) << size;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u) << size;
        // Writing every byte shows that the block is as large as was asked for.
        std::memset(block, 0xa5, size);
        MemoryBlocks::Release(block);
    }
    MemoryBlocks::Release(nullptr);
    // Anything added to this size for bookkeeping or rounding would wrap round to a tiny block.
    EXPECT_EQ(MemoryBlocks::Allocate(SIZE_MAX - 8), nullptr);
}

TEST(MemoryBlocks, AHeapBlockThatBeginsWhereAMappedOneWouldGoesBackToTheHeap) {
    void* large = MemoryBlocks::Allocate(MemoryBlocks::OWN_MAPPING_BYTES);
    const std::uintptr_t offset = PageOffset(large);
    MemoryBlocks::Release(large);
    std::vector<void*> others;
    void* found = nullptr;
    // The misses are held, or the heap could hand out the same address for ever. The limit turns a
    // search without a hit into a failure instead of an endless loop.
    while (!found && others.size() < 100000) {
        void* block = MemoryBlocks::Allocate(48);
        if (PageOffset(block) == offset)
            found = block;
        else
            others.push_back(block);
    }
    ASSERT_NE(found, nullptr);
    std::memset(found, 0, 48);
    MemoryBlocks::Release(found);
    // Had the heap's page been unmapped, its neighbours would be gone with it.
    for (void* block : others) {
        std::memset(block, 0x5a, 48);
        MemoryBlocks::Release(block);
    }
}
