// The least a `quarn render` of a 1024 x 768 picture can cost as a process:
// a picture cleared to the perspective pane's background and written as PNG
// by the same writer (the same deflate), with nothing drawn.  The render
// benchmark runs it beside the real render so that their ratio is measured
// under the same load.
//   quarn_render_floor OUT.png [WIDTHxHEIGHT]

#include <cstdio>
#include <cstdlib>

#include "platform/Canvas.h"
#include "views/PanePicture.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: quarn_render_floor OUT.png [WIDTHxHEIGHT]\n");
        return 2;
    }
    int width = 1024, height = 768;
    if (argc == 3 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "quarn_render_floor: bad size \"%s\"\n", argv[2]);
        return 2;
    }
    PanePicture picture;
    if (!picture.Resize(width, height)) {
        std::fprintf(stderr, "quarn_render_floor: bad size %dx%d\n", width, height);
        return 2;
    }
    picture.Fill(Rgb(20, 20, 150));
    if (!WritePng(picture, argv[1])) {
        std::fprintf(stderr, "quarn_render_floor: could not write \"%s\"\n", argv[1]);
        return 1;
    }
    return 0;
}
