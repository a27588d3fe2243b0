#pragma once

// A 32-bit float as printf("%.9g") writes it (the precision that reads back
// exactly), the characters of GeneralText(out, value, 9) but worked out in
// integers for the magnitudes models use, which is several times faster;
// other magnitudes and values that are not finite go to GeneralText.
// `out` must have kNumberTextSize bytes of room; answers the end of what
// it wrote (at most 16 characters); nothing is terminated.
char* FloatText9(char* out, float value);
