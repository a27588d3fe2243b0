#pragma once

// A place in texture space, in double precision while it is computed.
struct UvPoint {
    double u = 0.0, v = 0.0;
};
