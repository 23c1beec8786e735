// SPDX-License-Identifier: GPL-3.0-or-later
// Targets that are no files to replace: devices, pipes and the process's own
// descriptors are written in place, without a temporary file.
#include "support/replacing_file.h"
#include "support/replacing_write.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using testing_support::TempDir;

#ifndef _WIN32
namespace {

namespace fs = std::filesystem;

// More than a pipe holds and more than the replacing file's buffer, so that the
// writer must wait for the reader and write in several pieces.
std::string Content()
{
    std::string text;
    for (int i = 0; text.size() < 200000; ++i)
        text += "line " + std::to_string(i) + "\n";
    return text;
}

bool WriteWhole(const std::string &name, const std::string &text)
{
    return support::WriteWholeFile(name, text.data(), static_cast<std::uint32_t>(text.size()));
}

bool WriteInPieces(const std::string &name, const std::string &text)
{
    return support::WriteReplacing(name, [&text](support::TReplacingFile &f) {
        for (std::size_t at = 0; at < text.size(); at += 1000)
            f.Write(std::string_view(text).substr(at, 1000));
        return true;
    });
}

struct Writer
{
    const char *name;
    bool (*write)(const std::string &, const std::string &);
};
constexpr Writer kWriters[] = {{"whole file", WriteWhole}, {"in pieces", WriteInPieces}};

// Everything that arrives on the descriptor until every writer has closed it.
std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        else if (errno != EINTR)
            break;
    }
    return text;
}

} // namespace

TEST(DirectTargets, TheNullDeviceTakesEverything)
{
    const std::string text = Content();
    for (const Writer &writer : kWriters) {
        SCOPED_TRACE(writer.name);
        EXPECT_TRUE(writer.write("/dev/null", text));
    }
    struct stat st
    {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

// The names of a descriptor write to a duplicate of it: the reader of a pipe gets
// the exact bytes, and the process keeps its descriptor open afterwards.
TEST(DirectTargets, DescriptorNamesWriteIntoThePipe)
{
    const std::string text = Content();
    for (const char *folder : {"/dev/fd/", "/proc/self/fd/"}) {
        for (const Writer &writer : kWriters) {
            SCOPED_TRACE(std::string(folder) + ", " + writer.name);
            int ends[2];
            ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
            std::string received;
            std::thread reader([&] { received = ReadAll(ends[0]); });
            const bool written = writer.write(folder + std::to_string(ends[1]), text);
            const bool stillOpen = ::fcntl(ends[1], F_GETFD) != -1;
            ::close(ends[1]);
            reader.join();
            ::close(ends[0]);
            EXPECT_TRUE(written);
            EXPECT_TRUE(stillOpen);
            EXPECT_TRUE(received == text) << received.size() << " bytes of " << text.size();
        }
    }
}

// A named pipe, also through a link, is written in place: it stays a pipe, and
// no temporary file appears next to it.
TEST(DirectTargets, NamedPipesAreWrittenInPlace)
{
    const std::string text = Content();
    for (const bool throughLink : {false, true}) {
        for (const Writer &writer : kWriters) {
            SCOPED_TRACE(std::string(throughLink ? "link, " : "") + writer.name);
            TempDir dir;
            const std::string fifo = dir.File("pipe");
            ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
            const std::string name = throughLink ? dir.File("link") : fifo;
            if (throughLink)
                fs::create_symlink("pipe", name);
            std::string received;
            std::thread reader([&] {
                const int fd = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
                received = ReadAll(fd);
                ::close(fd);
            });
            const bool written = writer.write(name, text);
            if (!written) {
                // Lets the reader's open return.
                ::close(::open(fifo.c_str(), O_WRONLY | O_CLOEXEC));
            }
            reader.join();
            EXPECT_TRUE(written);
            EXPECT_TRUE(received == text) << received.size() << " bytes of " << text.size();
            EXPECT_TRUE(fs::is_fifo(fifo));
            EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
                      throughLink ? 2 : 1);
        }
    }
}

// Abandon closes a direct target without writing what is still buffered.
TEST(DirectTargets, AbandonClosesWithoutTheBufferedRest)
{
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    std::string received;
    std::thread reader([&] { received = ReadAll(ends[0]); });
    {
        support::TReplacingFile file;
        ASSERT_TRUE(file.Open("/dev/fd/" + std::to_string(ends[1])));
        ASSERT_TRUE(file.Write(std::string(100000, 'a'))); // larger than the buffer: written
        ASSERT_TRUE(file.Write("rest"));                   // buffered
        file.Abandon();
    }
    ::close(ends[1]);
    reader.join(); // ends only once the duplicate is closed too
    ::close(ends[0]);
    EXPECT_EQ(received, std::string(100000, 'a'));
}

// A descriptor that the process does not have is reported, not created.
TEST(DirectTargets, AClosedDescriptorIsAFailure)
{
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ::close(fd);
    int error = 0;
    EXPECT_FALSE(support::WriteWholeFile("/dev/fd/" + std::to_string(fd), "x", 1, &error));
    EXPECT_EQ(error, EBADF);
    EXPECT_FALSE(fs::exists("/dev/fd/" + std::to_string(fd)));
}
#endif
