// smtp_test_log: a fresh log file per test and its lines without date and time.
#pragma once

#include "mail/log_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace postvane::smtptest {

// Must be constructed inside a running gtest test, because the path uses the current test's name
// together with the process id. The constructor deletes any leftover file before pointing the log
// at that path, and the destructor deletes it afterwards.
class TestLog {
public:
    TestLog() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = std::filesystem::temp_directory_path() /
                 ("postvane_smtp_" + std::to_string(::getpid()) + "_" + info->name() + ".log");
        std::filesystem::remove(m_path);
        EXPECT_TRUE(SetLogFile(m_path.string()));
    }
    ~TestLog() { std::filesystem::remove(m_path); }

    // Reads the log file as raw bytes. A file that was never written reads as "".
    std::string text() const {
        std::ifstream file(m_path, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }

    // Each line without its "dd-MM-yyyy HH:mm:ss " stamp and CR LF.
    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        const std::string all = text();
        std::size_t start = 0;
        for (std::size_t end = all.find("\r\n"); end != std::string::npos;
             end = all.find("\r\n", start)) {
            const std::string line = all.substr(start, end - start);
            // The "dd-MM-yyyy HH:mm:ss " stamp is 20 characters, so shorter lines are kept whole.
            // Text after the last CR LF is not returned.
            result.push_back(line.size() >= 20 ? line.substr(20) : line);
            start = end + 2;
        }
        return result;
    }

private:
    std::filesystem::path m_path;
};

} // namespace postvane::smtptest
