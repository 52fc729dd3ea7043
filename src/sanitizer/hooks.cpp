// Answers for the sanitizers about what the system's libraries do unseen by them. Linked into the program and every
// test, and empty unless the build uses the address or the thread sanitizer.

#ifdef __SANITIZE_ADDRESS__
// LeakSanitizer takes the globals of a GL driver for leaks once its module is unloaded.
extern "C" int dlclose(void*) {
    return 0;
}

// The leak checker's tracer follows the dynamic TLS blocks that it saw handed out, and with as many libraries as the
// program links it reads one of the GL driver's as garbage and crashes at exit. Our own thread-locals are static.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

// Mesa's software driver can lose the machine code of a shader, and the X11 video driver's D-Bus connection and the
// undefined-behaviour runtime keep small buffers to the end. Our own GL objects are counted at shutdown.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libLLVM\nleak:libdbus-1.so\nleak:libubsan.so\n";
}
#endif

#ifdef __SANITIZE_THREAD__
// The tests' own HTTP server library is built without the thread checker, so the checker cannot see the atomics
// with which its worker threads hand requests over, and takes those hand-overs for races.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libcpp-httplib.so\n";
}
#endif
