#include "loading/codec_threads.h"

#include <dlfcn.h>
#include <mutex>
#include <utility>

namespace {

std::mutex mutex;
std::vector<std::thread::id> threads;

void Record() {
    const std::scoped_lock lock(mutex);
    threads.push_back(std::this_thread::get_id());
}

/// The library's own version of the function that this program wraps.
template <class Function>
Function* Next(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

} // namespace

std::vector<std::thread::id> Testing::TakeDecodingThreads() {
    const std::scoped_lock lock(mutex);
    return std::exchange(threads, {});
}

// The libraries' headers are left out, so that nothing but the symbols' names must match; the arguments pass through.
extern "C" int jpeg_start_decompress(void* codec) {
    Record();
    static auto* const next = Next<int(void*)>("jpeg_start_decompress");
    return next(codec);
}

extern "C" int png_image_finish_read(void* image, const void* background, void* buffer, int stride, void* colormap) {
    Record();
    static auto* const next = Next<int(void*, const void*, void*, int, void*)>("png_image_finish_read");
    return next(image, background, buffer, stride, colormap);
}
