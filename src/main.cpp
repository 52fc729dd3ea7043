/*
 * Starts the desktop program: it reads the one option, wires the host's services, and runs the
 * application until it ends. The exit code is 0 after a normal run, 1 after an exception and 2 for
 * wrong arguments.
 */
#include "app/run.h"
#include "engine/base/log.h"
#include "engine/runtime/application.h"
#include "host/desktop_host.h"
#include "media/ffmpeg_video.h"
#include "media/sphinx_recognizer.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--verbose") {
        Engine::Log::SetPrintLevel(Engine::Log::Level::Info);
    } else if (argc > 1) {
        std::fputs("usage: skyloom [--verbose]\n", stderr);
        return 2;
    }
    try {
        Desktop::DesktopHost host;
        Desktop::FfmpegVideo video;
        Desktop::SphinxRecognizer recognizer(host.Capture());
        // The services hold plain pointers to these locals, which outlive the application because
        // locals are destroyed in reverse order.
        host.Services().video = &video;
        host.Services().recognizer = &recognizer;
        Engine::Application application(host.Services());
        Orvane::Skyloom::SkyloomRun::Start();
        application.Run();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "skyloom: %s\n", error.what());
        return 1;
    }
}
