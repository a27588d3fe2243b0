/*
 * Steps through a longitude and latitude grid, appending one poly and four new vertices per cell.
 */
#include "BenchModels.h"

#include <cmath>

#include "model/Model.h"

void AddCapacityBall(Model& m) {
    constexpr int kSide = 128;
    constexpr double kRadius = 150.0;
    auto at = [](int i, int j) {
        // j runs from the south pole at 0 to the north at 128, so quads there narrow to triangles.
        const double lon = 2 * M_PI * i / kSide, lat = M_PI * j / kSide - M_PI / 2;
        return Point(float(kRadius * std::cos(lat) * std::cos(lon)), float(kRadius * std::cos(lat) * std::sin(lon)),
                     float(kRadius * std::sin(lat)));
    };
    // Clockwise seen from outside: up in latitude, then round in longitude.
    const int di[4] = {0, 0, 1, 1}, dj[4] = {0, 1, 1, 0};
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            Poly& p = m.polys[m.polyCount++];
            p.Reset();
            p.count = 4;
            for (int k = 0; k < 4; ++k) {
                p.verts[k] = m.verts.Add(at(i + di[k], j + dj[k]));
                // At the seam i + di reaches 128, giving u = 1 rather than 0.
                p.u[k] = float(i + di[k]) / kSide;
                p.v[k] = float(j + dj[k]) / kSide;
            }
        }
}
