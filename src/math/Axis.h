#pragma once

// A model axis, numbered as the Point members are.
enum class Axis : int { X = 0, Y = 1, Z = 2 };
