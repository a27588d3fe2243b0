// A few seconds of the random-session soak with fixed seeds: every session
// keeps the editor's invariants after each line (see SoakSession.h).

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "soak/SoakSession.h"

namespace {

TEST(SoakTest, FixedSeedSessionsKeepTheInvariants) {
    const auto dir = std::filesystem::temp_directory_path() / ("quarn-soak-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto home = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry);
        const std::vector<std::string> lines = soak::MakeSession(seed);
        const soak::Failure f = soak::PlayChecked(lines);
        EXPECT_FALSE(f) << "seed " << seed << ": " << f.kind << " after line " << f.line << ": " << f.text
                        << " (quarn_soak --seed " << seed << " prints and shrinks the session)";
    }
    std::filesystem::current_path(home);
    std::filesystem::remove_all(dir);
}

}  // namespace
