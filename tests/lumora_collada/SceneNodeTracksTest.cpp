/*
 * Checks the tracks that drive a scene node's position, rotation and scale: decoding keys from
 * each storage, interpolating, completing single components from a default, blending and applying.
 * NodeChannel ties together an animation layout, an encoded key block and the matching track, and
 * hands out accessors through which time and key requests reach that track. The first tests
 * compare results with values worked out by hand. The last two send the same request along
 * different routes, through bound or general time forms and with or without a shared memo, and
 * compare the raw bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "lumora/collada/CSceneNodeTracks.h"
#include "lumora/collada/TrackValueArithmetic.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "lumora_collada/AnimationTestSupport.h"

using namespace lumora;
using namespace lumora::collada;
using namespace lumora::collada::animation_track;
using animationtest::LoadedAnimations;

namespace
{
using V = core::vector3d<float>;

//! One key storage: its code and how decoded values are stored (quantised ones at scale 0.5).
struct KeyStorage
{
	const char* name;
	std::int32_t code;
	// Must produce the format that the code stands for, since the track is picked by the code and
	// reads the bytes accordingly.
	std::function<std::string(const std::vector<float>&)> encode;
};

// The quantised encoders store f * 2 and decoding multiplies by 0.5, so 5 is stored as 10 and read
// back as 5. The cast truncates, so only multiples of 0.5 survive exactly, and the 8-bit form
// holds just -64 to 63.5. Test values shared by all storages must stay within that.
const KeyStorage kStorages[] = {
	{"float", 2, [](const std::vector<float>& v) { return AnimationDataBlock::f32(v); }},
	{"16-bit", 1,
	 [](const std::vector<float>& v) {
		 std::vector<std::int16_t> s;
		 for (float f : v)
			 s.push_back(static_cast<std::int16_t>(f * 2));
		 return AnimationDataBlock::s16(s);
	 }},
	{"8-bit", 0,
	 [](const std::vector<float>& v) {
		 std::vector<std::int8_t> s;
		 for (float f : v)
			 s.push_back(static_cast<std::int8_t>(f * 2));
		 return AnimationDataBlock::s8(s);
	 }},
};

//! One node channel of a type over keys at 0, 100, 200 ... ms, with its records.
struct NodeChannel
{
	// The layout comes from a static function because Loaded is initialised before the constructor
	// body runs. The values are counted in components, not keys: two position keys are six values.
	NodeChannel(const KeyStorage& storage, std::int32_t type, const std::vector<float>& values, std::int32_t keys,
				const std::vector<float>* defaults = nullptr)
		: Loaded({layout(storage, type, defaults)})
	{
		std::vector<std::int32_t> times;
		for (std::int32_t k = 0; k < keys; ++k)
			times.push_back(100 * k);
		Block = animationtest::block(AnimationDataBlock::s32(times), keys, storage.encode(values),
									 static_cast<std::int32_t>(values.size()));
		// Type and storage code must be the same pair the layout was built from, or the track
		// would read the block in the wrong format.
		Track = sceneNodeTrack(type, storage.code);
		Loaded.setTrack(0, Track);
	}

	// Float keys need no scale or offset, so those are set for quantised storage only; four
	// entries are enough for a rotation's four components. The default value is written as floats
	// whatever the key storage is.
	static SAnimationLayout layout(const KeyStorage& storage, std::int32_t type, const std::vector<float>* defaults)
	{
		SAnimationLayout s = animationtest::animationOf(type);
		if (storage.code != 2)
		{
			s.StorageCode = storage.code;
			s.Scales = {0.5f, 0.5f, 0.5f, 0.5f};
			s.Offsets = {0, 0, 0, 0};
		}
		if (defaults != nullptr)
		{
			s.HasDefault = true;
			s.DefaultBytes = AnimationDataBlock::f32(*defaults);
		}
		return s;
	}

	// Every accessor is made over the Block member, so the channel has to outlive the accessors
	// taken from it.
	SAnimationAccessor accessor() const { return Loaded.accessor(Block); }

	LoadedAnimations Loaded;
	std::string Block;
	CAnimationTrackEx* Track;
};

void expectVector(const V& v, float x, float y, float z, const std::string& what)
{
	EXPECT_FLOAT_EQ(v.X, x) << what;
	EXPECT_FLOAT_EQ(v.Y, y) << what;
	EXPECT_FLOAT_EQ(v.Z, z) << what;
}
} // namespace

TEST(SceneNodeTracks, QuantisedKeysDecodeSigned)
{
	// Decoding is stored * scale + offset: 1000 * 0.001 = 1, -1000 * 0.001 = -1, and 0 * 0.001 + 1
	// = 1. Read as unsigned, -1000 would be 64536 and give about 64.5.
	SAnimationLayout layout = animationtest::animationOf(1);
	layout.StorageCode = 1;
	layout.Scales = {0.001f, 0.001f, 0.001f};
	layout.Offsets = {0, 0, 1};
	LoadedAnimations loaded({layout});
	const std::string block = animationtest::block(AnimationDataBlock::s32({0}), 1, AnimationDataBlock::s16({1000, -1000, 0}), 3);
	V v;
	sceneNodeTrack(1, 1)->getKeyValue(loaded.accessor(block), 0, &v);
	expectVector(v, 1, -1, 1, "16-bit key");

	SAnimationLayout bytes = animationtest::animationOf(2);
	bytes.StorageCode = 0;
	bytes.Scales = {1};
	bytes.Offsets = {0};
	LoadedAnimations loadedBytes({bytes});
	const std::string byteBlock = animationtest::block(AnimationDataBlock::s32({0}), 1, std::string(1, '\xFF'), 1);
	// The vector still holds the previous result. A type 2 key writes x alone here, so only x is
	// checked.
	sceneNodeTrack(2, 0)->getKeyValue(loadedBytes.accessor(byteBlock), 0, &v);
	EXPECT_FLOAT_EQ(v.X, -1.0f) << "0xFF is -1";
}

TEST(SceneNodeTracks, PositionAndScaleKeysInterpolateCompleteAndBlendForEveryKeyStorage)
{
	const std::vector<float> defaults = {1, 2, 3};
	for (const KeyStorage& storage : kStorages)
	{
		const std::string s = storage.name;
		scene::CEmptySceneNode node;
		{
			NodeChannel c(storage, 1, {0, 0, 0, 2, 4, 6}, 2);
			// Starting from 9s makes any component the track fails to write stand out.
			V v(9, 9, 9);
			c.Track->getKeyBlendedValue(c.accessor(), 0, 1, 0.5f, &v);
			expectVector(v, 1, 2, 3, s + " halfway");
			c.Track->getKeyBlendedValue(c.accessor(), 0, 1, 0.0f, &v);
			expectVector(v, 0, 0, 0, s + " at 0 the first key");
			std::int32_t hint = 0;
			// The last key is at 100 ms, so 150 holds that key instead of extrapolating, and the
			// hint ends on its index, 1.
			c.accessor().applyValue(150, &node, nullptr, hint, true);
			expectVector(node.getPosition(), 2, 4, 6, s + " played past the last key");
			EXPECT_EQ(hint, 1);
		}
		{
			// One component is keyed and the others come from the default (1, 2, 3). The node held
			// (2, 4, 6) before, so (5, 2, 3) shows that its old position is not kept; likewise the
			// y case gives 1 for x and not the 5 applied just before.
			NodeChannel x(storage, 2, {5}, 1, &defaults);
			x.Track->applyKeyValue(x.accessor(), 0, &node, nullptr);
			expectVector(node.getPosition(), 5, 2, 3, s + " position x");
			NodeChannel y(storage, 3, {5}, 1, &defaults);
			y.Track->applyKeyValue(y.accessor(), 0, &node, nullptr);
			expectVector(node.getPosition(), 1, 5, 3, s + " position y");
			NodeChannel scaleZ(storage, 13, {5}, 1, &defaults);
			scaleZ.Track->applyKeyValue(scaleZ.accessor(), 0, &node, nullptr);
			expectVector(node.getScale(), 1, 2, 5, s + " scale z");
		}
		{
			// Applying and reading differ when there is no default: the node's x and z are
			// overwritten with zeros, while a caller's buffer has only its y written.
			NodeChannel y(storage, 3, {7}, 1);
			y.Track->applyKeyValue(y.accessor(), 0, &node, nullptr);
			expectVector(node.getPosition(), 0, 7, 0, s + " without default the node gets zeros");
			V v(8, 8, 8);
			y.Track->getKeyValue(y.accessor(), 0, &v);
			expectVector(v, 8, 7, 8, s + " without default the buffer keeps x and z");
		}
		{
			NodeChannel x(storage, 2, {9, 4}, 2, &defaults);
			V v;
			// The delta is the second key index minus the first: key 0 minus key 1 is 9 - 4 = 5.
			// The 2 and 3 are the default's own y and z, not differences.
			x.Track->getKeyDeltaValue(x.accessor(), 1, 0, &v);
			expectVector(v, 5, 2, 3, s + " a one-component delta is completed from the default");
		}
		const CAnimationTrackEx* scale = sceneNodeTrack(10, storage.code);
		// Two scale values lie back to back. Halves give 2 * 0.5 + 4 * 0.5 = 3; weights of 1 give
		// 2 + 4 = 6.
		const float two[] = {2, 2, 2, 4, 4, 4};
		const float halves[] = {0.5f, 0.5f}, ones[] = {1, 1};
		V v;
		scale->getBlendedValue(two, halves, 2, &v);
		expectVector(v, 3, 3, 3, s + " blend of halves");
		scale->getAddedValue(two, ones, 2, &v);
		expectVector(v, 6, 6, 6, s + " weights are not normalised");
		// With a count of 1 the weight of 0.5 is ignored, so the result is 2 and not 1.
		scale->getBlendedValue(two, halves, 1, &v);
		expectVector(v, 2, 2, 2, s + " one value is unweighted");
		// A count of 0 does not leave the node alone: its scale becomes zero.
		scale->applyBlendedValue(two, halves, 0, &node, nullptr);
		expectVector(node.getScale(), 0, 0, 0, s + " no values");
	}
}

TEST(SceneNodeTracks, RotationKeysAndAngleKeysAboutTheDefaultAxis)
{
	const std::vector<float> axis = {0, 0, 1};
	const float halfPi = 1.57079637f;
	for (const KeyStorage& storage : kStorages)
	{
		const std::string s = storage.name;
		if (storage.code != 2)
			continue; // an angle of pi / 2 is not a multiple of the quantisation step
		// The key is an angle and the default is the axis to turn about. The quaternion is (axis *
		// sin(angle / 2), cos(angle / 2)), so pi / 2 about z gives roughly (0, 0, 0.707, 0.707),
		// and angle 0 gives the identity.
		NodeChannel angle(storage, 9, {halfPi, 0}, 2, &axis);
		core::quaternion q;
		angle.Track->getKeyValue(angle.accessor(), 0, &q);
		EXPECT_FLOAT_EQ(q.Z, std::sin(halfPi / 2)) << s;
		EXPECT_FLOAT_EQ(q.W, std::cos(halfPi / 2)) << s;
		angle.Track->getKeyValue(angle.accessor(), 1, &q);
		EXPECT_EQ(q, core::quaternion(0, 0, 0, 1)) << s;
	}
	for (const KeyStorage& storage : kStorages)
	{
		const std::string s = storage.name;
		// Two key rotations: the identity and a half turn about z, stored as (0, 0, 1, 0).
		NodeChannel rotation(storage, 5, {0, 0, 0, 1, 0, 0, 1, 0}, 2);
		core::quaternion q;
		// Compared exactly, as a factor of 0 must return the first key untouched by any blending
		// arithmetic.
		rotation.Track->getKeyBlendedValue(rotation.accessor(), 0, 1, 0.0f, &q);
		EXPECT_EQ(q, core::quaternion(0, 0, 0, 1)) << s << ": alpha 0 is the first key exactly";
		rotation.Track->getKeyDeltaValue(rotation.accessor(), 1, 1, &q);
		EXPECT_NEAR(q.W, 1.0f, 1e-6f) << s << ": a key against itself";

		scene::CEmptySceneNode node;
		std::int32_t hint = 0;
		rotation.accessor().applyValue(100, &node, nullptr, hint, true);
		core::quaternion stored;
		rotation.Track->getTargetValue(&node, &stored);
		EXPECT_EQ(stored, core::quaternion(0, 0, 1, 0)) << s << ": the stored rotation, before any update";
	}
}

TEST(SceneNodeTracks, AnAngleTrackWithoutDefaultValueLeavesTheRotationAlone)
{
	const KeyStorage& storage = kStorages[0];
	NodeChannel angle(storage, 9, {1.0f, 2.0f}, 2);
	scene::CEmptySceneNode node;
	// A unit quaternion, as 0.36 + 0.64 = 1, and not the identity, so a reset to identity would be
	// noticed.
	const core::quaternion rest(0, 0.6f, 0, 0.8f);
	node.setRotation(rest);
	std::int32_t hint = 0;
	// Time 50 falls between the keys and 100 on the last one, so both the interpolating and the
	// single-key case must leave the rotation as it was.
	angle.accessor().applyValue(50, &node, nullptr, hint, true);
	angle.accessor().applyValue(100, &node, nullptr, hint, true);
	EXPECT_EQ(node.getRotation(), rest);
	// The value and delta forms must not write either. This differs from a position component
	// without default, where applying fills the rest with zeros.
	core::quaternion buffer(1, 2, 3, 4);
	angle.accessor().getValue(50, &buffer, hint, true);
	angle.Track->getKeyDeltaValue(angle.accessor(), 0, 1, &buffer);
	EXPECT_EQ(buffer, core::quaternion(1, 2, 3, 4));
}

namespace
{
// Stricter than comparing floats: 0.0 and -0.0 differ here. Sizes used below are 16 bytes for a
// quaternion and 12 for a vector.
bool sameBits(const void* a, const void* b, std::size_t n) { return std::memcmp(a, b, n) == 0; }
} // namespace

// The node tracks run their time forms with their own key operations bound directly; every form
// must give, bit for bit, what the interface's path through the table gives, and rotations what
// the general two-weight blend gives, on the nearly-equal, the spherical and the flipped arcs.
TEST(SceneNodeTracks, BoundTimeFormsMatchTheTablePathBitForBit)
{
	const std::vector<float> defaults = {1, 2, 3};
	const std::vector<float> axis = {0, 0, 1};
	// Six keys at 0 .. 500 ms; rotation keys (0, 0, 0, 1), (0, 0, .5, 1), (0, 0, -1, .5), ...
	const std::vector<float> rotations = {0, 0, 0, 1, 0, 0, 0.5f, 1, 0, 0, -1, 0.5f, 0.5f, 0, 0, -1, 1, 1, 0, 0, 0, 0, 0, 1};
	const std::vector<float> vectors = {0, 0, 0, 2, 4, 6, -3, 1, 7, 5, 5, 5, 0.5f, -1, 2, 9, 8, 7};
	const std::vector<float> scalars = {0, 1.5f, -2, 3, 0.5f, 1};
	struct Case
	{
		std::int32_t type;
		const std::vector<float>* values;
		const std::vector<float>* defaults;
	};
	// Covers whole rotations and vectors, an angle with its axis, and single components both with
	// and without a default.
	const Case cases[] = {{5, &rotations, nullptr}, {1, &vectors, nullptr}, {10, &vectors, nullptr},
						  {9, &scalars, &axis},    {2, &scalars, &defaults}, {13, &scalars, nullptr}};
	// Forward in steps that fall between, on and past keys, then back (the hint searches back).
	const std::int32_t times[] = {-10, 0, 33, 50, 99, 100, 101, 250, 333, 499, 500, 600, 120, 10, 420};
	for (const KeyStorage& storage : kStorages)
		for (const Case& c : cases)
		{
			const std::string what = std::string(storage.name) + " type " + std::to_string(c.type);
			NodeChannel channel(storage, c.type, *c.values, 6, c.defaults);
			const CAnimationTrackEx* track = channel.Track;
			const std::size_t size = static_cast<std::size_t>(track->getValueSize());
			SChannelView view;
			// The view has to be filled successfully before an accessor is made over it, hence the
			// assertion that ends the test.
			ASSERT_TRUE(view.refresh(channel.Loaded.animation(), channel.Block.data(),
									 static_cast<std::uint32_t>(channel.Block.size()), 1))
				<< what;
			// One node and one hint per route live through the whole list of times, so each hinted
			// search starts from where the previous time ended.
			scene::CEmptySceneNode bound, plain, table;
			std::int32_t boundHint = 0, tableHint = 0;
			for (const std::int32_t t : times)
			{
				const std::string at = what + " at " + std::to_string(t);
				SKeyFrameCache memo;
				// A new memo for each time, so no answer can carry over from the time before.
				memo.reset(false);
				const SAnimationAccessor viewed(view, &memo);
				const SAnimationAccessor records = channel.accessor();
				// Three routes to one result: the accessor over the view, the track's form without
				// a hint, and the base class's own implementation. The qualified call in the third
				// switches off virtual dispatch, so the track's override is not used.
				viewed.applyValue(t, &bound, nullptr, boundHint, true);
				track->applyValue(records, t, &plain, nullptr, true);
				track->CAnimationTrackEx::applyValue(records, t, &table, nullptr, tableHint, true);
				EXPECT_EQ(boundHint, tableHint) << at;
				// All three transforms are compared although a channel drives just one, which also
				// shows that no route writes to the others.
				EXPECT_TRUE(sameBits(&bound.getRotation(), &table.getRotation(), 16)) << at;
				EXPECT_TRUE(sameBits(&bound.getPosition(), &table.getPosition(), 12)) << at;
				EXPECT_TRUE(sameBits(&bound.getScale(), &table.getScale(), 12)) << at;
				EXPECT_TRUE(sameBits(&plain.getRotation(), &table.getRotation(), 16)) << at;
				EXPECT_TRUE(sameBits(&plain.getPosition(), &table.getPosition(), 12)) << at;
				EXPECT_TRUE(sameBits(&plain.getScale(), &table.getScale(), 12)) << at;

				// Both buffers start with the same 7s, and only the bytes of the track's value
				// size are compared.
				float got[4] = {7, 7, 7, 7}, expected[4] = {7, 7, 7, 7};
				std::int32_t hint = 0, expectedHint = 0;
				track->getValue(records, t, got, hint, true);
				track->CAnimationTrackEx::getValue(records, t, expected, expectedHint, true);
				EXPECT_TRUE(sameBits(got, expected, size)) << at << " (value form)";
				if (c.type != 5)
					continue;
				std::int32_t key = 0;
				float factor = 0.0f;
				core::quaternion reference;
				// True means the time lies between key and key + 1. At 33 ms that is key 0 with
				// factor 0.33, so the weights are 0.67 and 0.33. On false a single key is the
				// answer, and key + 1 must not be read because it may lie past the end.
				if (records.findKeyFrameNo(0, t, key, factor))
				{
					core::quaternion keys[2];
					track->getKeyValue(records, key, &keys[0]);
					track->getKeyValue(records, key + 1, &keys[1]);
					const float weights[2] = {1.0f - factor, factor};
					reference = blendQuaternions(keys, weights, 2);
				}
				else
					track->getKeyValue(records, key, &reference);
				EXPECT_TRUE(sameBits(&bound.getRotation(), &reference, 16)) << at << " (two-weight blend)";
			}
		}
}

// A pass's memo serves the channels of a character in turn: two on one key-time array (the second
// answered from the memo), then two on another of the same format, then two on frame times. Each
// gets, bit for bit, what it gets alone, hinted and plain.
TEST(SceneNodeTracks, APassMemoAnswersChannelsOnOneArrayAndNeverMixesTwo)
{
	// All three blocks carry the same values and differ only in their times. At 150 ms the first
	// gives 15 and the second about 11, so an answer taken from the wrong array changes the
	// position.
	const std::vector<float> values = {0, 0, 0, 10, 10, 10, 20, 20, 20};
	LoadedAnimations ms({animationtest::animationOf(1)}), frames({animationtest::animationOf(1, 1)});
	ms.setTrack(0, sceneNodeTrack(1, 2));
	frames.setTrack(0, sceneNodeTrack(1, 2));
	const std::string blocks[3] = {animationtest::floatBlock({0, 100, 200}, values),
								   animationtest::floatBlock({0, 133, 300}, values),
								   animationtest::block(AnimationDataBlock::u8({0, 4, 9}), 3, AnimationDataBlock::f32(values), 9)};
	// Blocks 0 and 1 share the millisecond animation and block 2 uses the one on frame times. A
	// null memo gives the undisturbed baseline.
	const auto accessor = [&](int b, SKeyFrameCache* memo) { return (b == 2 ? frames : ms).accessor(blocks[b], 0, memo); };
	for (const bool hinted : {true, false})
		for (const std::int32_t t : {0, 50, 120, 133, 150, 199, 250, 140})
		{
			const std::string at = std::string(hinted ? "hinted" : "plain") + " at " + std::to_string(t);
			SKeyFrameCache memo;
			memo.reset(false);
			scene::CEmptySceneNode nodes[6], alone[3];
			// Hints start at the middle key, so early times such as 0 and 50 have to search
			// backwards.
			std::int32_t hints[6] = {1, 1, 1, 1, 1, 1}, aloneHints[3] = {1, 1, 1};
			// The plain form takes no hint, so in that mode the hints stay at 1 on both sides and
			// still compare equal.
			const auto run = [&](const SAnimationAccessor& a, scene::CEmptySceneNode& node, std::int32_t& hint) {
				if (hinted)
					a.applyValue(t, &node, nullptr, hint, true);
				else
					a.getTrack()->applyValue(a, t, &node, nullptr, true);
			};
			// i / 2 runs 0, 0, 1, 1, 2, 2: each array is used twice in a row through the one memo,
			// and then the next array must displace it.
			for (int i = 0; i < 6; ++i)
				run(accessor(i / 2, &memo), nodes[i], hints[i]);
			for (int b = 0; b < 3; ++b)
				run(accessor(b, nullptr), alone[b], aloneHints[b]);
			for (int i = 0; i < 6; ++i)
			{
				EXPECT_TRUE(sameBits(&nodes[i].getPosition(), &alone[i / 2].getPosition(), 12)) << at << " channel " << i;
				EXPECT_EQ(hints[i], aloneHints[i / 2]) << at << " channel " << i;
			}
		}
}
