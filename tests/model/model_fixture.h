#pragma once
// The model's state at its start values before each test, on square pixels.

#include "model/state.h"

#include <gtest/gtest.h>

class ModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        model::InitSimulation();
        model::aspectRatio = 1.0;
    }
};
