/// Web pages and the app's HTML templates, parsed and laid out as the web view does, with the app's style sheets and
/// fonts. Nothing is fetched from the network: the page is a local one whose files are in the scratch folder.
#include "engine/text/font_library.h"
#include "fuzz_input.h"
#include "packaged_data.h"
#include "ui/web/layout/html_document.h"
#include "ui/web/layout/page_fetcher.h"
#include "ui/web/web_page.h"

#include <exception>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzzing::UsePackagedData();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Orvane::Interface;
    static const Engine::FontLibrary fonts;
    static const std::string url = "file://" + (Fuzzing::ScratchFolder() / "page.html").string();
    const PageFetcher fetcher(false, {});
    try {
        HtmlDocument document(url, std::string(Fuzzing::Text(data, size)), fetcher, {.width = 480, .height = 600});
        const WebPage page = document.Layout({.width = 320, .height = 600, .scale = 1.5f});
        (void)page.Paint({0, 0, 320, std::min(page.height, 64)});
    } catch (const std::exception&) {
    }
    return 0;
}
