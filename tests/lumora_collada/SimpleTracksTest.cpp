/*
 * Checks how animation tracks turn stored keys into values, blend several values into one and
 * write the result on a target such as a node, a material or a plain float. The tests pack key
 * times and values into a block and read it through an accessor from LoadedAnimations. Where the
 * accessor itself is asked for a value, setTrack must first tell it which track to use; the other
 * tests call the track's shared instance and pass the accessor in. The hint is an in-out key index
 * that some tracks update and the texture transform ignores.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "lumora/collada/CColladaAnimationTrackMaterial.h"
#include "lumora/collada/CFloatEx.h"
#include "lumora/collada/CTextureTransformEx.h"
#include "lumora/collada/CVector3dEx.h"
#include "lumora/collada/CVisibilityEx.h"
#include "lumora/collada/CWeightEx.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "lumora_collada/AnimationTestSupport.h"
#include "lumora_video/materials/MaterialFixtures.h"

using namespace lumora;
using namespace lumora::collada;
using namespace lumora::collada::animation_track;
using animationtest::LoadedAnimations;

namespace
{
// Packs floats into the raw bytes that both DefaultBytes and the value arrays of a block take.
std::string floats(const std::vector<float>& values) { return AnimationDataBlock::f32(values); }
} // namespace

TEST(SimpleTracks, FloatKeysInterpolateOrHoldAndBlendAsWeightedSums)
{
	LoadedAnimations loaded({animationtest::animationOf(28)});
	loaded.setTrack(0, &CFloatEx::s_Instance);
	const std::string block = animationtest::floatBlock({0, 100}, {2.0f, 4.0f});
	const SAnimationAccessor accessor = loaded.accessor(block);
	float out = -1.0f;
	std::int32_t hint = 0;
	// Time 25 is a quarter of the way between the keys, so interpolation gives 2 + 0.25 * (4 - 2)
	// = 2.5. With the last argument false the key at time 0 holds.
	accessor.getValue(25, &out, hint, true);
	EXPECT_FLOAT_EQ(out, 2.5f);
	accessor.getValue(25, &out, hint, false);
	EXPECT_FLOAT_EQ(out, 2.0f);
	CFloatEx::s_Instance.getValue(accessor, 100, &out, false);
	EXPECT_FLOAT_EQ(out, 4.0f);
	// The value at 75 is 3.5; less the 2.0 at reference time 0 it leaves 1.5.
	CFloatEx::s_Instance.getValue(accessor, 0, 75, &out, hint, true);
	EXPECT_FLOAT_EQ(out, 1.5f) << "delta against the key at time 0";

	const float values[] = {1.0f, 3.0f};
	const float halves[] = {0.5f, 0.5f};
	CFloatEx::s_Instance.getBlendedValue(values, halves, 2, &out);
	EXPECT_FLOAT_EQ(out, 2.0f);
	// A count of zero still writes its result: out goes from 2 to 0 and doesn't keep the earlier
	// blend.
	CFloatEx::s_Instance.getBlendedValue(values, halves, 0, &out);
	EXPECT_FLOAT_EQ(out, 0.0f);

	float weight = 7.0f;
	CWeightEx::s_Instance.applyBlendedValue(values, halves, 2, &weight, nullptr);
	EXPECT_FLOAT_EQ(weight, 2.0f) << "the morph weight takes the blend";
	CFloatEx::s_Instance.applyBlendedValue(values, halves, 2, &weight, nullptr);
	EXPECT_FLOAT_EQ(weight, 2.0f) << "a particle float does not";
}

TEST(SimpleTracks, VectorBlendsAreNormalisedAndWeightedKeysMoveTheCallersValue)
{
	const CVector3dEx& track = CVector3dEx::s_Instance;
	const float two[] = {0, 0, 0, 3, 3, 3};
	const float weights[] = {1.0f, 2.0f};
	float out[3] = {9, 9, 9};
	// The weighted sum is divided by the total weight: (0 * 1 + 3 * 2) / (1 + 2) = 2.
	track.getBlendedValue(two, weights, 2, out);
	EXPECT_FLOAT_EQ(out[0], 2.0f);
	EXPECT_FLOAT_EQ(out[2], 2.0f);
	const float one[] = {4, 5, 6};
	const float small = 0.1f;
	// Weight 0.1 as a plain factor would give 0.4, 0.5, 0.6. The single value is copied bit for
	// bit, hence the memcmp.
	track.getBlendedValue(one, &small, 1, out);
	EXPECT_EQ(std::memcmp(out, one, 12), 0) << "one value is taken unweighted";

	LoadedAnimations loaded({animationtest::animationOf(33)});
	const std::string block = animationtest::floatBlock({0, 100}, {4, 4, 4, 8, 8, 8});
	float inout[3] = {0, 0, 0};
	// The weight moves the caller's value towards the first key: 0 + 0.25 * (4 - 0) = 1.
	track.getWeightedKeyValue(loaded.accessor(block), 0, inout, 0.25f);
	EXPECT_FLOAT_EQ(inout[0], 1.0f);
	EXPECT_FLOAT_EQ(inout[1], 1.0f);
	EXPECT_FLOAT_EQ(inout[2], 1.0f);
	// This call starts from the 1 left by the one above, so their order matters: the keys give 6
	// at time 50, and 1 + 0.5 * (6 - 1) = 3.5.
	track.getValue(loaded.accessor(block), 50, inout, 0.5f, true);
	EXPECT_FLOAT_EQ(inout[0], 3.5f) << "halfway to the key value 6";
}

TEST(SimpleTracks, VisibilityStepsAtOneAndTheFirstWeightedValueDecides)
{
	const CVisibilityEx& track = CVisibilityEx::s_Instance;
	LoadedAnimations loaded({animationtest::animationOf(20)});
	loaded.setTrack(0, &CVisibilityEx::s_Instance);
	const std::string block = animationtest::floatBlock({0, 100, 200}, {0.99f, 1.0f, 0.0f});
	const SAnimationAccessor accessor = loaded.accessor(block);
	scene::CEmptySceneNode node;
	track.applyValue(accessor, 0, &node, nullptr, true);
	EXPECT_FALSE(node.isVisible()) << "0.99 hides";
	track.applyValue(accessor, 100, &node, nullptr, true);
	EXPECT_TRUE(node.isVisible()) << "1.0 shows";
	std::int32_t hint = 0;
	// Time 190 is much nearer the hidden key at 200, and interpolation is asked for, yet the key
	// at 100 decides. The hint comes back as that key's index, 1.
	accessor.applyValue(190, &node, nullptr, hint, true);
	EXPECT_TRUE(node.isVisible()) << "between a visible and a hidden key the first decides";
	EXPECT_EQ(hint, 1);

	struct BlendCase
	{
		std::uint32_t values[2];
		float weights[2];
		bool added;
		std::uint32_t expected;
	};
	// A value of weight 0 has no say in either mode. When blending, a hidden value of weight 0.1
	// overrules a visible one of weight 1; when adding, a visible value of weight 0.5 overrules a
	// hidden one.
	const BlendCase cases[] = {
		{{1, 0}, {1, 0}, false, 1},
		{{1, 0}, {1, 0.1f}, false, 0},
		{{0, 1}, {1, 0}, true, 0},
		{{0, 1}, {1, 0.5f}, true, 1},
	};
	for (const BlendCase& c : cases)
	{
		// 7 is neither possible result, so a call that failed to write out would be noticed.
		std::uint32_t out = 7;
		if (c.added)
			track.getAddedValue(c.values, c.weights, 2, &out);
		else
			track.getBlendedValue(c.values, c.weights, 2, &out);
		EXPECT_EQ(out, c.expected) << (c.added ? "added" : "blended") << " " << c.weights[1];
		// The same inputs go to the node, so computing a value and applying it must agree on one
		// expected result.
		if (c.added)
			track.applyAddedValue(c.values, c.weights, 2, &node, nullptr);
		else
			track.applyBlendedValue(c.values, c.weights, 2, &node, nullptr);
		EXPECT_EQ(node.isVisible(), c.expected == 1);
	}

	node.setVisible(true);
	// Only the first byte belongs to the value. The markers behind it would change if visibility
	// were written as a wider integer.
	std::uint8_t value[4] = {0, 0xAA, 0xBB, 0xCC};
	track.getTargetValue(&node, value);
	EXPECT_EQ(value[0], 1);
	EXPECT_EQ(value[1], 0xAA);
	EXPECT_EQ(value[3], 0xCC);
}

// Holds a material with a texture matrix parameter and the applicator info through which the track
// finds it. The renderer comes first, since both the material and the parameter id are taken from
// it.
struct TextureTransformTrack : MaterialFixture
{
	void SetUp() override
	{
		renderer = build("tex", shader(1, {{"texMatrix", video::ESPT_TEXTURE_MATRIX, video::ESPVT_FLOAT4X4}}));
		ASSERT_TRUE(renderer);
		material = video::CMaterial::allocate(renderer);
		info = CMaterialApplicatorInfo("texMatrix", renderer->getParameterID("texMatrix", 0));
	}

	core::CMatrix4<float> matrix() const
	{
		core::CMatrix4<float> m;
		// EXPECT rather than ASSERT, because a gtest ASSERT can't be used in a function that
		// returns a value.
		EXPECT_TRUE(material->getParameter(info.getId(), 0, m));
		return m;
	}

	boost::intrusive_ptr<video::CMaterialRenderer> renderer;
	boost::intrusive_ptr<video::CMaterial> material;
	CMaterialApplicatorInfo info;
};

TEST_F(TextureTransformTrack, ARotationChannelWritesTheRotatedTextureMatrix)
{
	SAnimationLayout layout = animationtest::animationOf(65);
	layout.HasDefault = true;
	// The five floats are the two offsets, the rotation in degrees and the two scales. The channel
	// below replaces only the rotation.
	layout.DefaultBytes = floats({0, 0, 0, 1, 1});
	LoadedAnimations loaded({layout});
	loaded.setTrack(0, &CTextureTransformEx::s_Instance);
	const std::string block = animationtest::floatBlock({0}, {90.0f});
	std::int32_t hint = 5;
	loaded.accessor(block).applyValue(0, material.get(), &info, hint, true);
	EXPECT_EQ(hint, 5) << "the texture transform leaves the hint alone";

	// The constant has to match the track's own. With it cos(theta) is about -1.7e-6 rather than
	// 0, and EXPECT_FLOAT_EQ allows only four units in the last place, so a more exact pi would
	// fail.
	const float theta = 90.0f / 180.0f * 3.141596f;
	const float s = std::sin(theta), c = std::cos(theta);
	// Elements 8 and 9 keep the texture's centre in place: at 90 degrees they are about 1 and 0,
	// so (0.5, 0.5) maps to (-0.5 + 1, 0.5 + 0).
	const float expected[16] = {c, s, 0, 0, -s, c, 0, 0, 0.5f - 0.5f * c + 0.5f * s, 0.5f - 0.5f * s - 0.5f * c, 1, 0, 0, 0, 0, 1};
	const core::CMatrix4<float> m = matrix();
	for (unsigned i = 0; i < 16; ++i)
		EXPECT_FLOAT_EQ(m[i], expected[i]) << "element " << i;

	const CMaterialApplicatorInfo missing("none", CMaterialApplicatorInfo::kNoParameter);
	// Rotation 0 would make element 0 equal to 1, so an unchanged value shows that nothing was
	// written.
	loaded.accessor(animationtest::floatBlock({0}, {0.0f})).applyValue(0, material.get(), &missing, hint, true);
	EXPECT_FLOAT_EQ(matrix()[0], expected[0]) << "a parameter the renderer lacks changes nothing";
}

TEST_F(TextureTransformTrack, EachChannelInterpolatesOrHoldsByItsOwnKeys)
{
	SAnimationLayout layout;
	layout.Channels = {animationtest::channel(63), animationtest::channel(67, 4, 0)};
	// The second channel reads arrays 2 and 3, so the b.add calls below must keep this order:
	// times and values of the first channel, then those of the second.
	layout.Channels[1].KeyTimeArray = 2;
	layout.Channels[1].ValueArray = 3;
	layout.HasDefault = true;
	layout.DefaultBytes = floats({0, 0, 45, 1, 1});
	LoadedAnimations loaded({layout});
	AnimationDataBlock b;
	b.add(AnimationDataBlock::s32({0, 100}), 2);
	b.add(floats({0.0f, 1.0f}), 2);
	b.add(AnimationDataBlock::s32({0, 40}), 2);
	b.add(floats({2.0f, 4.0f}), 2);
	const std::string block = b.build();
	float out[5] = {};
	std::int32_t hint = 3;
	// Time 50 is inside the first channel's keys but past the second's last key at 40. At time 20
	// the second would interpolate to 3, yet it stays at 2.
	CTextureTransformEx::s_Instance.getValue(loaded.accessor(block), 50, out, hint, true);
	EXPECT_FLOAT_EQ(out[0], 0.5f) << "offset U interpolates";
	EXPECT_FLOAT_EQ(out[2], 45.0f) << "the rotation keeps the default";
	EXPECT_FLOAT_EQ(out[4], 4.0f) << "scale V holds its last key";
	CTextureTransformEx::s_Instance.getValue(loaded.accessor(block), 20, out, hint, true);
	EXPECT_FLOAT_EQ(out[4], 2.0f) << "scale V holds keys: its sampler never interpolates";
	EXPECT_EQ(hint, 3);

	const float value[] = {1, 2, 30, 2, 2};
	const float one = 1.0f;
	CTextureTransformEx::s_Instance.getBlendedValue(value, &one, 1, out);
	const float blended[] = {1, 2, 30, 3, 3};
	EXPECT_EQ(std::memcmp(out, blended, sizeof(blended)), 0);
}

TEST_F(TextureTransformTrack, WithoutDefaultTheNeutralValueFillsAndDeltasSubtractTheReferenceKey)
{
	LoadedAnimations loaded({animationtest::animationOf(64)});
	const std::string block = animationtest::floatBlock({0, 100}, {1.0f, 3.0f});
	// The nines show that every component is written, not just the animated one.
	float out[5] = {9, 9, 9, 9, 9};
	std::int32_t hint = 0;
	CTextureTransformEx::s_Instance.getValue(loaded.accessor(block), 50, out, hint, true);
	const float neutral[] = {0, 2, 0, 1, 1};
	EXPECT_EQ(std::memcmp(out, neutral, sizeof(neutral)), 0);
	CTextureTransformEx::s_Instance.getValue(loaded.accessor(block), 0, 100, out, hint, true);
	EXPECT_FLOAT_EQ(out[1], 2.0f) << "3 less the key at time 0";
	EXPECT_FLOAT_EQ(out[3], 1.0f) << "unanimated components keep the start value";
}
