/*
 * Checks four things. A pixel buffer pool gives out no more buffers than its capacity and hands a
 * released buffer's memory back out. A buffer stays usable after its pool is gone. Empty or huge
 * sizes are refused. A rendering context turns a BGRA buffer into an opaque bitmap cropped to a
 * rectangle.
 */
#include <gtest/gtest.h>

#include "platform/av/CIContext.h"
#include "platform/av/PixelBufferPool.h"

namespace platform::av {
namespace {

TEST(PixelBufferPool, ReusesItsBuffersAndRefusesBeyondItsCapacity) {
  // With a capacity of two live buffers, the third request fails until one is released.
  PixelBufferPool pool(16, 8, 2);
  auto a = pool.makeBuffer();
  auto b = pool.makeBuffer();
  ASSERT_TRUE(a && b);
  EXPECT_FALSE(pool.makeBuffer());
  const std::uint8_t* memory = a->baseAddress();
  a.reset();
  auto c = pool.makeBuffer();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->baseAddress(), memory);
  EXPECT_EQ(pool.buffersAllocated(), 2);
  EXPECT_EQ(c->pixelFormatType(), kCVPixelFormatType_32BGRA);
  // Sixteen pixels at four bytes per BGRA pixel gives 64 bytes per row.
  EXPECT_EQ(c->bytesPerRow(), 64u);
}

TEST(PixelBufferPool, ABufferOutlivesItsPool) {
  std::shared_ptr<PixelBuffer> kept;
  {
    PixelBufferPool pool(4, 4);
    kept = pool.makeBuffer();
  }
  ASSERT_TRUE(kept);
  kept->baseAddress()[0] = 7;
  EXPECT_EQ(kept->baseAddress()[0], 7);
}

TEST(PixelBuffer, RefusesEmptyAndAbsurdSizes) {
  EXPECT_FALSE(PixelBuffer::make(0, 10));
  EXPECT_FALSE(PixelBuffer::make(10, -1));
  EXPECT_FALSE(PixelBuffer::make(100000, 10));
  EXPECT_TRUE(PixelBuffer::make(1, 1));
}

TEST(CIContext, RendersTheWholeExtentOpaque) {
  auto buffer = PixelBuffer::make(3, 2);
  for (std::size_t i = 0; i < buffer->dataSize(); ++i)
    buffer->baseAddress()[i] = static_cast<std::uint8_t>(i);
  const CIImage image(buffer);
  EXPECT_EQ(image.extent(), gfx::Rect(0, 0, 3, 2));
  auto bitmap = CIContext().createCGImage(image, image.extent());
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->width(), 3);
  EXPECT_EQ(bitmap->height(), 2);
  // Byte 4, the second pixel's blue, keeps the 4 written into it, while byte 3, the first pixel's
  // alpha that held 3, comes back as 255.
  EXPECT_EQ(bitmap->bytes()[4], 4);
  EXPECT_EQ(bitmap->bytes()[3], 255);
  auto part = CIContext().createCGImage(image, gfx::Rect(1.5, 0.5, 1, 10));
  ASSERT_TRUE(part);
  // The expected 2 by 2 comes from a crop spanning x 1.5 to 2.5 and y 0.5 to 10.5, taken to whole
  // pixels and clipped to the image's two rows.
  EXPECT_EQ(part->width(), 2);
  EXPECT_EQ(part->height(), 2);
}

TEST(CIContext, GivesNothingForOtherFormatsOrOutsideTheImage) {
  auto grey = PixelBuffer::make(4, 4, kCVPixelFormatType_OneComponent8);
  EXPECT_FALSE(CIContext().createCGImage(CIImage(grey), gfx::Rect(0, 0, 4, 4)));
  auto buffer = PixelBuffer::make(4, 4);
  EXPECT_FALSE(CIContext().createCGImage(CIImage(buffer), gfx::Rect(10, 10, 4, 4)));
  EXPECT_FALSE(CIContext().createCGImage(CIImage(nullptr), gfx::Rect(0, 0, 4, 4)));
}

}  // namespace
}  // namespace platform::av
