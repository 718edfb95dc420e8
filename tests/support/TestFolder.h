#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace test {

// A fresh, empty folder of the running test's own under the system's temporary folder, removed
// when the test ends, and the little file handling the tests need in it.
class TestFolder : public testing::Test {
protected:
    void SetUp() override {
        // Named by the test and made unique, so that two runs of the suite at once (two builds,
        // or a repeated run) never share a folder.
        const std::string name =
            "quillmere-" +
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-";
        std::random_device random;
        do {
            folder = std::filesystem::temp_directory_path() / (name + std::to_string(random()));
        } while (!std::filesystem::create_directory(folder));
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Writes the file whole, as written a while ago: a person's file that no one is in the middle
    // of writing (a test of a write caught half-way writes its own).
    static void writeText(const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
        std::error_code notAFile;
        std::filesystem::last_write_time(
            path, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(1),
            notAFile);
    }
    static std::string readText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The names in the folder, sorted.
    std::vector<std::string> namesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder;
};

} // namespace test
