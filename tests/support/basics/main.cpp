/*
 * Installs the log watcher after GoogleMock is initialised and before the tests run.
 */
#include "support/basics/logged_errors.h"

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    Testing::WatchLoggedErrors();
    return RUN_ALL_TESTS();
}
