#pragma once
#include <cstdint>

// Chunk ids of the parts of a 3D Studio file that a model is made of; the
// reader skips every other chunk (keyframer, lights, cameras, other map
// kinds) whole.  The ids nest as: main > editor > object (its name first) >
// triangle mesh > vertex list, face list (its material groups and smoothing
// groups inside it), mapping coordinates; and editor > material > name,
// texture map > map file name.
constexpr uint16_t k3dsMain = 0x4D4D;
constexpr uint16_t k3dsEditor = 0x3D3D;
constexpr uint16_t k3dsObject = 0x4000;
constexpr uint16_t k3dsTriMesh = 0x4100;
constexpr uint16_t k3dsVertexList = 0x4110;
constexpr uint16_t k3dsFaceList = 0x4120;
constexpr uint16_t k3dsFaceMaterial = 0x4130;
constexpr uint16_t k3dsMappingCoords = 0x4140;
constexpr uint16_t k3dsSmoothGroups = 0x4150;
constexpr uint16_t k3dsMaterial = 0xAFFF;
constexpr uint16_t k3dsMaterialName = 0xA000;
constexpr uint16_t k3dsTextureMap1 = 0xA200;
constexpr uint16_t k3dsMapFileName = 0xA300;
