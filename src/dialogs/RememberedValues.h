#pragma once
#include "image/Dither.h"

// The values the creation and extrusion dialogs remember from one opening to
// the next.  The editor session keeps them; they are never saved.
struct RememberedValues {
    double cubeSize[3] = {64.0, 64.0, 64.0};
    double coneSize[3] = {64.0, 64.0, 64.0};
    // One set of sizes serves the sphere and the cylinder.
    double roundSize[3] = {64.0, 64.0, 64.0};
    int sphereRings = 6;
    int sphereSectors = 12;
    int cylinderRings = 1;
    int cylinderSectors = 8;
    double extrusionDistance = 64.0;
    // The edge and face tools' amounts.
    double loopCutFraction = 0.5;
    double bevelEdgeDistance = 8.0;
    double insetDistance = 8.0;
    double insetDepth = 0.0;
    bool insetEachFace = false;
    double edgeExtrusionDistance = 16.0;
    // How the Texture Mapping dialog brings true-colour images to the palette.
    TextureDither textureDither = TextureDither::None;
};
