// Movie bitmaps on engine textures, on the null driver: names, pixel order, sizes before and
// after layout, filters, native files, render targets and who removes which texture.
#include <gtest/gtest.h>

#include <cstring>

#include "fixtures/ImageFixtures.h"
#include "fixtures/LogCapture.h"
#include "lumora/video/CImage.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/ITexture.h"
#include "vecta/render/RenderTestDevice.h"
#include "vecta/bitmap_info_ogl.h"
#include "vecta/image.h"
#include "vecta/membuf.h"
#include "vecta/smart_ptr.h"
#include "vecta/vecta_memory.h"

namespace bitmap_info_ogl_test
{
namespace lv = lumora::video;

// The device is built on dir, so dir is declared first: it is ready before the device and is
// deleted only after the destructor body has dropped the device.
struct BitmapInfoOglTest : ::testing::Test
{
	BitmapInfoOglTest() : device(new render_test::RenderDevice(dir)), driver(device->getVideoDriver()) {}
	~BitmapInfoOglTest() override { device->drop(); }

	lv::CTextureManager& textures() { return *driver->getTextureManager(); }
	// Tells whether the manager still holds this very texture. The name is turned into an id and
	// the id back into a pointer, so another texture registered under the same name does not
	// count.
	bool registered(lv::ITexture* texture)
	{
		const std::uint16_t id = textures().getId(texture->getName().c_str());
		// 0xFFFF is the id of a name the manager does not know, and it must be ruled out before
		// the id is used for a lookup.
		return id != 0xFFFF && textures().getTexture(id).get() == texture;
	}

	TempDir dir;
	render_test::RenderDevice* device;
	lv::IVideoDriver* driver;
};

TEST_F(BitmapInfoOglTest, ImagesBecomeUniquelyNamedTexturesWithAlphaFirstPixels)
{
	vecta::image_rgb rgb(2, 1);
	std::uint8_t* row = vecta::scanline(&rgb, 0);
	// Two pixels of three bytes fill the row, hence the 6 bytes copied below.
	const std::uint8_t rgbPixels[6] = {10, 20, 30, 1, 2, 3};
	std::memcpy(row, rgbPixels, 6);
	vecta::image_rgba rgba(1, 1);
	rgba.set_pixel(0, 0, 10, 20, 30, 40);

	// Two bitmaps come from the same image on purpose: a name derived from the image alone would
	// be the same for both.
	vecta::smart_ptr<vecta::bitmap_info_ogl> first = new (swf::MEMHINT_NONE) vecta::bitmap_info_ogl(driver, &rgb);
	vecta::smart_ptr<vecta::bitmap_info_ogl> second = new (swf::MEMHINT_NONE) vecta::bitmap_info_ogl(driver, &rgb);
	vecta::smart_ptr<vecta::bitmap_info_ogl> alpha = new (swf::MEMHINT_NONE) vecta::bitmap_info_ogl(driver, &rgba);
	// Construction only records the size and the pixels. The texture comes with layout(), yet the
	// width can already be asked for.
	EXPECT_FALSE(first->is_layout());
	EXPECT_EQ(first->get_width(), 2);
	EXPECT_EQ(first->get_internal_width(), 2);
	first->layout();
	second->layout();
	alpha->layout();
	ASSERT_TRUE(first->get_texture() && second->get_texture() && alpha->get_texture());
	EXPECT_NE(first->get_texture()->getName(), second->get_texture()->getName());
	// The prefix with its "0x" is 18 characters long; what follows it differs from bitmap to
	// bitmap.
	EXPECT_EQ(std::strncmp(first->get_texture()->getName().c_str(), "bitmap_info_ogl_0x", 18), 0)
		<< first->get_texture()->getName().c_str();
	EXPECT_FALSE(first->has_pending_data()) << "the CPU image is freed once the texture exists";

	struct Case
	{
		vecta::bitmap_info_ogl* bitmap;
		std::uint8_t bytes[4];
	};
	// Only the first pixel of each texture is compared. RGB 10, 20, 30 has no alpha and must come
	// out as 255, 10, 20, 30, while RGBA 10, 20, 30, 40 must have its 40 moved to the front.
	for (const Case& c : {Case{first.get_ptr(), {255, 10, 20, 30}}, Case{alpha.get_ptr(), {40, 10, 20, 30}}})
	{
		lv::ITexture* texture = c.bitmap->get_texture();
		EXPECT_EQ(texture->getPixelFormat(), lv::A8R8G8B8);
		const auto* texels = static_cast<const std::uint8_t*>(texture->getData());
		ASSERT_NE(texels, nullptr);
		for (int k = 0; k < 4; ++k)
			EXPECT_EQ(texels[k], c.bytes[k]) << k;
	}
}

TEST_F(BitmapInfoOglTest, LayoutTurnsMipMapsOffAndBackAndFiltersSkipMipModesWithoutLevels)
{
	// One coverage byte for each pixel of the 2 x 2 bitmap, which is why the texture is expected
	// to be A8.
	const unsigned char coverage[4] = {1, 2, 3, 4};
	vecta::smart_ptr<vecta::bitmap_info_ogl> bitmap = new (swf::MEMHINT_NONE) vecta::bitmap_info_ogl(driver, 2, 2, coverage);
	// Switched on beforehand so that both halves show: layout() has to turn it off to get a
	// texture without levels, and has to put true back, not merely leave false.
	driver->setOption(lv::EVDO_CREATE_MIP_MAPS, true);
	bitmap->layout();
	EXPECT_TRUE(driver->getOption(lv::EVDO_CREATE_MIP_MAPS)) << "restored";
	lv::ITexture* texture = bitmap->get_texture();
	ASSERT_NE(texture, nullptr);
	EXPECT_EQ(texture->getPixelFormat(), lv::A8);
	EXPECT_LT(texture->getLevelCount(), 2) << "no mip levels for movie bitmaps";

	// Starts from a known filter that differs from both modes set next, so an ignored call can be
	// told from one that took effect.
	texture->setMinFilter(lv::ETFT_NEAREST);
	bitmap->set_min_filter(vecta::bitmap_info::FILTER_LINEAR_MIPMAP_LINEAR);
	EXPECT_EQ(texture->getMinFilter(), lv::ETFT_NEAREST) << "a mip-map mode needs mip levels";
	bitmap->set_min_filter(vecta::bitmap_info::FILTER_LINEAR);
	EXPECT_EQ(texture->getMinFilter(), lv::ETFT_LINEAR);
	bitmap->set_mag_filter(vecta::bitmap_info::FILTER_NEAREST);
	EXPECT_EQ(texture->getMagFilter(), lv::ETFT_NEAREST);
}

TEST_F(BitmapInfoOglTest, SetTextureTakesTheTexturesSizeAndReleasingNeverRemovesTheGamesTexture)
{
	vecta::image_rgb rgb(3, 2);
	// The test holds its own reference, so the texture object stays alive whatever the bitmaps do;
	// the checks below are about its entry in the manager.
	const boost::intrusive_ptr<lv::ITexture> game =
		textures().addTexture(lumora::core::dimension2d<int>(8, 4), "game", lv::R8G8B8A8);
	ASSERT_TRUE(game);

	vecta::smart_ptr<vecta::bitmap_info_ogl> bitmap = new (swf::MEMHINT_NONE) vecta::bitmap_info_ogl(driver, &rgb);
	bitmap->layout();
	// The name is copied out now, because set_texture() lets go of the texture it belongs to.
	const std::string own = bitmap->get_texture()->getName().c_str();
	EXPECT_TRUE(bitmap->owns_texture());
	bitmap->set_texture(game.get());
	EXPECT_EQ(textures().getId(own.c_str()), 0xFFFF) << "the bitmap's own texture left the manager";
	// The size follows the new texture: the bitmap was made 3 x 2 and now reports 8 x 4.
	EXPECT_EQ(bitmap->get_width(), 8);
	EXPECT_EQ(bitmap->get_height(), 4);
	EXPECT_FALSE(bitmap->owns_texture());
	// With owns_texture() false, unlayout() may drop the bitmap's link but must not take the
	// texture out of the manager.
	bitmap->unlayout();
	EXPECT_TRUE(registered(game.get())) << "a texture received later is the game's";

	{
		// A bitmap constructed on an existing texture is laid out from the start. The inner block
		// destroys it before the last check, so that its destructor is tested too.
		vecta::smart_ptr<vecta::bitmap_info_ogl> given = new (swf::MEMHINT_NONE) vecta::bitmap_info_ogl(driver, game.get());
		EXPECT_TRUE(given->is_layout());
		EXPECT_EQ(given->get_internal_width(), 8);
	}
	EXPECT_TRUE(registered(game.get()));
}

TEST_F(BitmapInfoOglTest, NativeDataIsLoadedByTheEnginesLoadersAndUnreadableDataLeavesNoTexture)
{
	const image_fixtures::Bytes file =
		image_fixtures::png(2, 2, 8, 6, {{1, 2, 3, 255, 4, 5, 6, 255}, {7, 8, 9, 255, 10, 11, 12, 255}});
	vecta::membuf data(file.data(), static_cast<int>(file.size()));
	// The caller states the size, so it is known without decoding. The file bytes stay pending
	// until layout() hands them to a loader.
	vecta::smart_ptr<vecta::bitmap_info_ogl> native = new (swf::MEMHINT_NONE) vecta::bitmap_info_ogl(driver, 2, 2, &data);
	EXPECT_TRUE(native->has_pending_data());
	native->layout();
	ASSERT_TRUE(native->is_layout());
	EXPECT_TRUE(native->owns_texture());
	EXPECT_FALSE(native->has_pending_data()) << "the file buffer is freed";
	EXPECT_EQ(native->get_internal_width(), 2);

	LogCapture log(lumora::ELL_WARNING);
	const char junk[] = "not an image at all";
	// sizeof counts the closing zero, so the buffer holds 20 bytes, none of which begin a known
	// image format.
	vecta::membuf bad(junk, sizeof(junk));
	vecta::smart_ptr<vecta::bitmap_info_ogl> unreadable = new (swf::MEMHINT_NONE) vecta::bitmap_info_ogl(driver, 4, 4, &bad);
	unreadable->layout();
	EXPECT_FALSE(unreadable->is_layout());
}

TEST_F(BitmapInfoOglTest, UnusableSizesGiveEmptyBitmapsThatNeverLayOut)
{
	vecta::image_rgb none(0, 0);
	// Typed null pointers pick the constructor: one for coverage bytes, one for a native file. A
	// bare nullptr would fit both and not compile.
	const unsigned char* blank = nullptr;
	const vecta::membuf* noFile = nullptr;
	// Covers a zero side, 2^20 x 2^20 pixels (2^40, more than 32 bits can count), a negative side,
	// an empty image, an empty target and a bitmap made from the driver alone.
	vecta::bitmap_info_ogl* const bitmaps[] = {
		new (swf::MEMHINT_NONE) vecta::bitmap_info_ogl(driver, 0, 4, blank),
		new (swf::MEMHINT_NONE) vecta::bitmap_info_ogl(driver, 1 << 20, 1 << 20, blank),
		new (swf::MEMHINT_NONE) vecta::bitmap_info_ogl(driver, -3, 5, noFile),
		new (swf::MEMHINT_NONE) vecta::bitmap_info_ogl(driver, &none),
		vecta::bitmap_info_ogl::create_target(driver, 0, 128),
		new (swf::MEMHINT_NONE) vecta::bitmap_info_ogl(driver)};
	for (vecta::bitmap_info_ogl* bitmap : bitmaps)
	{
		// The array holds raw pointers; this takes over each bitmap and frees it at the end of its
		// turn.
		vecta::smart_ptr<vecta::bitmap_info_ogl> held = bitmap;
		EXPECT_EQ(bitmap->get_width(), 0);
		bitmap->layout();
		EXPECT_FALSE(bitmap->is_layout());
	}
}

TEST_F(BitmapInfoOglTest, ATargetBitmapHasItsTextureAndRenderTargetBeforeAnyDrawing)
{
	// No layout() call follows: create_target() has to return the bitmap with its texture already
	// in place.
	vecta::smart_ptr<vecta::bitmap_info_ogl> target = vecta::bitmap_info_ogl::create_target(driver, 256, 128);
	ASSERT_TRUE(target->is_layout());
	lv::ITexture* texture = target->get_texture();
	EXPECT_STREQ(texture->getName().c_str(), "vecta_target");
	EXPECT_EQ(texture->getWidth(), 256u);
	EXPECT_EQ(texture->getHeight(), 128u);
	EXPECT_EQ(texture->getPixelFormat(), lv::R8G8B8A8);
	EXPECT_TRUE(target->owns_texture());
}

} // namespace bitmap_info_ogl_test
