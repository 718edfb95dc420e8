#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace test {

// A fresh, empty folder of the running test's own under the system's temporary folder, removed
// when the test ends.
class TestFolder : public testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("quillmere-" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

} // namespace test
