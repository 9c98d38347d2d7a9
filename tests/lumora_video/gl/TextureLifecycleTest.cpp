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
		STextureDesc desc;
		desc.Format = R8G8B8A8;
		desc.Width = 4;
		desc.Height = 4;
		desc.HasMipmaps = true;
		boost::intrusive_ptr<ITexture> texture = Driver->getTextureManager()->addTexture("chain", desc);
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
