// The one place the tweening library is included: its headers use fixed-width integers without
// including <cstdint>, so that has to come first.
#pragma once
// clang-format off
#include <cstdint>
#include <tweeny/tweeny.h>
// clang-format on
