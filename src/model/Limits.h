#pragma once
#include <cstdint>

// Capacities of a model: limits that reads and operations check before they
// add, never sizes (the lists hold what the model holds).
constexpr int kMaxVertices = 65536;
constexpr int kMaxPolys = 16384;
constexpr int kMaxPolyVerts = 8;
constexpr int kMaxTextures = 64;
constexpr int kNameSize = 32;  // names hold at most 31 characters and a NUL

// Vertex flag bits.
namespace VertexFlag {
constexpr uint32_t Hidden = 0x1;
constexpr uint32_t Locked = 0x2;
constexpr uint32_t Mark = 0x1000;       // transient, during clone and export
constexpr uint32_t Unused = 0x80000000u;  // set by Recompute and surface deletion
}  // namespace VertexFlag

// Poly state bits.
namespace PolyState {
constexpr uint32_t Hidden = 0x1;
constexpr uint32_t Locked = 0x2;
constexpr uint32_t Deleted = 0x80000000u;  // consumed by Model::Purge
}  // namespace PolyState

// Material flag bits (both the primary and the secondary flag word).
namespace PolyFlag {
constexpr uint32_t FlatShaded = 0x001;
constexpr uint32_t Luminous = 0x002;
constexpr uint32_t Translucent = 0x004;
constexpr uint32_t Transparent = 0x008;
constexpr uint32_t DepthBias = 0x010;  // looked at only by the depth sort
constexpr uint32_t Specular1 = 0x040;
constexpr uint32_t Specular2 = 0x080;
constexpr uint32_t TextureClamp = 0x100;
}  // namespace PolyFlag

// Surface props bits.
namespace SurfaceProp {
constexpr uint32_t Hidden = 0x1;
constexpr uint32_t Locked = 0x2;
}  // namespace SurfaceProp
