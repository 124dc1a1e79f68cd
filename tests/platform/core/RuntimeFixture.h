// A fresh runtime per test on the core fixture data, with the call recorder emptied; scenes are
// mostly written inline with loadJson.
#pragma once
#include "Recorder.h"
#include "tests/support/RuntimeFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

class RuntimeTest : public RuntimeFixture {
public:
    static constexpr double kDt = kFrame;
    void SetUp() override {
        RuntimeFixture::SetUp();
        CallLog::clear();
        boot(fixtureData("core"));
    }
};
