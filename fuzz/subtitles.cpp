/// The movies' title and subtitle files.
#include "fuzz_input.h"
#include "movies/texts/movie_text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)Orvane::Skyloom::Movies::ReadMovieTexts(Fuzzing::Text(data, size));
    return 0;
}
