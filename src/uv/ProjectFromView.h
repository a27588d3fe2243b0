#pragma once
#include <cstdint>
#include <vector>

#include "math/Point.h"

class Model;

// Gives the listed polys' corners the u, v of their locations seen along a
// view: u along `right`, v against `up` (image rows grow downwards), each
// stretched onto 0 .. 1 over the listed polys' corners as the planar
// mapping does, so the picture covers the selection as the pane shows it.
// Entries that are not IsUnwrappable are passed over; a direction with no
// extent gives 0.  Answers the number of polys written.
int32_t ProjectFromView(Model& model, const std::vector<int32_t>& polys, const Point4& right, const Point4& up);
