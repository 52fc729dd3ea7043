// Answers for LeakSanitizer about memory that the system's libraries keep until the process ends. Linked into the
// program and every test, and empty unless the build uses the address sanitizer.

#ifdef __SANITIZE_ADDRESS__
// LeakSanitizer takes the globals of a GL driver for leaks once its module is unloaded.
extern "C" int dlclose(void*) {
    return 0;
}

// Mesa's software driver can lose the machine code of a shader, and the X11 video driver's D-Bus connection and the
// undefined-behaviour runtime keep small buffers to the end. Our own GL objects are counted at shutdown.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libLLVM\nleak:libdbus-1.so\nleak:libubsan.so\n";
}
#endif
