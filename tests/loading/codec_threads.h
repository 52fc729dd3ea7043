/// Records the threads on which the picture codecs begin to decode, for the tests of this folder. The codecs' entry
/// points are wrapped in this test program only, and pass straight on to the libraries.
#pragma once

#include <thread>
#include <vector>

namespace Testing {

/// Since the last call, one entry for each PNG or JPEG decoded, in any test of the program.
std::vector<std::thread::id> TakeDecodingThreads();

} // namespace Testing
