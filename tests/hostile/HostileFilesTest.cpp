// Each hostile shape is opened by the real program in a child process held to
// 10 s of CPU and 1 GB of address space.  A reader that is linear in its
// input finishes such a file in well under a second; one that is quadratic
// needs minutes and is stopped by the limit, which the test reports with the
// shape's name.  The wall-clock guard catches a read that blocks instead.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

#include "hostile/HostileChild.h"
#include "hostile/HostileCorpus.h"

namespace {

using hostile::Outcome;
using hostile::Scratch;
using hostile::WriteCorpus;
using hostile::Open;

struct Shape {
    const char* name;
    std::function<hostile::Corpus()> make;
    // A shape the model can hold, which must open rather than be refused.
    bool mustOpen = false;
};

std::string ShapeName(const testing::TestParamInfo<Shape>& info) { return info.param.name; }
void PrintTo(const Shape& shape, std::ostream* os) { *os << shape.name; }

class HostileFilesTest : public testing::TestWithParam<Shape> {};

TEST_P(HostileFilesTest, OpensOrIsRefusedWithinTheLimits) {
    Scratch dir;
    const hostile::Corpus corpus = GetParam().make();
    WriteCorpus(dir.Path(), corpus);
    const Outcome o = Open(dir.Path(), corpus.open);
    std::printf("%-28s %8.3f s %8ld KiB peak\n", GetParam().name, o.seconds, o.maxRssKb);
    EXPECT_TRUE(o.finished) << GetParam().name << ": stopped by signal " << o.signal << "; " << o.err;
    if (GetParam().mustOpen) EXPECT_EQ(o.status, 0) << GetParam().name << ": refused; " << o.err;
    else EXPECT_TRUE(o.status == 0 || o.status == 1) << GetParam().name << ": exit status " << o.status << "; " << o.err;
    // The boxes on standard error are those the user would have to click
    // away: a handful, never one per line of the file (twenty distinct ones
    // and a count of the rest at most, each a line or two).
    EXPECT_LE(o.errBytes, 4096u) << GetParam().name << ": " << o.err;
}

constexpr size_t kMB = (size_t{1} << 20) / hostile::kSizeDivisor;
// The model's capacity of polys, as the shapes that must open hold it.
constexpr size_t kFaces = 16384 / hostile::kSizeDivisor;

// Every shape at the size of a large real file of its format.
INSTANTIATE_TEST_SUITE_P(
    Shapes, HostileFilesTest,
    testing::Values(
        Shape{"ObjRepeatedForeignLibrary", [] { return hostile::ObjRepeatedForeignLibrary(64 * 1024); }},
        Shape{"ObjRepeatedLibrary", [] { return hostile::ObjRepeatedLibrary(16 * kMB); }},
        Shape{"ObjNamelessLibraries", [] { return hostile::ObjNamelessLibraries(16 * kMB); }},
        Shape{"ObjManyMissingLibraries", [] { return hostile::ObjManyMissingLibraries(16 * kMB); }},
        Shape{"ObjManyMaterials", [] { return hostile::ObjManyMaterials(16 * kMB); }},
        Shape{"ObjContinuationChain", [] { return hostile::ObjContinuationChain(16 * kMB); }},
        Shape{"ObjOneCornerFaces", [] { return hostile::ObjOneCornerFaces(16 * kMB); }},
        Shape{"ThreeDsSmoothingFan", [] { return hostile::ThreeDsSmoothingFan(16 * kMB); }},
        // The model's most triangles, all at the centre: opened, not refused.
        Shape{"ThreeDsSmoothingFanAtCapacity", [] { return hostile::ThreeDsSmoothingFan(kFaces * 24, 64); }, true},
        Shape{"ThreeDsSmoothingConeAtCapacity", [] { return hostile::ThreeDsSmoothingFan(kFaces * 24); }, true},
        Shape{"ThreeDsManyGroups", [] { return hostile::ThreeDsManyGroups(4 * kMB); }},
        Shape{"ThreeDsManyEmptyChunks", [] { return hostile::ThreeDsManyEmptyChunks(64 * kMB); }},
        Shape{"ThreeDsManyMeshes", [] { return hostile::ThreeDsManyMeshes(64 * kMB); }},
        Shape{"ThreeDsDeepNesting", [] { return hostile::ThreeDsDeepNesting(16 * kMB); }},
        Shape{"NativeManySurfaces", [] { return hostile::NativeManySurfaces(64 * kMB); }},
        Shape{"NativeBigDeclaredTexture", [] { return hostile::NativeBigDeclaredTexture(0, 1); }},
        Shape{"NativeBigDeclaredTexture3", [] { return hostile::NativeBigDeclaredTexture(0, 3); }},
        Shape{"NativeTextureFromProc", [] { return hostile::NativeSpecialTexture("/proc/kmsg"); }},
        Shape{"NativeTextureFromZero", [] { return hostile::NativeSpecialTexture("/dev/zero"); }},
        // A picture's buffer view past the end of its buffer, by its offset or its length.
        Shape{"GlbImageViewOffsetOutside", [] { return hostile::GlbImageViewOutside(uint64_t{1} << 30, 8); }},
        Shape{"GlbImageViewLengthOutside", [] { return hostile::GlbImageViewOutside(60, uint64_t{1} << 30); }}),
    ShapeName);

}  // namespace
