// The example ship that `make run` opens is made by a committed session
// script; the committed model must be exactly what the script makes today, so
// the two never drift apart.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ExampleShipTest, TheScriptRebuildsTheCommittedModelByteForByte) {
    const fs::path source = QUARN_SOURCE_DIR;
    const fs::path work = fs::path(testing::TempDir()) / ("quarn_example_ship_" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "examples");
    fs::copy_file(source / "examples" / "ship.qrs", work / "examples" / "ship.qrs");

    const std::string command = "cd '" + work.string() + "' && '" + QUARN_BINARY +
                                "' run examples/ship.qrs > /dev/null 2> run.err";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadBytes(work / "run.err");

    const std::string made = ReadBytes(work / "examples" / "ship.qrn");
    const std::string committed = ReadBytes(source / "examples" / "ship.qrn");
    ASSERT_FALSE(committed.empty());
    EXPECT_EQ(made.size(), committed.size());
    EXPECT_TRUE(made == committed) << "examples/ship.qrn is out of date: run build/quarn run examples/ship.qrs";
    fs::remove_all(work);
}

}  // namespace
