#pragma once
// Models the benchmarks share, built in memory the same way each time.

class Model;

// Adds a ball of radius 150 cut into 128 x 128 quads, each with four corners
// of its own as an imported model has them: 16384 quads on 65536 vertices,
// the model's capacity.  Each corner carries the ball's texture coordinates
// (u round the equator, v from pole to pole); the quads keep the colour and
// texture of a reset poly.  Expects an empty model; Recompute is the caller's.
void AddCapacityBall(Model& m);
