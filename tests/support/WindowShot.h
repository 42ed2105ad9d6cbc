#pragma once
// A window's frame as a texture, for tests that look at its pixels. The PNG goes to SLOWMO_SHOT_DIR
// when that is set (to look at it afterwards), else to the temporary folder and is removed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace testsupport {

inline std::shared_ptr<engine::Texture> WindowShot(engine::Window& window, const std::string& prefix, const char* name) {
    const char* dir = std::getenv("SLOWMO_SHOT_DIR");
    // In the shared temporary folder the process id keeps tests running side by side apart.
    const auto file = dir ? std::filesystem::path(dir) / (prefix + name + ".png")
                          : std::filesystem::temp_directory_path() /
                                (prefix + name + "-" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(window.SaveScreenshot(file));
    window.Present();
    auto shot = engine::Texture::LoadFromFile(file, name);
    if (!dir) std::filesystem::remove(file);
    return shot;
}

}  // namespace testsupport
