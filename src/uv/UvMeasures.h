#pragma once
#include <cstdint>
#include <vector>

class Model;

// How far a layout is from the model's own shape, per poly: 0 is none.
struct UvDistortion {
    double angle = 0.0;  // larger over smaller stretch of the map, less 1
    double area = 0.0;   // larger over smaller of layout and model area (at the mean density), less 1
};

struct DistortionReport {
    std::vector<UvDistortion> perPoly;  // one per listed poly; 0 for one that is not IsUnwrappable
    UvDistortion mean;                  // weighted by model area
};

// The distortion of the listed polys' u, v against their model shape.  A
// poly is cut into a fan from its first corner and each triangle weighed by
// its model area; a triangle turned over in the layout, or of no layout
// area, counts as distorted by kFlippedDistortion.
DistortionReport MeasureDistortion(const Model& model, const std::vector<int32_t>& polys);
constexpr double kFlippedDistortion = 10.0;

// Texels per model unit over the listed polys, on a picture of width x
// height texels: the root of layout area in texels over model area.  0 when
// either area is 0.
double TexelDensity(const Model& model, const std::vector<int32_t>& polys, int width, int height);

// 1 for every listed poly whose layout overlaps another listed poly's by
// some area (touching along an edge or at a corner is no overlap), else 0.
std::vector<uint8_t> OverlappingPolys(const Model& model, const std::vector<int32_t>& polys);
