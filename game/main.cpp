/*
 * Passes the command line to appMain and returns its result.
 */
#include "engine/platform/app.h"

int main(int argc, char** argv) { return vx::appMain(argc, argv); }
