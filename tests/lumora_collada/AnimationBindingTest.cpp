/*
 * Writes small binary files with ColladaWriter, loads them with CColladaDatabase and checks which
 * track, animation or default value comes back. Tracks are compared by address, because they are
 * shared instances rather than objects made for one animation. The expected ones come from
 * expectedTrack and materialParameterTrack, and a few of those answers are pinned to concrete
 * template classes. The fixture's device is built over the temporary directory that receives the
 * files, and the databases open them by bare name.
 */
#include <gtest/gtest.h>

#include <string>

#include "fixtures/LogCapture.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CResFile.h"
#include "lumora/collada/CFloatEx.h"
#include "lumora/collada/CSceneNodeTracks.h"
#include "lumora/collada/CTextureTransformEx.h"
#include "lumora/collada/CVector3dEx.h"
#include "lumora/collada/CVisibilityEx.h"
#include "lumora/collada/CWeightEx.h"
#include "lumora/collada/CParameterTracks.h"
#include "lumora_collada/AnimationTestSupport.h"
#include "lumora_collada/ColladaTestDevice.h"

using namespace lumora;
using namespace lumora::collada;

namespace
{
ColladaWriter::SAnimation channel(const char* target, std::int32_t type, std::int32_t keyFormat = -1)
{
	ColladaWriter::SAnimation a;
	a.Id = std::string(target) + "-" + std::to_string(type);
	a.Target = target;
	a.ChannelType = type;
	a.KeyFormat = keyFormat;
	return a;
}

// Channel type 62 is the one whose track depends on the value layout and not on the type alone.
// The selection is always present, so a mask and size of 0 mean an empty selection, not a missing
// one.
ColladaWriter::SAnimation material(std::int32_t valueType, std::int32_t components, std::uint32_t mask, std::uint32_t size)
{
	ColladaWriter::SAnimation a = channel("mat", 62);
	a.OutputValueType = valueType;
	a.OutputComponents = components;
	a.HasSelection = true;
	a.ComponentMask = mask;
	a.VectorSize = size;
	return a;
}

struct AnimationBindingTest : ::testing::Test
{
	AnimationBindingTest() : device(new ColladaDevice(dir)) {}
	~AnimationBindingTest() override { device->drop(); }

	//! The track chosen for one animation.
	const CAnimationTrackEx* trackOf(const ColladaWriter::SAnimation& animation)
	{
		const std::string name = "t" + std::to_string(++Count) + ".bdae";
		EXPECT_TRUE(dir.write(name, writeContainer([&](ContainerWriter&, ColladaWriter& c) { c.addAnimation(animation); })));
		CColladaDatabase database(name.c_str(), &CColladaDatabase::DefaultFactory);
		auto* track = CColladaDatabase::getAnimationTrackEx(database.getAnimation(0));
		EXPECT_EQ(database.getResFile()->getData().getObjects().get(database.getAnimation(0)->Track), track)
			<< "post-load stored the same track";
		return track;
	}

	// Declared before the device, whose construction uses it; the destructor body drops the device
	// before the directory is destroyed.
	TempDir dir;
	ColladaDevice* device;
	int Count = 0;
};

// A literal 0 can also convert to a pointer, and the lookups by name pass a string in this same
// position; a typed constant cannot be taken for one.
const unsigned char kAnySub = 0;

//! The instance the choice table gives a channel type and key storage code (-1: no record).
const CAnimationTrackEx* expectedTrack(std::int32_t type, std::int32_t code)
{
	using namespace animation_track;
	// Without a storage record the float tracks are expected, as for code 2: type 10 with -1 gives
	// the same CScaleTrack<float> as with 2. Other codes, 7 included, go to the helper unchanged.
	if (type >= 1 && type <= 13)
		return sceneNodeTrack(type, code < 0 ? 2 : code);
	if (type == 14)
		return &CWeightEx::s_Instance;
	if (type == 16)
		return &CLightColorTrack::getInstance();
	if (type == 20)
		return &CVisibilityEx::s_Instance;
	// Has to precede the 28 to 46 range, which also contains 33 and 39.
	if (type == 33 || type == 39)
		return &CVector3dEx::s_Instance;
	if (type >= 28 && type <= 46)
		return &CFloatEx::s_Instance;
	if (type >= 63 && type <= 67)
		return &CTextureTransformEx::s_Instance;
	// Types 0, 15, 17 to 19, 21 to 27 and 47 to 61 end here: the test expects null for them, and
	// no warning in the log.
	return nullptr;
}
} // namespace

TEST_F(AnimationBindingTest, EveryChannelTypeAndKeyStorageCodeGetsItsTrackInstance)
{
	LogCapture log(ELL_WARNING);
	using namespace animation_track;
	for (const std::int32_t code : {-1, 0, 1, 2, 7})
	{
		// Adding 1 keeps the minus sign out of the name: -1 gives all0.bdae and 7 gives all8.bdae.
		const std::string name = "all" + std::to_string(code + 1) + ".bdae";
		std::vector<SAnimationLayout> layouts;
		for (std::int32_t type = 0; type <= 68; ++type)
		{
			// Layouts are pushed in type order, so index and channel type agree up to 67 and
			// getAnimation(type) finds the right one.
			SAnimationLayout layout = animationtest::animationOf(type == 68 ? 7 : type); // 68: a second of one class
			layout.StorageCode = code;
			layout.Scales = layout.Offsets = {1, 1, 1, 1};
			layouts.push_back(layout);
		}
		ContainerWriter container;
		ColladaWriter collada(container);
		writeAnimations(container, collada.finish().Root, layouts);
		EXPECT_TRUE(dir.write(name, container.build()));
		CColladaDatabase database(name.c_str(), &CColladaDatabase::DefaultFactory);
		for (std::int32_t type = 0; type <= 67; ++type)
		{
			if (type == 62)
				continue; // by value layout, below
			const SAnimation* animation = database.getAnimation(type);
			EXPECT_EQ(CColladaDatabase::getAnimationTrackEx(animation), expectedTrack(type, code))
				<< "type " << type << " code " << code;
			EXPECT_EQ(database.getResFile()->getData().getObjects().get(animation->Track), expectedTrack(type, code))
				<< "post-load stored the same track";
		}
		EXPECT_EQ(CColladaDatabase::getAnimationTrackEx(database.getAnimation(68)),
				  CColladaDatabase::getAnimationTrackEx(database.getAnimation(7)));
	}
	EXPECT_EQ(log.count(ELL_WARNING), 0u) << log.text();
	using XBytes = CPositionComponentTrack<CSceneNodePositionXEx, 0, char>;
	// For types 1 to 13 the loop compares against the helper's own answers, so these lines tie the
	// helper to concrete classes: code 0 is char, 1 short and 2 float.
	EXPECT_EQ(sceneNodeTrack(2, 0), &XBytes::getInstance());
	EXPECT_EQ(sceneNodeTrack(7, 1), &CQuaternionAngleTrack<short>::getInstance());
	EXPECT_EQ(sceneNodeTrack(10, 2), &CScaleTrack<float>::getInstance());
}

TEST_F(AnimationBindingTest, MaterialParametersChooseByValueTypeComponentsMaskAndVectorSize)
{
	using namespace animation_track;
	const auto floats = [](int count, int component) { return materialParameterTrack(false, count, component); };
	const auto bytes = [](int count, int component) { return materialParameterTrack(true, count, component); };
	const CAnimationTrackEx* none = nullptr;
	using Float4z = CFloatParameterTrack<4, 2>;
	using Float1 = CFloatParameterTrack<1, -1>;
	using Rgb = CColorParameterTrack<3, -1>;
	using Green = CColorParameterTrack<4, 1>;
	EXPECT_EQ(floats(4, 2), &Float4z::getInstance());
	EXPECT_EQ(floats(1, -1), &Float1::getInstance());
	EXPECT_EQ(bytes(3, -1), &Rgb::getInstance());
	EXPECT_EQ(bytes(4, 1), &Green::getInstance());
	EXPECT_EQ(bytes(3, 0), none);
	struct Case
	{
		std::int32_t valueType, components;
		std::uint32_t mask, size;
		const CAnimationTrackEx* track;
	};
	// With mask 0 the component count decides. Otherwise a single mask bit picks the component:
	// for value type 6, mask 4 with size 3 is component 2 of 3, while mask 8 would need component
	// 3 and finds no track. Several bits select the whole vector for type 6, as mask 3 with size 4
	// shows; for type 1 that same pair gives no track, and the full mask 15 is what selects all
	// four.
	const Case cases[] = {
		{6, 3, 0, 0, floats(3, -1)}, {6, 1, 4, 3, floats(3, 2)}, {6, 1, 1, 2, floats(2, 0)},
		{6, 1, 8, 3, none},        {6, 1, 3, 4, floats(4, -1)}, {6, 1, 2, 1, none},
		{6, 1, 1, 1, floats(1, -1)}, {6, 1, 1, 5, none},        {6, 5, 0, 0, none},
		{1, 4, 0, 0, bytes(4, -1)},  {1, 3, 0, 0, bytes(3, -1)},  {1, 1, 4, 2, bytes(4, 2)},
		{1, 1, 15, 4, bytes(4, -1)}, {1, 1, 1, 1, none},        {1, 1, 3, 4, none},
		{2, 1, 0, 0, none},
	};
	for (const Case& c : cases)
		EXPECT_EQ(trackOf(material(c.valueType, c.components, c.mask, c.size)), c.track)
			<< "v " << c.valueType << " n " << c.components << " m " << c.mask << " s " << c.size;
	EXPECT_EQ(CColladaDatabase::getAnimationTrackEx(nullptr), nullptr);
}

TEST_F(AnimationBindingTest, GetAnimationMatchesPositionRotationAndTextureTransformGroups)
{
	ColladaWriter::SAnimation sub = channel("n", 14);
	sub.SubTarget = 2;
	ColladaWriter::SAnimation named = channel("n", 62);
	named.SubTargetName = "DiffuseColor";
	// The order of these calls fixes the indexes used below, from 0 for "other" to 5 for the named
	// channel. "other" has the same type as the channel after it, so the first lookup must compare
	// targets to pass.
	ASSERT_TRUE(dir.write("g.bdae", writeContainer([&](ContainerWriter&, ColladaWriter& c) {
		c.addAnimation(channel("other", 4));
		c.addAnimation(channel("n", 4));
		c.addAnimation(channel("n", 9));
		c.addAnimation(channel("n", 66));
		c.addAnimation(sub);
		c.addAnimation(named);
	})));
	CColladaDatabase database("g.bdae", &CColladaDatabase::DefaultFactory);
	// A lookup matches a group and not just the exact type: 2 finds the channel of type 4, 5 finds
	// type 9, and 256 and 63 both find type 66.
	EXPECT_EQ(database.getAnimation("n", 2, kAnySub), database.getAnimation(1));
	EXPECT_EQ(database.getAnimation("n", 5, kAnySub), database.getAnimation(2));
	EXPECT_EQ(database.getAnimation("n", 256, kAnySub), database.getAnimation(3));
	EXPECT_EQ(database.getAnimation("n", 63, kAnySub), database.getAnimation(3));
	EXPECT_EQ(database.getAnimation("n", 14, 2), database.getAnimation(4));
	EXPECT_EQ(database.getAnimation("n", 14, 1), nullptr);
	EXPECT_EQ(database.getAnimation("n", 62, "diffusecolor"), database.getAnimation(5)) << "names ignore case";
	EXPECT_EQ(database.getAnimation("N", 62, "DiffuseColor"), nullptr) << "targets do not";
	EXPECT_EQ(database.getBlendableAnimation(nullptr), nullptr);
	EXPECT_EQ(database.getBlendableAnimation(res::File::record(database.getAnimation(0)->Channels)), database.getAnimation(0));
}

TEST_F(AnimationBindingTest, DefaultValuesPointAtTheRestValuesInTheRecords)
{
	ColladaWriter::SNode n;
	n.Uid = "n";
	ASSERT_TRUE(dir.write("d.bdae", writeContainer([&](ContainerWriter&, ColladaWriter& c) {
		c.addVisualScene("scene", {n});
		c.addGeometry("g", ColladaWriter::SMesh());
		c.addMorph({"morph", "#g", {0, 0}, {0.5f, 0.25f}});
		c.addLight({"lamp", 1, {1, 2, 3, 4}, 1.0f, {}});
		c.addMaterial({"mat", 0, "", "", {{"p", 6, {0}, 7}}});
	})));
	LogCapture log;
	CColladaDatabase database("d.bdae", &CColladaDatabase::DefaultFactory);
	SNode* record = database.getNode("n");
	ASSERT_NE(record, nullptr);
	struct Case
	{
		SChannel::Type type;
		const void* expected;
	};
	// Addresses are compared, not values, so the results must point into the node's record. Types
	// 10 and 11 share an address because the whole scale starts at its first component.
	const Case cases[] = {{1, record->Position}, {3, record->Position}, {5, record->Rotation}, {9, record->Rotation},
						  {10, &record->Scale[0]}, {11, &record->Scale[0]}, {12, &record->Scale[1]},
						  {13, &record->Scale[2]}, {20, &record->Visible}};
	for (const Case& c : cases)
	{
		void* out = nullptr;
		EXPECT_EQ(database.getDefaultValue("n", c.type, &out, nullptr), 1) << c.type;
		EXPECT_EQ(out, c.expected) << c.type;
	}
	void* out = reinterpret_cast<void*>(1);
	unsigned char weight = 1;
	// The index passed in selects the morph weight: 1 picks 0.25 out of {0.5, 0.25}.
	ASSERT_EQ(database.getDefaultValue("morph", 14, &out, &weight), 1);
	EXPECT_EQ(*static_cast<float*>(out), 0.25f);
	ASSERT_EQ(database.getDefaultValue("lamp", 16, &out, nullptr), 1);
	EXPECT_EQ(static_cast<std::uint8_t*>(out)[2], 3);
	EXPECT_EQ(database.getDefaultValue("nobody", 1, &out, nullptr), 0);
	// out still held the lamp's pointer before this call, so null shows that a failed lookup
	// clears it.
	EXPECT_EQ(out, nullptr);
	std::uint32_t key = 7;
	EXPECT_EQ(database.getDefaultValue("mat", 62, &out, &key), 0);
	EXPECT_TRUE(log.contains("TODO - SetParam Default Values")) << log.text();
	EXPECT_EQ(database.getDefaultValue("nomat", 62, &out, &key), 0);
	EXPECT_TRUE(log.contains("Material \"nomat\" not found.", ELL_WARNING)) << log.text();
}
