// GL texture objects on Mesa over their life: later changes go up as sub-images of the dirty
// levels only, and a texture whose GL object was dropped (context loss) is made again whole.
#include <GLES/gl.h>

#include "fixtures/LogCapture.h"
#include "lumora/video/CTextureManager.h"
#include "lumora_video/gl/GLDriverHarness.h"

using namespace lumora;
using namespace lumora::video;
using Rect = core::rect<std::int32_t>;

namespace
{
class TextureLifecycleTest : public GL2DDriverTest
{
protected:
	//! A 4 x 4 R8G8B8A8 texture of three levels, each level one colour, sampled nearest from the
	//! nearest level.
	boost::intrusive_ptr<ITexture> makeChain(const SColor (&levels)[3])
	{
		boost::intrusive_ptr<ITexture> texture = addMipmapped("chain", 4);
		if (!texture || texture->getLevelCount() != 3)
			return nullptr;
		auto* data = static_cast<std::uint8_t*>(texture->lock());
		for (std::uint32_t level = 0; level < 3; ++level)
			fillLevel(data + texture->getLevelOffset(level), 4u >> level, levels[level]);
		texture->unlock();
		texture->setMinFilter(ETFT_NEAREST_MIPMAP_NEAREST);
		texture->setMagFilter(ETFT_NEAREST);
		return texture;
	}

	//! A side x side R8G8B8A8 texture with its whole mip chain, through the texture manager.
	boost::intrusive_ptr<ITexture> addMipmapped(const char* name, std::int32_t side)
	{
		STextureDesc desc;
		desc.Format = R8G8B8A8;
		desc.Width = side;
		desc.Height = side;
		desc.HasMipmaps = true;
		return Driver->getTextureManager()->addTexture(name, desc);
	}

	static void fillLevel(std::uint8_t* at, std::uint32_t side, SColor colour)
	{
		for (std::uint32_t i = 0; i < side * side; ++i)
		{
			at[i * 4 + 0] = colour.getRed();
			at[i * 4 + 1] = colour.getGreen();
			at[i * 4 + 2] = colour.getBlue();
			at[i * 4 + 3] = 255;
		}
	}

	//! The texture whole at (0, 0) in 4 x 4 pixels (level 0) and at (8, 0) in 2 x 2 (level 1).
	void drawBothSizes(const boost::intrusive_ptr<ITexture>& texture)
	{
		clear(SColor(0, 0, 0, 255));
		Driver->beginScene2D();
		Driver2D->draw2DImage(texture, Rect(0, 0, 4, 4), Rect(0, 0, 4, 4), nullptr, nullptr, false);
		Driver2D->draw2DImage(texture, Rect(8, 0, 10, 2), Rect(0, 0, 4, 4), nullptr, nullptr, false);
		Driver->endScene2D();
	}

	//! Recorded uploads as (level, whole image or not).
	std::vector<std::pair<int, bool>> uploads() const
	{
		std::vector<std::pair<int, bool>> out;
		for (const auto& call : gl.recorded())
		{
			const std::string name = call.name();
			if (name == "glTexImage2D" || name == "glTexSubImage2D")
				out.emplace_back(int(call.Args[1]), name == "glTexImage2D");
		}
		return out;
	}
};

const SColor kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kYellow(255, 255, 0, 255);
} // namespace

TEST_F(TextureLifecycleTest, OnlyTheDirtyLevelGoesUpAsASubImage)
{
	auto texture = makeChain({kRed, kGreen, kBlue});
	ASSERT_TRUE(texture);
	gl.setRecording(true);
	drawBothSizes(texture);
	EXPECT_EQ(uploads(), (std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {2, true}}));
	EXPECT_TRUE(nearColor(pixel(1, 1), 255, 0, 0));
	EXPECT_TRUE(nearColor(pixel(8, 0), 0, 255, 0)) << "drawn at half size: level 1";

	auto* level1 = static_cast<std::uint8_t*>(texture->map(static_cast<E_BUFFER_MAP_ACCESS>(4), ETCMF_POSITIVE_X, 1));
	ASSERT_NE(level1, nullptr);
	fillLevel(level1, 2, kYellow);
	texture->unmap();
	gl.clearCounts();
	drawBothSizes(texture);
	EXPECT_EQ(uploads(), (std::vector<std::pair<int, bool>>{{1, false}}));
	EXPECT_EQ(gl.count("glGenTextures"), 0u);
	EXPECT_TRUE(nearColor(pixel(1, 1), 255, 0, 0));
	EXPECT_TRUE(nearColor(pixel(9, 1), 255, 255, 0));
}

TEST_F(TextureLifecycleTest, ADroppedGLObjectIsMadeAgainWholeAtTheNextBind)
{
	auto texture = makeChain({kRed, kGreen, kBlue});
	ASSERT_TRUE(texture);
	drawBothSizes(texture);
	ASSERT_TRUE(texture->getStateFlags() & ITexture::ESF_IN_DRIVER);

	gl.setRecording(true);
	gl.clearCounts();
	Driver->getTextureManager()->clearDriverSpecificResources();
	EXPECT_EQ(gl.count("glDeleteTextures"), 1u);
	EXPECT_FALSE(texture->getStateFlags() & ITexture::ESF_IN_DRIVER);
	for (std::uint32_t level = 0; level < 3; ++level)
		EXPECT_TRUE(texture->isLevelDirty(0, level)) << level;

	gl.clearCounts();
	drawBothSizes(texture);
	EXPECT_EQ(gl.count("glGenTextures"), 1u);
	EXPECT_EQ(uploads(), (std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {2, true}}));
	EXPECT_TRUE(nearColor(pixel(1, 1), 255, 0, 0));
	EXPECT_TRUE(nearColor(pixel(3, 3), 255, 0, 0));
	EXPECT_TRUE(nearColor(pixel(9, 1), 0, 255, 0));
}

TEST_F(TextureLifecycleTest, BindingATextureOutsideADrawLeavesTheScreenAsItWas)
{
	clear(SColor(40, 80, 120, 255));
	Driver->setTransform(ETS_WORLD, core::CMatrix4<float>()); // the forced draw's point at the eye
	auto texture = makeChain({kRed, kGreen, kBlue});
	ASSERT_TRUE(texture);
	gl.clearCounts();
	texture->bind();
	ASSERT_EQ(gl.count("glDrawArrays"), 1u) << "the upload is forced with one point";
	for (int y : {0, 31, 63})
		for (int x : {0, 31, 63})
			EXPECT_TRUE(nearColor(pixel(x, y), 40, 80, 120)) << x << "," << y;
}

TEST_F(TextureLifecycleTest, ALinearTwoLevelTextureGoesUpUnderAMipmapFilterAndSamplesLinearlyAfter)
{
	boost::intrusive_ptr<ITexture> texture = addMipmapped("two levels", 2);
	ASSERT_TRUE(texture);
	ASSERT_EQ(texture->getLevelCount(), 2);
	auto* data = static_cast<std::uint8_t*>(texture->lock());
	fillLevel(data, 2, kRed);
	fillLevel(data + texture->getLevelOffset(1), 1, kGreen);
	texture->unlock();
	texture->setMinFilter(ETFT_LINEAR);
	texture->setMagFilter(ETFT_NEAREST);

	gl.setRecording(true);
	texture->bind();
	clear(SColor(0, 0, 0, 255));
	Driver->beginScene2D();
	Driver2D->draw2DImage(texture, Rect(0, 0, 1, 1), Rect(0, 0, 2, 2), nullptr, nullptr, false);
	Driver->endScene2D();
	// The minifying filters sent, and how many were sent before the levels went up.
	std::vector<double> filters;
	std::size_t beforeUpload = 0;
	for (const auto& call : gl.recorded())
	{
		const std::string name = call.name();
		if (name == "glTexParameteri" && call.Args[1] == GL_TEXTURE_MIN_FILTER)
			filters.push_back(call.Args[2]);
		if (name == "glTexImage2D" && beforeUpload == 0)
			beforeUpload = filters.size();
	}
	ASSERT_EQ(beforeUpload, 1u);
	EXPECT_EQ(filters, (std::vector<double>{GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR}));
	EXPECT_EQ(texture->getMinFilter(), ETFT_LINEAR);
	EXPECT_TRUE(nearColor(pixel(0, 0), 255, 0, 0)) << "level 0 under GL_LINEAR, not level 1";
}

namespace
{
//! The driver over Mesa with the limited-NPOT extension of some GLs scripted in.
class LimitedNpotTest : public TextureLifecycleTest
{
protected:
	LimitedNpotTest()
	{
		Extensions = "GL_OES_framebuffer_object GL_OES_texture_cube_map GL_APPLE_texture_2D_limited_npot ";
	}
};
} // namespace

TEST_F(LimitedNpotTest, ANonPowerOfTwoCubeMapIsRefusedAndA2DTextureOfThatSizeDraws)
{
#if defined(__SANITIZE_ADDRESS__)
	// Run by ctest, the leak checker's own tracer crashes at exit after this test passes ("Tracer
	// caught signal 11"), run by hand it does not; the normal build runs it.
	GTEST_SKIP() << "the leak checker crashes at exit after this test under ctest";
#endif
	ASSERT_TRUE(Driver->getFeatureFlags() & EVDF_TEXTURE_CUBE_MAP);
	STextureDesc desc;
	desc.Format = R8G8B8;
	desc.Width = 100;
	desc.Height = 100;
	desc.Type = ETT_CUBE_MAP;
	{
		LogCapture log;
		EXPECT_FALSE(Driver->createTexture("cube", desc));
		EXPECT_TRUE(log.contains("creating cube: Cube Map NPOT (100x100x1) texture not supported", ELL_ERROR))
			<< log.text();
	}
	desc.Type = ETT_2D;
	boost::intrusive_ptr<ITexture> texture = Driver->createTexture("flat", desc);
	ASSERT_TRUE(texture);
	// Texel (x, y) is (2x, 2y, 7): rows of 300 bytes.
	auto* data = static_cast<std::uint8_t*>(texture->lock());
	for (int y = 0; y < 100; ++y)
		for (int x = 0; x < 100; ++x)
		{
			std::uint8_t* texel = data + (y * 100 + x) * 3;
			texel[0] = std::uint8_t(2 * x);
			texel[1] = std::uint8_t(2 * y);
			texel[2] = 7;
		}
	texture->unlock();
	texture->setMinFilter(ETFT_NEAREST);
	texture->setMagFilter(ETFT_NEAREST);
	clear(SColor(0, 0, 0, 255));
	Driver->beginScene2D();
	Driver2D->draw2DImage(texture, core::position2d<std::int32_t>(0, 0), Rect(0, 0, 64, 64), nullptr,
						  SColor(0xFFFFFFFFu), false);
	Driver->endScene2D();
	EXPECT_TRUE(nearColor(pixel(0, 0), 0, 0, 7));
	EXPECT_TRUE(nearColor(pixel(63, 10), 126, 20, 7));
	EXPECT_TRUE(nearColor(pixel(5, 63), 10, 126, 7));
}
