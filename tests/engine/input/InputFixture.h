#pragma once
// A fresh engine and fresh input for each test.
#include "engine/input/Input.h"
#include "support/EngineFixture.h"

class InputFixture : public testsupport::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::Input::Reset();
    }
    void TearDown() override
    {
        engine::Input::Reset();
        EngineFixture::TearDown();
    }
};
