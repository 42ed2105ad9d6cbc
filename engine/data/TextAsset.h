#pragma once
// A text file as an asset: level lists, free-form JSON, CSV tables. Load it through
// Resources::Load<TextAsset>("Levels/secret_missions_1").
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class TextAsset {
public:
    static constexpr std::array<std::string_view, 3> Extensions{".txt", ".json", ".csv"};

    // The bytes as stored, less a leading UTF-8 byte-order mark. Null (logged) if the
    // file cannot be read.
    static std::shared_ptr<TextAsset> LoadFromFile(const std::filesystem::path& file, std::string_view resourcePath);

    TextAsset(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}

    const std::string& Text() const { return text_; }
    // The last element of the resource path: "secret_missions_1".
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    std::string text_;
};

}  // namespace engine
