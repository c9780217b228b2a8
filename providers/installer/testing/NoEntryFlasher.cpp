// A library without the flasher's entry.
extern "C" __attribute__((visibility("default"))) int not_the_flasher(int, char**) { return 0; }
