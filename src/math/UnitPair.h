#pragma once
#include <cmath>
#include <initializer_list>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Scales two vectors to unit length at once, each exactly as
// Point4::Normalize scales one: x, y, z times 1 / sqrt(x² + y² + z²), and a
// vector of length zero left as it is.  The drawing normalises in pairs (the
// two corner planes of a quad, the directions to the light and to the
// viewer) so that the two square roots and divisions run side by side
// instead of one waiting on the other; paired, they round exactly as single
// ones do.  `V` is any record with double members x, y and z; inline, as it
// runs for every vertex of every frame.
template <typename V>
inline void NormalizePair(V& a, V& b) {
#if defined(__SSE2__)
    const __m128d x = _mm_set_pd(b.x, a.x), y = _mm_set_pd(b.y, a.y), z = _mm_set_pd(b.z, a.z);
    const __m128d len = _mm_sqrt_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(x, x), _mm_mul_pd(y, y)), _mm_mul_pd(z, z)));
    const __m128d one = _mm_set1_pd(1.0);
    // A zero length gets a factor of exactly 1.
    const __m128d zero = _mm_cmpeq_pd(len, _mm_setzero_pd());
    const __m128d f = _mm_or_pd(_mm_and_pd(zero, one), _mm_andnot_pd(zero, _mm_div_pd(one, len)));
    double ux[2], uy[2], uz[2];
    _mm_storeu_pd(ux, _mm_mul_pd(x, f));
    _mm_storeu_pd(uy, _mm_mul_pd(y, f));
    _mm_storeu_pd(uz, _mm_mul_pd(z, f));
    a.x = ux[0], a.y = uy[0], a.z = uz[0];
    b.x = ux[1], b.y = uy[1], b.z = uz[1];
#else
    for (V* v : {&a, &b}) {
        const double len = std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z);
        const double f = len == 0.0 ? 1.0 : 1.0 / len;
        v->x *= f;
        v->y *= f;
        v->z *= f;
    }
#endif
}
