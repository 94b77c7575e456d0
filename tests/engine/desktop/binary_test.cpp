// The billiards binary run headless with --script: what it prints and the
// exit code for a good script and for each kind of bad one.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/FileUtils.h"

namespace fs = std::filesystem;

namespace {

// The host program is run as a child process and judged by its exit code and its output. A test
// writes a script into a fresh directory, starts the host on it through the shell, and gets the
// result back in this struct, where -1 stands for a process that did not start or did not exit
// normally. Code 0 means the script passed, 1 that a step failed while playing, and 2 that the run
// was refused before playing.
struct HostRun {
    int exitCode = -1;
    std::string output;
};

class BinaryScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::path(engine::FileUtils::getInstance()->getWritablePath()) / "binary";
        // Files of an earlier test go first, so a screenshot found later was written by this one.
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }

    fs::path write(const std::string& name, const std::string& text)
    {
        const fs::path path = dir / name;
        std::ofstream(path) << text;
        return path;
    }

    HostRun run(const std::string& args)
    {
        // popen reads standard output alone, so 2>&1 brings the error messages into the same text.
        const std::string command = std::string(BILLIARDS_HOST) + " --headless --writable-path '" +
                                    (dir / "data").string() + "' " + args + " 2>&1";
        HostRun result;
        FILE* out = popen(command.c_str(), "r");
        if (!out) return result;
        char chunk[512];
        while (size_t n = fread(chunk, 1, sizeof chunk, out)) result.output.append(chunk, n);
        // pclose returns a wait status, not the exit code itself, so it has to be unpacked.
        const int status = pclose(out);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    fs::path dir;
};

TEST_F(BinaryScriptTest, AGoodScriptPlaysAndWritesItsScreenshots)
{
    const fs::path script = write("good.script", "# whatever screen the game starts with\nframes 5\nscreenshot start.png\nframes 2\n");
    const HostRun r = run("--script '" + script.string() + "' --screenshot-dir '" + (dir / "shots").string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The comment line is no step, which leaves three, and the screenshot takes no frame of its
    // own: 5 + 2 = 7.
    EXPECT_NE(r.output.find("passed (3 steps, 7 frames)"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::is_regular_file(dir / "shots" / "start.png"));
}

TEST_F(BinaryScriptTest, BadScriptsStopWithTheirLineAndExitCode)
{
    // Line numbers in the messages count from 1 and include blank lines: in count.script the bad
    // step follows two empty lines and is reported at 3.
    struct Case {
        const char* name;
        const char* text;  // null: no such file
        int exitCode;
        const char* message;  // after the script's path
    } cases[] = {
        {"unknown.script", "frames 1\ntapp 1 2\n", 2, ":2: unknown step 'tapp'"},
        {"number.script", "frames x\n", 2, ":1: frames: 'x' is not a whole number of frames"},
        {"count.script", "\n\ndrag 1 2 3 4\n", 2, ":3: 'drag' takes 5 arguments"},
        {"missing.script", nullptr, 2, ": no such file"},
        {"expect.script", "frames 2\nexpect-screen no-such-screen\nframes 100\n", 1,
         ":2: expected screen no-such-screen, running "},
    };
    for (const Case& c : cases) {
        // A case without text is not written, so the path names a file that is not there.
        const fs::path script = c.text ? write(c.name, c.text) : dir / c.name;
        const HostRun r = run("--script '" + script.string() + "' --screenshot-dir '" + (dir / "shots").string() + "'");
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name << "\n" << r.output;
        EXPECT_NE(r.output.find(script.string() + c.message), std::string::npos) << c.name << "\n" << r.output;
        // Nothing played from a script that did not read.
        if (c.exitCode == 2) {
            EXPECT_EQ(r.output.find("screenshot written"), std::string::npos) << r.output;
        }
    }
    // Left by expect.script, the one case that got as far as playing; the file name carries the
    // line of the failing step.
    EXPECT_TRUE(fs::is_regular_file(dir / "shots" / "failed-at-line-2.png"));
}

TEST_F(BinaryScriptTest, AScriptRunsItsOwnFrames)
{
    const fs::path script = write("s.script", "frames 1\n");
    // The script itself is good; it is the --frames option beside it that gets the run refused.
    const HostRun r = run("--script '" + script.string() + "' --frames 10");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("a script runs its own frames"), std::string::npos) << r.output;
}

}  // namespace
