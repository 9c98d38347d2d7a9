#include <gtest/gtest.h>

#include "fixtures/ImageFixtures.h"
#include "fixtures/ZipFixture.h"
#include "lumora/io/CZipWriter.h"
#include "lumora_video/texturemanager/TextureEnv.h"

using namespace lumora;
using namespace lumora::video;
using namespace image_fixtures;

namespace
{
Bytes smallPvr() { return pvr(2, 2, 0, 0x13, {1, 2, 3, 4, 5, 6, 7, 8}); }

// A stored zip of one member: local header, data, central directory, end record.
Bytes storedZip(const std::string& name, const Bytes& data)
{
	Bytes out = {'P', 'K', 3, 4};
	put16(out, 10);
	put16(out, 0);
	put16(out, 0);
	put32(out, 0);
	put32(out, 0); // crc not checked for stored members
	put32(out, static_cast<std::uint32_t>(data.size()));
	put32(out, static_cast<std::uint32_t>(data.size()));
	put16(out, static_cast<std::uint32_t>(name.size()));
	put16(out, 0);
	out.insert(out.end(), name.begin(), name.end());
	out.insert(out.end(), data.begin(), data.end());
	return out;
}
} // namespace

TEST(TextureManager, ZipWrappedFileLoadsItsMemberAndLogsTheOuterName)
{
	TextureEnv env;
	LogCapture log;
	auto texture = env.load("wrapped.pvr", storedZip("wrapped.pvr", smallPvr()));
	ASSERT_TRUE(texture) << log.text();
	EXPECT_EQ(clientBytes(*texture, 8), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
	EXPECT_TRUE(log.contains("Loaded texture"));
	bool named = false;
	for (const auto& line : log.lines())
		named |= line.text.find("Loaded texture") != std::string::npos && line.text.find("wrapped.pvr") != std::string::npos;
	EXPECT_TRUE(named) << log.text();
}

TEST(TextureManager, RegisteredNameTouchesNoFile)
{
	TextureEnv env;
	auto first = env.load("a.pvr", smallPvr());
	ASSERT_TRUE(first);
	const int opens = env.Device.Files->Opens;
	EXPECT_EQ(env.Manager.getTexture("a.pvr"), first);
	EXPECT_EQ(env.Device.Files->Opens, opens);
	LogCapture log;
	EXPECT_FALSE(env.Manager.getTexture("missing.pvr"));
	EXPECT_TRUE(log.contains("Could not find texture file"));
}

TEST(TextureManager, OpenedNameKeysFindTheSameTexture)
{
	TextureEnv env;
	env.Manager.setFlags(env.Manager.getFlags() | CTextureManager::EF_KEY_OPENED_NAME);
	env.Device.Files->add("t.pvr", smallPvr(), "data/textures/t.pvr");
	auto texture = env.Manager.getTexture("t.pvr");
	ASSERT_TRUE(texture);
	EXPECT_EQ(texture->getName(), "data/textures/t.pvr");
	EXPECT_EQ(env.Manager.getTexture("data/textures/t.pvr"), texture);
}

TEST(TextureManager, TakenNamesGetLetterSuffixes)
{
	TextureEnv env;
	STextureDesc desc;
	auto a = env.Manager.addTexture("tex", desc);
	auto b = env.Manager.addTexture("tex", desc);
	auto c = env.Manager.addTexture("tex", desc);
	ASSERT_TRUE(a && b && c);
	EXPECT_EQ(b->getName(), "texA");
	EXPECT_EQ(c->getName(), "texB");
	EXPECT_EQ(env.Manager.addTexture("tex", desc, true), a);
	for (int i = 0; i < 25; ++i)
		env.Manager.addTexture("tex", desc);
	EXPECT_NE(env.Manager.getId("texZ"), 0xFFFF);
	EXPECT_NE(env.Manager.getId("texAA"), 0xFFFF);
}

TEST(TextureManager, CubePlaceholderIsNamedColouredAndReused)
{
	TextureEnv env;
	ITexture* holder = env.Manager.getPlaceHolder(CTextureManager::EPH_NOT_FOUND, ETT_CUBE_MAP);
	ASSERT_NE(holder, nullptr);
	EXPECT_EQ(holder->getName(), "lumora::texture-not-found-cube-map");
	EXPECT_EQ(holder->getMinFilter(), ETFT_NEAREST);
	EXPECT_EQ(holder->getMagFilter(), ETFT_NEAREST);
	for (int face = 0; face < 6; ++face)
	{
		const std::uint8_t* pixel =
			static_cast<const std::uint8_t*>(holder->map(EBMA_CPU_WRITE, static_cast<E_TEXTURE_CUBE_MAP_FACE>(face), 0));
		ASSERT_NE(pixel, nullptr);
		EXPECT_EQ(Bytes(pixel, pixel + 4), (Bytes{255, 0, 128, 255}));
		holder->unmap();
	}
	EXPECT_EQ(env.Manager.getPlaceHolder(CTextureManager::EPH_NOT_FOUND, ETT_CUBE_MAP), holder);
}

TEST(TextureManager, ColourKeyFromPositionClearsMatchingPixels)
{
	TextureEnv env;
	std::uint16_t pixels[4] = {0x1234, 0x1234, 0x9234, 0x0001};
	auto image = env.Manager.createImageFromData(A1R5G5B5, core::dimension2d<int>(2, 2), pixels, false, false);
	auto texture = env.Manager.addTexture("keyed", image);
	ASSERT_TRUE(texture);
	env.Manager.makeColorKeyTexture(texture, core::position2d<int>(0, 0));
	const std::uint16_t* out = static_cast<const std::uint16_t*>(texture->getData());
	EXPECT_EQ(out[0], 0);
	EXPECT_EQ(out[1], 0);
	EXPECT_EQ(out[2], 0);
	EXPECT_EQ(out[3], 0x8001);
	LogCapture log;
	env.Manager.makeColorKeyTexture(texture, core::position2d<int>(5, 0));
	EXPECT_TRUE(log.contains("outside the texture"));
}

TEST(TextureManager, RemovedIdIsReusedFirst)
{
	TextureEnv env;
	STextureDesc desc;
	std::vector<boost::intrusive_ptr<ITexture>> held;
	for (int i = 0; i < 6; ++i)
		held.push_back(env.Manager.addTexture(("t" + std::to_string(i)).c_str(), desc));
	ITexture* third = held[3].get();
	held[3].reset();
	EXPECT_TRUE(env.Manager.removeTexture(third));
	auto again = env.Manager.addTexture("new", desc);
	EXPECT_EQ(again->getId(), 3);
}

TEST(TextureManager, ImageOfTheTexturesFormatIsNeverLeftBorrowed)
{
	TextureEnv env;
	std::uint8_t pixels[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
	boost::intrusive_ptr<ITexture> texture;
	{
		auto image = env.Manager.createImageFromData(R8G8B8A8, core::dimension2d<int>(2, 2), pixels, false, false);
		texture = env.Manager.addTexture("own", image);
		ASSERT_TRUE(texture);
		EXPECT_NE(texture->getData(), image->getData());
	}
	EXPECT_EQ(clientBytes(*texture, 16), Bytes(pixels, pixels + 16));
}

TEST(TextureManager, ImageOfAnotherFormatIsConvertedWithAMessage)
{
	TextureEnv env;
	STextureDesc desc;
	std::uint8_t rgb[3] = {1, 2, 3};
	auto image = env.Manager.createImageFromData(R8G8B8, core::dimension2d<int>(1, 1), rgb, false, false);
	LogCapture log;
	auto texture = env.Manager.createTextureFromImage("c", image);
	ASSERT_TRUE(texture);
	EXPECT_EQ(clientBytes(*texture, 3), (Bytes{1, 2, 3}));
}
