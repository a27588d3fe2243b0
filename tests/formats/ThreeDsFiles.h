#pragma once
// A small hand-built 3D Studio file, and the ways a test can break it.

#include "formats/FormatFixtures.h"

enum class ThreeDsFault {
    None,
    MainPastFile,        // the main chunk claims more bytes than the file has
    ChildPastParent,     // an object chunk runs past the editor chunk
    LengthBelowHeader,   // a chunk length smaller than its own header
    VertexCountTooBig,   // more vertices than the vertex list holds
    FaceCountTooBig,     // more faces than the face list holds
    FaceVertexOutside,   // a face names vertex 8 of an 8-vertex mesh
    GroupFaceOutside,    // a material group names face 3 of 3
    GroupCountTooBig,    // a material group claims more faces than it holds
    SmoothingShort,      // fewer smoothing words than faces
    MappingCountTooBig,  // more mapping coordinates than the chunk holds
    WrongMainId,         // not a 3D Studio file at all
    NameUnterminated,    // a material name without its NUL
    HalfHeaderLeft,      // three stray bytes where a chunk header should be
};

// Mesh "a": 8 vertices, 3 faces; faces 0 and 1 share an edge and smoothing
// group 1 (face 0 is in groups 1 and 2), face 2 is in no group.  Faces 0 and
// 2 use material "hullmat" (texture map hull.tga), face 1 no material.
// Mesh "b": 4 vertices around x = 20, one face with material "plain" (no
// texture map) and no smoothing chunk.  Materials come after the objects.
inline std::vector<uint8_t> TwoMeshFile(ThreeDsFault fault = ThreeDsFault::None) {
    using F = ThreeDsFault;
    ChunkBuilder b;
    b.Begin(fault == F::WrongMainId ? 0x4D4C : 0x4D4D);
    b.Begin(0x0002).U32(3).End();
    b.Begin(0x3D3D);

    const size_t objectA = b.Mark();
    b.Begin(0x4000).Str("a");
    b.Begin(0x4100);
    b.Begin(0x4110);
    const size_t vertexCount = b.Mark();
    b.U16(8);
    const float cube[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    for (const auto& p : cube) b.F32(p[0]).F32(p[1]).F32(p[2]);
    b.End();
    b.Begin(0x4140);
    const size_t mappingCount = b.Mark();
    b.U16(8);
    for (int i = 0; i < 8; ++i) b.F32(0.125f * i).F32(0.25f);
    b.End();
    b.Begin(0x4120);
    const size_t faceCount = b.Mark();
    b.U16(3);
    const size_t firstFace = b.Mark();
    b.U16(0).U16(1).U16(2).U16(7);
    b.U16(0).U16(3).U16(1).U16(7);
    b.U16(4).U16(5).U16(6).U16(7);
    b.Begin(0x4130).Str("hullmat");
    const size_t groupCount = b.Mark();
    b.U16(2).U16(0);
    const size_t groupSecond = b.Mark();
    b.U16(2);
    b.End();
    b.Begin(0x4150).U32(3).U32(1);
    if (fault != F::SmoothingShort) b.U32(0);
    b.End();
    b.End();  // face list
    b.End();  // mesh
    b.End();  // object

    b.Begin(0x4000).Str("b").Begin(0x4100);
    b.Begin(0x4110).U16(4);
    b.F32(20).F32(0).F32(0).F32(20).F32(1).F32(0).F32(20).F32(0).F32(1).F32(21).F32(0).F32(0);
    b.End();
    b.Begin(0x4120).U16(1).U16(0).U16(1).U16(2).U16(0);
    b.Begin(0x4130).Str("plain").U16(1).U16(0).End();
    b.End();
    b.End().End();

    b.Begin(0xAFFF);
    b.Begin(0xA000);
    if (fault == F::NameUnterminated)
        b.U16('h' | ('u' << 8));  // no NUL before the chunk ends
    else
        b.Str("hullmat");
    b.End();
    b.Begin(0xA200).Begin(0x0030).U16(100).End().Begin(0xA300).Str("hull.tga").End().End();
    b.End();
    b.Begin(0xAFFF).Begin(0xA000).Str("plain").End().End();
    if (fault == F::HalfHeaderLeft) b.U16(0xA000).Bytes().push_back(1);
    b.End();  // editor
    b.End();  // main

    std::vector<uint8_t>& bytes = b.Bytes();
    switch (fault) {
        case F::MainPastFile: b.PatchU32(2, static_cast<uint32_t>(bytes.size() + 1)); break;
        case F::ChildPastParent: b.PatchU32(objectA + 2, static_cast<uint32_t>(bytes.size())); break;
        case F::LengthBelowHeader: b.PatchU32(objectA + 2, 5); break;
        case F::VertexCountTooBig: b.PatchU16(vertexCount, 9); break;
        case F::FaceCountTooBig: b.PatchU16(faceCount, 4); break;
        case F::FaceVertexOutside: b.PatchU16(firstFace + 2, 8); break;
        case F::GroupFaceOutside: b.PatchU16(groupSecond, 3); break;
        case F::GroupCountTooBig: b.PatchU16(groupCount, 3); break;
        case F::MappingCountTooBig: b.PatchU16(mappingCount, 9); break;
        default: break;
    }
    return bytes;
}
