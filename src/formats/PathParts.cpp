/*
 * Cuts a path just past its separator, so folder and name joined give the path back.
 */
#include "formats/PathParts.h"

PathParts SplitFolder(const std::string& path, SeparatorFirst first) {
    const char a = first == SeparatorFirst::Slash ? '/' : '\\';
    const char b = first == SeparatorFirst::Slash ? '\\' : '/';
    size_t cut = path.rfind(a);
    // Tried only when the first kind is absent: with Slash, "a/b\c" gives "a/" and "b\c".
    if (cut == std::string::npos) cut = path.rfind(b);
    const size_t start = cut == std::string::npos ? 0 : cut + 1;
    return {path.substr(0, start), path.substr(start)};
}
