#pragma once
// The command line of `slowmo`.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    long long frames = -1;  // -1: until quit
    double fps = 60;        // the fixed frame step, and the pace of frames in the window
    std::filesystem::path save;       // empty: the user's data folder
    std::filesystem::path logFolder;  // empty: the user's state folder
    std::string logLevel = "info";
    std::filesystem::path remoteConfig;  // empty: the shipped assets/Data/Remote/game_settings.json
    std::filesystem::path sdkConfig;     // empty: the SDK's settings from the environment only
    std::filesystem::path script;        // timed finger events to replay (JSON); empty: none
    int windowWidth = 0;                 // --window WxH; 0: fitted to the display
    int windowHeight = 0;
    std::filesystem::path screenshot;    // the window's frame screenshotFrame as PNG; empty: none
    long long screenshotFrame = 1;       // counted from 1
    std::filesystem::path audioRecord;   // the mix written as WAV (nothing is heard then); empty: none
    bool help = false;
};

// Parses argv; on a bad option returns nothing and sets `error` to a one-line message.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string Usage();

// Why `folder` cannot hold the log (made when missing), or empty when it can.
std::string LogFolderProblem(const std::filesystem::path& folder);
// Why `file` (a settings file named on the command line) is not a JSON object: "cannot be read
// (...)", "not valid JSON (...)", ...; empty when it is one, or when no file is named.
std::string JsonFileProblem(const std::filesystem::path& file);

// Where saves and logs go by default (XDG folders, else under the home folder).
std::filesystem::path DefaultSaveFile();
std::filesystem::path DefaultLogFolder();

}  // namespace app
