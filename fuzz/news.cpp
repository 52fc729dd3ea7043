/// The news feed's list documents, read as the loader reads the cached download.
#include "fuzz_input.h"
#include "online/news/news_feed_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Orvane::Service::NewsFeed::NewsFeedLoader;
    (void)NewsFeedLoader::ParseData(Fuzzing::Text(data, size), {}, 50, "en", Fuzzing::ScratchFolder() / "gallery");
    (void)NewsFeedLoader::ParseData(Fuzzing::Text(data, size), {"skyloom"}, 3, "de", {});
    return 0;
}
