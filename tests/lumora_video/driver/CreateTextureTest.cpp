/*
 * Runs a table of texture descriptions through createTexture, with a set of feature flags for each
 * row, and checks the outcome: either a null pointer and exactly one error line in the log, or a
 * texture with the requested name and type and no error. One driver serves the whole table, so a
 * row's flags must be set before its texture is requested.
 */
#include <gtest/gtest.h>

#include "lumora_video/driver/HeadlessDevice.h"
#include "fixtures/LogCapture.h"
#include "lumora/video/ITexture.h"

using namespace lumora;
using namespace lumora::video;

namespace
{
STextureDesc desc(E_TEXTURE_TYPE type, int w, int h, int d = 1, E_PIXEL_FORMAT format = R8G8B8A8)
{
	STextureDesc out;
	out.Type = type;
	out.Format = format;
	out.Width = w;
	out.Height = h;
	out.Depth = d;
	return out;
}

struct CreateCase
{
	const char* name;
	std::uint32_t features;
	STextureDesc desc;
	const char* message; // null: the texture is made
};

constexpr std::uint32_t k2D = EVDF_TEXTURE_2D;
constexpr std::uint32_t kAllTypes = EVDF_TEXTURE_2D | EVDF_TEXTURE_3D | EVDF_TEXTURE_CUBE_MAP | EVDF_TEXTURE_RECTANGLE;

// The flags leave one rule to fail in each refused row. 24x24 is square, so only the power-of-two
// rule can refuse it; the DXT1 row allows odd and non-square sizes, so only the block size is
// left, and 6 is not a multiple of 4 although 8 is.
const CreateCase kCases[] = {
	{"cube maps not supported", k2D, desc(ETT_CUBE_MAP, 16, 16),
	 "adding texture t: Cube Map type not supported"},
	{"unknown type", kAllTypes, desc(ETT_UNKNOWN, 16, 16), "adding texture t: unknown type not supported"},
	{"zero height", k2D, desc(ETT_2D, 16, 0), "adding texture t: null dimension not supported (provided: 16x0x1)"},
	{"3D 16x16x8 without non-square support", EVDF_TEXTURE_3D, desc(ETT_3D, 16, 16, 8),
	 "adding texture t: non square dimension not supported (provided: 16x16x8)"},
	{"non power of two", k2D, desc(ETT_2D, 24, 24),
	 "adding texture t: non power-of-two dimension not supported (provided: 24x24x1)"},
	{"DXT1 needs 4x4 blocks", k2D | EVDF_NPOT_TEXTURES | EVDF_NON_SQUARE_TEXTURES,
	 desc(ETT_2D, 6, 8, 1, COMPRESSED_RGB_S3TC_DXT1),
	 "adding texture t: texture size is not a multiple of its pixel format's (COMPRESSED_RGB_S3TC_DXT1) block size (4x4x1)"},
	{"rectangle 100x60 needs no power of two", EVDF_TEXTURE_RECTANGLE | EVDF_NON_SQUARE_TEXTURES,
	 desc(ETT_RECTANGLE, 100, 60), nullptr},
	{"3D 16x16x8 with non-square support", EVDF_TEXTURE_3D | EVDF_NON_SQUARE_TEXTURES, desc(ETT_3D, 16, 16, 8), nullptr},
	{"square power of two 2D", k2D, desc(ETT_2D, 32, 32), nullptr},
};
} // namespace

TEST(CreateTexture, RefusesWhatTheDriverCannotMakeWithItsMessage)
{
	HeadlessDevice device;
	ProbeDriver driver(&device);
	for (const CreateCase& c : kCases)
	{
		SCOPED_TRACE(c.name);
		driver.setFeatures(c.features);
		// A new capture for each row keeps the counts below to this row's call.
		LogCapture log;
		boost::intrusive_ptr<ITexture> texture = driver.createTexture("t", c.desc);
		if (c.message == nullptr)
		{
			ASSERT_TRUE(texture);
			EXPECT_EQ(texture->getName(), "t");
			EXPECT_EQ(texture->getType(), c.desc.Type);
			EXPECT_EQ(log.count(ELL_ERROR), 0u) << log.text();
			continue;
		}
		EXPECT_FALSE(texture);
		// Has to stop the test on failure, because the next lines index the first entry.
		ASSERT_EQ(log.lines().size(), 1u) << log.text();
		EXPECT_EQ(log.lines()[0].level, ELL_ERROR);
		EXPECT_NE(log.lines()[0].text.find(c.message), std::string::npos) << log.text();
	}
}
