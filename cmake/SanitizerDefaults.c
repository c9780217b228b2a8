// ThreadSanitizer's defaults for the executables of a TSan build that load plug-ins (cmake/Orn.cmake,
// orn_runtime_defaults). GCC 12's runtime intercepts __tls_get_addr to learn the size of each
// thread's block for a dlopen'd library's thread-local variables (libproviderbase's), guessing it
// from a glibc 2.19 header when the block lies 16 bytes into a page; glibc 2.36 takes those blocks
// from malloc, which the runtime already tracks, with no such header, so 1 block in 256 reads as
// a size of terabytes and the process dies mapping its shadow. Without the interception the runtime
// sees the blocks as the heap memory they are.
extern "C" __attribute__((visibility("default"), used)) const char* __tsan_default_options() {
    return "intercept_tls_get_addr=0";
}
