/*
 * Gives a test its own temporary folder for as long as a ScratchDir lives, with helpers to write
 * and read whole files in binary.
 */
#pragma once
// A fresh folder per test, removed afterwards. CTest runs tests as parallel
// processes, so the name carries the test and the process id.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace vx::test {

struct ScratchDir {
    ScratchDir() {
        // There is no current test info outside a running test, so a ScratchDir must be created
        // within one, for example as a fixture member.
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("vx-") + info->test_suite_name() + "-" + info->name() + "-" +
                           std::to_string(getpid());
        // Parameterized tests have slashes in their names, as in "Stores/PrefsTest", which would
        // turn into nested folders.
        std::replace(name.begin(), name.end(), '/', '_');
        path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchDir() {
        // Takes the error code so that a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

inline void writeFile(const std::filesystem::path& p, const std::string& content) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

inline std::optional<std::string> readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace vx::test
