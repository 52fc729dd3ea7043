/*
 * Runs the app on the desktop host until Run returns; a standard exception ends it with a message
 * and exit code 1.
 */
#include "app/skyloom_app.h"
#include "engine/runtime/application.h"
#include "host/desktop_host.h"

#include <cstdio>

int main() {
    try {
        Desktop::DesktopHost host;
        Engine::Application application(host.Services());
        Orvane::Skyloom::StartSkyloom();
        application.Run();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "skyloom: %s\n", error.what());
        return 1;
    }
}
