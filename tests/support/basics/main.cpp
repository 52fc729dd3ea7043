#include "support/basics/logged_errors.h"

#include <gmock/gmock.h>

#ifdef __SANITIZE_ADDRESS__
// LeakSanitizer takes the globals of a GL driver for leaks once its module is unloaded.
extern "C" int dlclose(void*) {
    return 0;
}
#endif

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    Testing::WatchLoggedErrors();
    return RUN_ALL_TESTS();
}
