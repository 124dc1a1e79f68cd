// A runtime and a fresh settings store per test, on the jobs fixture data or on the game's own data.
#pragma once
#include "tests/support/RuntimeFixture.h"
#include "platform/Platform.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

class JobsTest : public RuntimeFixture {
public:
    static std::filesystem::path fixtures() { return fixtureData("jobs"); }

    // The jobs fixture scenes (garage, PlayOne, Home) unless another data root is given.
    Runtime& boot(std::filesystem::path dataRoot = fixtures()) { return RuntimeFixture::boot(std::move(dataRoot)); }
};
