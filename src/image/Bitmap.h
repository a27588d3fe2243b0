#pragma once
#include <cstdint>
#include <memory>

#include "image/Color.h"

// An image of 8-bit palette indices and/or 32-bit colours, row-major from the
// top row.  Owns its arrays; copies are deep.
class Bitmap {
public:
    int32_t width = 0;
    int32_t height = 0;
    int32_t count = 0;
    std::unique_ptr<uint8_t[]> indexed;
    std::unique_ptr<uint32_t[]> colors;

    Bitmap() = default;
    virtual ~Bitmap() = default;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    void Clear();
    // Takes the sizes and copies width*height indices (or leaves the image
    // empty for a size that is not positive).
    void SetIndexed(int32_t w, int32_t h, const uint8_t* pixels);
    void SetColor(int32_t w, int32_t h, const uint32_t* pixels);
    // Deep copy of whichever arrays `other` has.
    void CopyFrom(const Bitmap& other);
    // Colours to palette indices by the inverse lookup; frees the colours.
    void MakeIndexed();

    bool HasIndexed() const { return indexed != nullptr && count > 0; }
};
