/*
 * Checks how a Bitmap holds its pixels, either as one-byte indices or as 32-bit colours. Filling
 * or copying in one kind drops the other, and count follows width times height. Copies share a
 * buffer until one side asks for a writable pointer, which is when the pixels are duplicated.
 */
#include <gtest/gtest.h>

#include "image/Bitmap.h"

#include <initializer_list>
#include <utility>

TEST(BitmapTest, SetIndexedCopiesAndRefillFreesTheColours) {
    const uint32_t colours[2] = {1, 2};
    Bitmap b;
    b.SetColor(2, 1, colours);
    // Without colours held here, the check after the refill would pass without proving anything.
    ASSERT_TRUE(b.colors);
    const uint8_t px[6] = {1, 2, 3, 4, 5, 6};
    b.SetIndexed(3, 2, px);
    EXPECT_FALSE(b.colors);
    EXPECT_EQ(b.count, 6);
    EXPECT_EQ(b.indexed[5], 6);
}

TEST(BitmapTest, SizesThatAreNotPositiveGiveAnEmptyImage) {
    const uint8_t px[4] = {};
    // 65536 x 65536 is 2^32 pixels, more than a 32-bit int count can hold, so it must end up empty
    // like the zero and negative sizes.
    for (auto [w, h] : std::initializer_list<std::pair<int, int>>{{0, 4}, {4, 0}, {-2, -2}, {65536, 65536}}) {
        Bitmap b;
        b.SetIndexed(w, h, px);
        EXPECT_FALSE(b.HasIndexed()) << w << "x" << h;
        EXPECT_EQ(b.count, 0);
    }
}

TEST(BitmapTest, CopyFromSharesThePixelsAndAWriterGetsItsOwn) {
    const uint8_t px[2] = {7, 8};
    const uint32_t colours[2] = {0x112233, 0x445566};
    Bitmap a;
    a.SetIndexed(2, 1, px);
    Bitmap b;
    b.CopyFrom(a);
    EXPECT_EQ(b.indexed.get(), a.indexed.get()) << "a copy shares the pixels";
    EXPECT_EQ(b.width, 2);
    EXPECT_EQ(b.count, 2);
    a.WritableIndexed()[0] = 99;
    EXPECT_NE(a.indexed.get(), b.indexed.get()) << "the writer took a copy of its own";
    EXPECT_EQ(a.indexed[0], 99);
    EXPECT_EQ(a.indexed[1], 8);
    EXPECT_EQ(b.indexed[0], 7);
    EXPECT_FALSE(b.colors);
    // Held alone, the pixels are written where they are.
    const uint8_t* alone = b.indexed.get();
    // The write through a left b as sole holder of the first buffer, so no copy is due.
    b.WritableIndexed()[1] = 5;
    EXPECT_EQ(b.indexed.get(), alone);
    EXPECT_EQ(b.indexed[1], 5);

    Bitmap c;
    c.SetColor(2, 1, colours);
    b.CopyFrom(c);
    EXPECT_FALSE(b.indexed);
    b.WritableColors()[0] = 0;
    EXPECT_EQ(c.colors[0], 0x112233u);
    // The untouched second pixel shows that the private copy took over the shared contents.
    EXPECT_EQ(b.colors[1], 0x445566u);

    Bitmap empty;
    b.CopyFrom(empty);
    EXPECT_FALSE(b.indexed);
    EXPECT_FALSE(b.colors);
    EXPECT_EQ(b.width, 0);
    EXPECT_EQ(b.count, 0);
    EXPECT_EQ(b.WritableIndexed(), nullptr);
    EXPECT_EQ(b.WritableColors(), nullptr);

    b.CopyFrom(b);  // itself: nothing happens
    EXPECT_EQ(b.count, 0);
}

TEST(BitmapTest, MakeIndexedMapsColoursByTheInverseTable) {
    const uint32_t colours[3] = {0x00FF0000, 0x00FFFFFF, 0x00000000};
    Bitmap b;
    b.SetColor(3, 1, colours);
    b.MakeIndexed();
    EXPECT_FALSE(b.colors);
    ASSERT_TRUE(b.HasIndexed());
    EXPECT_EQ(b.indexed[0], 249);
    EXPECT_EQ(b.indexed[1], 16);
    EXPECT_EQ(b.indexed[2], 0);

    // Without colours nothing happens.
    b.MakeIndexed();
    // The first conversion dropped the colours, so a second must leave the indices alone.
    EXPECT_EQ(b.indexed[0], 249);
    Bitmap none;
    none.MakeIndexed();
    EXPECT_FALSE(none.indexed);
}
