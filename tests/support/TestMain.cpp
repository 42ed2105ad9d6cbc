#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Tests check what was logged through LogCapture; keep the terminal quiet.
    engine::Log::SetStderr(false);
    engine::Log::SetLevel(engine::LogLevel::Debug);
    return RUN_ALL_TESTS();
}
