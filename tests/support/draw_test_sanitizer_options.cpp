// Linked into test binaries that draw. Mesa's driver leaks a few small blocks at exit from a module
// it has already unloaded, so the leaks cannot be suppressed by name; leak checking stays on for
// every binary that does not draw. Address and undefined-behaviour checks stay on here too.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
