#pragma once
#include <cstdint>
#include <vector>

class Model;

// Which texture direction an edit turns over.
enum class UvDirection { U, V };

// Turns the listed polys' layout over along u (Mirror) or v (Flip) about
// the middle of their corners' extent, so the layout keeps its place.
// Entries that are not IsUnwrappable are passed over.  Answers the number
// of polys changed.
int32_t MirrorLayout(Model& model, const std::vector<int32_t>& polys, UvDirection direction);

// Pins (or unpins) every corner of the listed polys, so that Unwrap keeps
// their u, v.  Answers the number of polys whose pins changed.
int32_t PinCorners(Model& model, const std::vector<int32_t>& polys, bool on);
