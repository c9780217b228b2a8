/* A shared library that is no CMPI plug-in: it has none of the entry points. */
int cimom_test_not_a_plugin(void) { return 42; }
