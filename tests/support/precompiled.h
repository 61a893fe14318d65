#pragma once
// The test programs' precompiled headers: the engine's library headers and the
// test framework.
#include "engine/core/precompiled.h"

#include <gtest/gtest.h>
