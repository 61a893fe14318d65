#pragma once
// The library headers nearly every file of every module reads, compiled once per
// module (VX_PCH). Only library headers: a file must still include what it uses.
// Not the JSON library: loading it from the precompiled header costs every file
// more than parsing it costs the few files that read documents.
#include <algorithm>
#include <any>
#include <array>
#include <cmath>
#include "engine/core/std_compat.h"  // <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
