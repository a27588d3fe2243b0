#pragma once
#include <string>

// Where the image of a texture name is read from.  Model files name their
// textures by file name, as the artist's tools wrote them; the images travel
// with the model, so the model file's folder is searched first:
//   1. the model's folder joined with the name (with only the name's last
//      part when the name is absolute: a model moved with its textures then
//      still finds them);
//   2. the current folder (the name itself when relative, else its last
//      part), where every texture was looked up of old;
//   3. the name as written.
// The first that is a regular file is answered; when none is, the name as
// written, so that the read fails as it always did.  The stored name never
// changes.  `modelFolder` may be empty (a model not from a file).
std::string FindTextureFile(const std::string& name, const std::string& modelFolder);

// The folder a model file lies in, made absolute (so that a later change of
// the current folder does not move it); empty for an empty path.
std::string ModelFolderOf(const std::string& modelPath);

// True when `path` names a file inside `folder` (or a folder under it), links
// resolved, so that a name cannot lead out of it; false for an empty folder.
bool IsInsideFolder(const std::string& path, const std::string& folder);
