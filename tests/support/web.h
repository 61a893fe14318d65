#pragma once
// The web build's suites run under node, where some of what a desktop test uses is
// not there: other processes, file locks and permissions. A test that needs one
// says so, and is reported as skipped there.
#include <gtest/gtest.h>

#if defined(__EMSCRIPTEN__)
#define VX_NOT_UNDER_NODE(why) GTEST_SKIP() << "not in the web build's run under node: " << why
#else
#define VX_NOT_UNDER_NODE(why) static_cast<void>(0)
#endif
