// Under node every emscripten program says it is process 42, and the tests name
// their scratch folders after their process: side by side they would share them.
#include <emscripten.h>
#include <unistd.h>

pid_t getpid(void) { return EM_ASM_INT({ return process.pid; }); }
