/*
 * Checks how a prop table is loaded from a props file and how its props are hung on a character
 * and taken off again. A fixture writes small model containers and the props file into a temporary
 * folder, the table builds scenes from them, and attaching moves a node out of its scene to a
 * named node of the character's model. The character then holds a pointer into the table's entry.
 * Log lines and live memory blocks are counted to show that bad input is reported and replaced
 * data freed.
 */
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Characters/Character.h"
#include "Game/Scripts/PropRecord.h"
#include "Game/Scripts/PropTable.h"
#include "IO/FileSystem/FileSystemBase.h"
#include "fixtures/ContainerWriterProps.h"
#include "fixtures/LogCapture.h"
#include "fixtures/PropsWriter.h"
#include "fixtures/RecordWriter.h"
#include "fixtures/TempDir.h"
#include "game/scripts/support/MemoryGameFile.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora_collada/ColladaTestDevice.h"
#include "memory/TrackedAllocator.h"

// Named after the file: the tests share unity batches.
namespace proptabletest
{
namespace pw = props_writer;

constexpr const char* kHand = "Bip01_R_Hand-node";
constexpr const char* kHead = "Bip01_Head-node";

std::uint32_t propLiveBlocks()
{
	SMemStats stats{};
	MemGetStats(&stats);
	return stats.liveBlocks;
}

//! A data folder with two prop containers and a stand-in character model whose hand and head
//! nodes the props name.
class PropTableTest : public ::testing::Test
{
protected:
	PropTableTest() : device(dir)
	{
		const float phone[3] = {4, 8, 1}, cap[3] = {20, 20, 8}, body[3] = {40, 20, 180};
		const std::uint8_t black[3] = {20, 20, 20}, red[3] = {200, 30, 30}, blue[3] = {20, 150, 230};
		dir.write("prop_phone.bdae", prop_containers::boxContainer("phone-node", phone, black));
		dir.write("prop_cap.bdae", prop_containers::boxContainer("cap-node", cap, red));
		dir.write("body.bdae", prop_containers::boxContainer("body-node", body, blue, {kHand, kHead}));
	}
	~PropTableTest() override
	{
		// Order matters: the character lets go of its scene node before the fixture drops its own
		// reference, and body stays null in tests that never dress the character.
		character.setSceneNode(nullptr);
		if (body != nullptr)
			body->drop();
	}

	bool load(const std::vector<pw::SProp>& props)
	{
		dir.write("Props.pyarray", pw::propsFile(props));
		return table.load(device.getVideoDriver());
	}

	//! The character over a fresh copy of the body model.
	void dressCharacter()
	{
		// ASSERT_NE leaves only this helper when it fails, so the test body would go on with a
		// character that has no scene node.
		body = lumora::collada::CColladaDatabase::constructScene(device.getVideoDriver(), "./body.bdae", nullptr);
		ASSERT_NE(nullptr, body);
		character.setSceneNode(body);
	}

	static const std::vector<pw::SProp>& twoProps()
	{
		static const std::vector<pw::SProp> props = {{kHand, "./prop_phone.bdae", "phone-node"},
													 {kHead, "./prop_cap.bdae", "cap-node"}};
		return props;
	}

	// Members are built in this order and destroyed in reverse: the device needs the folder to
	// exist, and the character and the table go before the device whose video driver built the
	// scenes.
	TempDir dir;
	ColladaDevice device;
	FileSystemBase fs;
	PropTable table;
	lumora::collada::CRootSceneNode* body = nullptr;
	Character character;
};

TEST_F(PropTableTest, TwoPropsFromWriterMadeContainersBuildTheirTable)
{
	ASSERT_TRUE(load(twoProps()));
	ASSERT_EQ(2, table.getCount());
	const char* sceneNodes[2] = {"phone-node", "cap-node"};
	for (int i = 0; i < 2; ++i)
	{
		const SPropEntry* e = table.getProp(i);
		ASSERT_NE(nullptr, e);
		ASSERT_NE(nullptr, e->scene) << i;
		EXPECT_NE(nullptr, e->scene->getSceneNodeFromUID(sceneNodes[i])) << i;
		// The stack record is gone: these are the table's own copies.
		EXPECT_STREQ(twoProps()[i].CharacterNode.c_str(), e->characterNode) << i;
		EXPECT_STREQ(sceneNodes[i], e->propNode) << i;
		// Both are char pointers, so this compares addresses: the attachment borrows the entry's
		// strings and must not outlive them.
		EXPECT_EQ(e->propNode, e->attachment.nodeName);
		EXPECT_EQ(e->characterNode, e->attachment.parentName);
	}
	EXPECT_EQ(nullptr, table.getProp(2));
	EXPECT_EQ(nullptr, table.getProp(-1));

	// Taken with the table full, so a lower count after clear() shows that it released memory and
	// did not merely set the count to 0.
	const std::uint32_t held = propLiveBlocks();
	table.clear();
	EXPECT_EQ(0, table.getCount());
	EXPECT_LT(propLiveBlocks(), held);
}

TEST_F(PropTableTest, EmptyMissingAndDamagedFilesGiveTheWholePropsOnly)
{
	const std::string two = pw::propsFile(twoProps());
	RecordWriter negative;
	negative.writeInt32(-1);
	RecordWriter tooMany;
	// Declares 1000 records but holds a single whole one; the count itself is refused, so not even
	// that one is kept.
	tooMany.writeInt32(1000).writeString(kHand).writeString("./prop_phone.bdae").writeString("phone-node");
	struct SCase
	{
		const char* Name;
		bool Written;
		std::string Bytes;
		bool Loaded;
		int Count;
		unsigned Lines; // the reader's, and the loader's for a damaged prop
	};
	// The cut in the last case takes 3 bytes off the second record, leaving 5 of the 8 letters of
	// "cap-node": the first prop is kept, yet load() returns false and two lines are logged.
	const SCase cases[] = {
		{"count 0", true, pw::propsFile({}), true, 0, 0},
		{"missing file", false, "", false, 0, 1},
		{"negative count", true, negative.bytes(), false, 0, 1},
		{"count larger than the file", true, tooMany.bytes(), false, 0, 1},
		{"second prop cut short", true, two.substr(0, two.size() - 3), false, 1, 2},
	};
	for (const SCase& c : cases)
	{
		dir.write("Props.pyarray", "");
		if (c.Written)
			dir.write("Props.pyarray", c.Bytes);
		else
			std::remove(dir.file("Props.pyarray").c_str());
		lumora::io::CMissingDataFile::reset();
		LogCapture log(lumora::ELL_WARNING);
		EXPECT_EQ(c.Loaded, table.load(device.getVideoDriver())) << c.Name;
		EXPECT_EQ(c.Count, table.getCount()) << c.Name;
		EXPECT_EQ(c.Lines, log.count(lumora::ELL_WARNING)) << c.Name << "\n" << log.text();
		if (!c.Loaded)
		{
			EXPECT_TRUE(log.contains("Props.pyarray")) << c.Name << "\n" << log.text();
		}
	}
}

TEST_F(PropTableTest, AnEmptyOrUnknownNodeNameAttachesNothing)
{
	// Each row breaks one link: an empty character node, a character node the body lacks, and a
	// prop node its container lacks. Loading still succeeds; the names fail only when attaching.
	ASSERT_TRUE(load({{"", "./prop_phone.bdae", "phone-node"},
					  {"Bip01_L_Hand-node", "./prop_phone.bdae", "phone-node"},
					  {kHead, "./prop_cap.bdae", "no-such-node"}}));
	ASSERT_EQ(3, table.getCount());
	const SPropEntry* e = table.getProp(0);
	ASSERT_NE(nullptr, e->characterNode);
	EXPECT_STREQ("", e->characterNode) << "a length-0 field is an empty name";

	dressCharacter();
	for (int i = 0; i < 3; ++i)
	{
		LogCapture log(lumora::ELL_WARNING);
		EXPECT_FALSE(table.attach(character, i)) << i;
		EXPECT_EQ(nullptr, character.attachment) << i;
		EXPECT_EQ(1u, log.count(lumora::ELL_WARNING)) << i << "\n" << log.text();
	}
	// A refused attach leaves the prop where it was, still a child of its own scene.
	EXPECT_EQ(table.getProp(1)->scene, table.getProp(1)->scene->getSceneNodeFromUID("phone-node")->getParent());
}

TEST_F(PropTableTest, APropWhoseSceneCannotBeBuiltKeepsANullSceneAndAttachesNothing)
{
	LogCapture log(lumora::ELL_WARNING);
	EXPECT_TRUE(load({{kHand, "./no_such_prop.bdae", "phone-node"}, twoProps()[1]}));
	ASSERT_EQ(2, table.getCount());
	EXPECT_EQ(nullptr, table.getProp(0)->scene);
	EXPECT_NE(nullptr, table.getProp(1)->scene);
	EXPECT_TRUE(log.contains("no_such_prop.bdae")) << log.text();

	dressCharacter();
	// Drops the lines of the load, so the count of 2 below is one line for the null scene and one
	// for index 7.
	log.clear();
	EXPECT_FALSE(table.attach(character, 0));
	EXPECT_FALSE(table.attach(character, 7)) << "past the table";
	EXPECT_EQ(nullptr, character.attachment);
	EXPECT_EQ(2u, log.count(lumora::ELL_WARNING)) << log.text();
}

TEST_F(PropTableTest, AttachingHangsThePropUnderTheNamedNodeAndDetachingGivesItBack)
{
	ASSERT_TRUE(load(twoProps()));
	dressCharacter();
	SPropEntry* phone = table.getProp(0);
	SPropEntry* cap = table.getProp(1);
	lumora::scene::ISceneNode* phoneNode = phone->scene->getSceneNodeFromUID("phone-node");
	lumora::scene::ISceneNode* capNode = cap->scene->getSceneNodeFromUID("cap-node");
	ASSERT_NE(nullptr, phoneNode);
	ASSERT_NE(nullptr, capNode);
	// Moved off the origin, so the identity check after attach() proves that the prop's own offset
	// is reset.
	phoneNode->setPosition(lumora::core::vector3df(5, 6, 7));

	ASSERT_TRUE(table.attach(character, 0));
	EXPECT_EQ(body->getSceneNodeFromUID(kHand), phoneNode->getParent());
	EXPECT_TRUE(phoneNode->getRelativeTransformation().isIdentity());
	EXPECT_EQ(&phone->attachment, character.attachment);

	// A second prop takes the place of the first, which goes back to its own scene.
	ASSERT_TRUE(table.attach(character, 1));
	EXPECT_EQ(body->getSceneNodeFromUID(kHead), capNode->getParent());
	EXPECT_EQ(phone->scene, phoneNode->getParent());

	// Index -1 means detach and counts as success, unlike index 7 in the test above, which is past
	// the table and fails.
	EXPECT_TRUE(table.attach(character, -1));
	EXPECT_EQ(nullptr, character.attachment);
	EXPECT_EQ(cap->scene, capNode->getParent());
	EXPECT_EQ(nullptr, body->getSceneNodeFromUID("cap-node"));
}

TEST_F(PropTableTest, TheRecordReadsItsThreeStringsAndFreesWhatItReplaces)
{
	RecordWriter w;
	w.writeString("a").writeString("bb").writeString("").writeString("hand").writeString("f.bdae").writeString("n");
	MemoryGameFile file(w.bytes());
	// Taken once the file's bytes exist, so the 3 blocks counted below are the record's strings
	// alone: the second read has freed what the first one held.
	const std::uint32_t before = propLiveBlocks();
	{
		CRecordReader in(file, "Props.pyarray");
		PropRecord record;
		ASSERT_TRUE(record.read(in));
		EXPECT_STREQ("bb", record.sceneFile.text);
		EXPECT_EQ(0, record.propNode.length);
		ASSERT_TRUE(record.read(in));
		EXPECT_EQ(before + 3, propLiveBlocks());
		EXPECT_STREQ("hand", record.characterNode.text);
		EXPECT_FALSE(record.read(in)) << "the file is at its end";
		EXPECT_EQ(nullptr, record.characterNode.text) << "a failed read clears the record";
		EXPECT_EQ(before, propLiveBlocks());
	}
	EXPECT_EQ(before, propLiveBlocks());
}

} // namespace proptabletest
