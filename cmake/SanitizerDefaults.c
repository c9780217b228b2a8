/* The sanitizer runtimes' defaults, compiled into every executable of a sanitizer build
 * (cmake/Orn.cmake, orn_sanitizer_defaults; cmake/InstallConsumerTest.cmake builds it into the
 * outside consumers it makes), so a test binary run by hand has them as the test command does; an option given in ASAN_OPTIONS or TSAN_OPTIONS still overrides its default.
 *
 * GCC's runtimes intercept __tls_get_addr to learn the size of each thread's block for a dlopen'd
 * library's thread-local variables (a plug-in's, libproviderbase's), guessing it from a glibc 2.19
 * header when the block lies 16 bytes into a page. glibc 2.36 takes those blocks from malloc,
 * which the runtime already tracks, with no such header, so now and then a block reads as a size
 * of terabytes: ThreadSanitizer dies mapping its shadow, and LeakSanitizer's tracer dies reading
 * it ("Tracer caught signal 11") when the process exits. Without the interception the runtimes see
 * the blocks as the heap memory they are. */
#if defined(__SANITIZE_ADDRESS__)
#define ORN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORN_ASAN 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define ORN_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ORN_TSAN 1
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif
#ifdef ORN_ASAN
__attribute__((visibility("default"), used)) const char* __asan_default_options(void) {
    return "intercept_tls_get_addr=0";
}
#endif
#ifdef ORN_TSAN
__attribute__((visibility("default"), used)) const char* __tsan_default_options(void) {
    return "intercept_tls_get_addr=0";
}
#endif
#ifdef __cplusplus
}
#endif
