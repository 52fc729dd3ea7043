#include "support/basics/logged_errors.h"

#include <gmock/gmock.h>

#ifdef __SANITIZE_ADDRESS__
// LeakSanitizer takes the globals of a GL driver for leaks once its module is unloaded.
extern "C" int dlclose(void*) {
    return 0;
}

// Mesa's software driver can lose the machine code of a shader. Our own GL objects are counted at shutdown.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libLLVM\n";
}
#endif

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    Testing::WatchLoggedErrors();
    return RUN_ALL_TESTS();
}
