#pragma once
// Tests that run the real program: each gets a fresh folder as the program's home, and Run starts
// slowmo there with the given arguments, its output in out.txt and err.txt of that folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testsupport {

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ProgramRunTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = std::filesystem::temp_directory_path() / ("slowmo-" + test + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The exit status, or -1 when the program did not exit by itself.
    int Run(const std::vector<std::string>& args) {
        std::string line = "HOME='" + dir_.string() + "' XDG_DATA_HOME= XDG_STATE_HOME= '" SLOWMO_BINARY "'";
        for (const auto& a : args) line += " '" + a + "'";
        line += " >'" + (dir_ / "out.txt").string() + "' 2>'" + (dir_ / "err.txt").string() + "'";
        const int raw = std::system(line.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    std::filesystem::path dir_;
};

}  // namespace testsupport
