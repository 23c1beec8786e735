// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/process_setup.h"
#include "support/replacing_write.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using testing_support::TempDir;

#ifndef _WIN32
namespace {

// Runs `body` in a child process and returns its wait status.
template <class Body>
int InChild(Body body)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

} // namespace

// Past the limit on the size of written files the system sends SIGXFSZ, which
// ends the program with the temporary file left behind; with the signal ignored
// the write fails with EFBIG, the old file stays and nothing is left.
TEST(ProcessSetup, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProgram)
{
    for (const bool ignore : {false, true}) {
        SCOPED_TRACE(ignore ? "signal ignored" : "signal as by default");
        TempDir dir;
        const std::string name = dir.Write("list.txt", {'o', 'l', 'd'});
        const int status = InChild([&] {
            std::signal(SIGXFSZ, SIG_DFL);
            if (ignore)
                support::IgnoreFileSizeSignal();
            struct rlimit limit
            {};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 1000;
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return 3;
            const std::string text(5000, 'n');
            int error = 0;
            if (support::WriteWholeFile(name, text.data(), 5000, &error))
                return 2;
            return error == EFBIG ? 0 : 1;
        });
        const std::size_t left = std::distance(std::filesystem::directory_iterator(dir.path()),
                                               std::filesystem::directory_iterator());
        if (ignore) {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(left, 1u);
        } else {
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
            EXPECT_EQ(left, 2u); // the temporary file
        }
        EXPECT_EQ(TempDir::Load(name), (std::vector<unsigned char>{'o', 'l', 'd'}));
    }
}

// The user's language reaches the messages and the character type, never the
// numbers.
TEST(ProcessSetup, TheUsersLocaleLeavesNumbersAlone)
{
    const int status = InChild([] {
        ::setenv("LC_ALL", "C.UTF-8", 1);
        support::UseUserLanguageForSystemErrors();
        const std::string ctype = std::setlocale(LC_CTYPE, nullptr);
        const std::string messages = std::setlocale(LC_MESSAGES, nullptr);
        const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
        char number[16];
        std::snprintf(number, sizeof number, "%.3f", 0.5);
        if (ctype == "C" || messages == "C")
            return 2; // the user's locale was not taken
        return numeric == "C" && std::strcmp(number, "0.500") == 0 ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2)
        GTEST_SKIP() << "no C.UTF-8 locale";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif
