/*
 * Tests the animation tracks that write keyed values into light colours and material parameters. A
 * ParameterChannel joins a track with its layout and a block of two keys; its accessor finds the
 * keys for a time, and the track interpolates them and stores the result in the light or material.
 * Other tests call the tracks' blending directly. Two byte rules recur: interpolation between keys
 * truncates, while sums of weighted values stop at 255.
 */
#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "lumora/collada/CParameterTracks.h"
#include "lumora_collada/AnimationTestSupport.h"
#include "lumora_video/materials/MaterialFixtures.h"

using namespace lumora;
using namespace lumora::collada;
using namespace lumora::collada::animation_track;
using animationtest::LoadedAnimations;

namespace
{
std::string bytesOf(const std::vector<std::uint8_t>& values) { return AnimationDataBlock::u8(values); }

//! A channel over keys at 0 and 100 ms with the given key bytes (or floats), and its records.
struct ParameterChannel
{
	ParameterChannel(CAnimationTrackEx* track, std::int32_t type, const std::string& keys, std::int32_t elements,
					 const std::string& defaults = "")
		: Loaded({layout(type, defaults)}), Track(track)
	{
		// elements counts the values of both keys together: 6 for two keys of three bytes.
		Block = animationtest::block(AnimationDataBlock::s32({0, 100}), 2, keys, elements);
		Loaded.setTrack(0, track);
	}
	static SAnimationLayout layout(std::int32_t type, const std::string& defaults)
	{
		SAnimationLayout s = animationtest::animationOf(type);
		s.HasDefault = !defaults.empty();
		s.DefaultBytes = defaults;
		return s;
	}
	SAnimationAccessor accessor() const { return Loaded.accessor(Block); }

	LoadedAnimations Loaded;
	std::string Block;
	CAnimationTrackEx* Track;
};
} // namespace

struct LightColorTrack : ::testing::Test
{
	boost::intrusive_ptr<video::CLight> light = video::CLight::allocate();
	CAnimationTrackEx& track = CLightColorTrack::getInstance();
};

TEST_F(LightColorTrack, InterpolatedRedIsWrittenIntoTheDiffuseColourOnly)
{
	// Distinct values in the other two colours let a stray write show.
	light->ambientColor = video::SColorf(0.1f, 0.2f, 0.3f, 0.4f);
	light->specularColor = video::SColorf(0.5f, 0.6f, 0.7f, 0.8f);
	light->diffuseColor = video::SColorf(0.9f, 0.9f, 0.9f, 0.5f);
	ParameterChannel red(&track, 16, bytesOf({0, 0, 0, 255, 0, 0}), 6);
	std::int32_t hint = 0;
	// Halfway from 0 to 255 is 127.5, stored as the byte 127. The colour keys have no alpha, and
	// the write replaces the old 0.5 with 1.
	red.accessor().applyValue(50, light.get(), nullptr, hint, true);
	EXPECT_FLOAT_EQ(light->diffuseColor.r, 127.0f / 255.0f);
	EXPECT_FLOAT_EQ(light->diffuseColor.g, 0.0f);
	EXPECT_FLOAT_EQ(light->diffuseColor.a, 1.0f);
	EXPECT_FLOAT_EQ(light->ambientColor.g, 0.2f);
	EXPECT_FLOAT_EQ(light->specularColor.a, 0.8f);

	light->diffuseColor.r = 0.5f;
	std::uint8_t out[3] = {9, 9, 9};
	// Reading back truncates as well: 0.5 * 255 = 127.5 gives 127.
	track.getTargetValue(light.get(), out);
	EXPECT_EQ(out[0], 127);
}

TEST_F(LightColorTrack, ByteBlendsSaturateWhileKeyInterpolationTruncates)
{
	const std::uint8_t two[] = {200, 10, 0, 200, 10, 0};
	const float ones[] = {1.0f, 1.0f};
	std::uint8_t out[3] = {};
	track.getBlendedValue(two, ones, 2, out);
	EXPECT_EQ(out[0], 255) << "200 + 200 is held at 255, not wrapped to 144";
	EXPECT_EQ(out[1], 20);
	track.applyAddedValue(two, ones, 2, light.get(), nullptr);
	EXPECT_FLOAT_EQ(light->diffuseColor.r, 1.0f);
	// With a weight of 0.25 the red would be 50; a single value is copied and its weight left out.
	const float quarter = 0.25f;
	track.getBlendedValue(two, &quarter, 1, out);
	EXPECT_EQ(out[0], 200) << "one value blends into itself";
	// With no values to blend the output is cleared, not left at the 200 from before.
	track.getBlendedValue(two, ones, 0, out);
	EXPECT_EQ(out[0], 0);

	ParameterChannel keys(&track, 16, bytesOf({10, 0, 0, 11, 0, 0}), 6);
	track.getKeyBlendedValue(keys.accessor(), 0, 1, 0.5f, out);
	EXPECT_EQ(out[0], 10) << "10.5 truncated";
}

struct MaterialParameterTrack : MaterialFixture
{
	void SetUp() override
	{
		renderer = build("params", shader(1, {{"tint", video::ESPT_CONSTANT, video::ESPVT_FLOAT4},
											  {"colour", video::ESPT_CONSTANT, video::ESPVT_COLOR},
											  {"alpha", video::ESPT_CONSTANT, video::ESPVT_FLOAT}}));
		ASSERT_TRUE(renderer);
		material = video::CMaterial::allocate(renderer);
	}
	// A name the renderer does not know gives the id 0xFFFF, which the last test relies on.
	CMaterialApplicatorInfo info(const char* name) const { return CMaterialApplicatorInfo(name, renderer->getParameterID(name, 0)); }

	boost::intrusive_ptr<video::CMaterialRenderer> renderer;
	boost::intrusive_ptr<video::CMaterial> material;
};

TEST_F(MaterialParameterTrack, OneComponentKeysAreCompletedFromTheDefaultValue)
{
	// The arguments are bytes or floats, the component count, and the animated component, with -1
	// for all of them. Here they are floats, 4 and 2, so 9 replaces the third of the defaults 1,
	// 2, 3, 4.
	ParameterChannel z(materialParameterTrack(false, 4, 2), 62, AnimationDataBlock::f32({9, 9}), 2,
					   AnimationDataBlock::f32({1, 2, 3, 4}));
	const CMaterialApplicatorInfo tint = info("tint");
	std::int32_t hint = 0;
	z.accessor().applyValue(0, material.get(), &tint, hint, true);
	core::vector4d<float> value;
	ASSERT_TRUE(material->getParameter(tint.getId(), 0, value));
	EXPECT_EQ(value, core::vector4d<float>(1, 2, 9, 4));

	// Three-byte keys carry no fourth component and no default is given, so alpha comes out as
	// 255.
	ParameterChannel rgb(materialParameterTrack(true, 3, -1), 62, bytesOf({1, 2, 3, 4, 5, 6}), 6);
	const CMaterialApplicatorInfo colour = info("colour");
	rgb.accessor().applyValue(0, material.get(), &colour, hint, true);
	video::SColor c;
	ASSERT_TRUE(material->getParameter(colour.getId(), 0, c));
	EXPECT_EQ(c, video::SColor(1, 2, 3, 255));

	const std::uint8_t two[] = {200, 0, 0, 9, 200, 0, 0, 9};
	const float ones[] = {1.0f, 1.0f};
	materialParameterTrack(true, 4, -1)->applyBlendedValue(two, ones, 2, material.get(), &colour);
	ASSERT_TRUE(material->getParameter(colour.getId(), 0, c));
	EXPECT_EQ(c.getRed(), 255u) << "byte blends saturate";
}

TEST_F(MaterialParameterTrack, AOneComponentByteDeltaStaysInEightBits)
{
	const std::uint8_t defaults[] = {1, 2, 3, 4};
	ParameterChannel green(materialParameterTrack(true, 4, 1), 62, bytesOf({5, 20}), 2,
						   std::string(reinterpret_cast<const char*>(defaults), 4));
	// The reference key holds 10: keys 5, 20 against 10 give d0 251 and d1 10.
	AnimationDataBlock b;
	b.add(AnimationDataBlock::s32({0, 100, 200}), 3);
	b.add(bytesOf({5, 20, 10}), 3);
	const std::string block = b.build();
	std::uint8_t out[4] = {};
	// Key 2 is the reference. 5 - 10 wraps to 251 and 20 - 10 is 10; halfway between them is
	// 130.5, truncated to 130. Signed deltas of -5 and 10 would give 2 instead.
	green.Track->getKeyBlendedDeltaValue(green.Loaded.accessor(block), 2, 0, 1, 0.5f, out);
	EXPECT_EQ(out[1], 130);
	EXPECT_EQ(out[0], 1) << "the other components hold the default";
	EXPECT_EQ(out[3], 4);
}

TEST_F(MaterialParameterTrack, AParameterTheRendererLacksLeavesTheMaterialAndTheLogAlone)
{
	const CMaterialApplicatorInfo missing = info("no such parameter");
	ASSERT_EQ(missing.getId(), 0xFFFF);
	const CMaterialApplicatorInfo alphaInfo = info("alpha");
	ASSERT_TRUE(material->setParameter(alphaInfo.getId(), 0, 0.25f));
	LogCapture log;
	ParameterChannel alpha(materialParameterTrack(false, 1, -1), 62, AnimationDataBlock::f32({0.5f, 1.0f}), 2);
	std::int32_t hint = 0;
	// At 50 ms the keys would give 0.75, so the 0.25 set above shows whether anything was written.
	alpha.accessor().applyValue(50, material.get(), &missing, hint, true);
	float value = 0.0f;
	ASSERT_TRUE(material->getParameter(alphaInfo.getId(), 0, value));
	EXPECT_EQ(value, 0.25f);
	EXPECT_EQ(log.count(), 0u) << log.text();
}
