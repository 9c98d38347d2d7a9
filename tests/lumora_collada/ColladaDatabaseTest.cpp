/*
 * Builds small containers with a ColladaWriter, writes them to a temporary folder and checks what
 * a CColladaDatabase answers about them. The fixture's device is built over that folder, so a test
 * opens a container by its bare name. Most tests go through open(), which writes the described
 * container and returns a handle on it; the others write the bytes themselves, to damage a record
 * or to control when handles die. The lookups by id, index and time are checked both for hits and
 * for input that matches nothing.
 */
#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CResFile.h"
#include "lumora_collada/ColladaTestDevice.h"

using namespace lumora;
using namespace lumora::collada;

namespace
{
struct ColladaDatabaseTest : ::testing::Test
{
	ColladaDatabaseTest() : device(new ColladaDevice(dir)) {}
	// Runs before the members are destroyed, so the device is let go while its data folder still
	// exists.
	~ColladaDatabaseTest() override { device->drop(); }
	CResFileManager& manager() { return device->manager(); }

	template <class Describe>
	CColladaDatabase open(const char* name, Describe describe)
	{
		// A fatal ASSERT cannot stand here: it returns without a value, and this function has to
		// return a database.
		EXPECT_TRUE(dir.write(name, writeContainer(describe)));
		return CColladaDatabase(name, &CColladaDatabase::DefaultFactory);
	}

	// Must stay declared before the device: members are initialised in declaration order, and the
	// device's constructor reads this folder's path.
	TempDir dir;
	ColladaDevice* device;
};

ColladaWriter::SNode node(const char* uid, std::vector<ColladaWriter::SNode> children = {})
{
	ColladaWriter::SNode n;
	n.Uid = uid;
	n.Children = std::move(children);
	return n;
}
} // namespace

TEST_F(ColladaDatabaseTest, FindSearchesTheTablesInBitOrderAndNamesWhereItFoundTheRecord)
{
	CColladaDatabase database = open("f.bdae", [](ContainerWriter&, ColladaWriter& c) {
		c.addGeometry("shared", ColladaWriter::SMesh());
		c.addMaterial({"shared", 0, "", "", {}});
		c.addImage({"picture", "p.png", 1});
	});
	// The argument goes in as a mask of tables to search and comes out as the bit of the table
	// that matched. Both records are called "shared"; material is bit 16 and geometry bit 32, so
	// the lower bit answers first.
	unsigned int kinds = CColladaDatabase::EK_ALL;
	EXPECT_EQ(database.find("shared", kinds), database.getMaterial("shared"));
	EXPECT_EQ(kinds, 16u);
	kinds = CColladaDatabase::EK_GEOMETRY | CColladaDatabase::EK_IMAGE;
	EXPECT_EQ(database.find("shared", kinds), database.getGeometry(0));
	EXPECT_EQ(kinds, 32u);
	kinds = CColladaDatabase::EK_EFFECT;
	EXPECT_EQ(database.find("picture", kinds), nullptr);
	EXPECT_EQ(kinds, 8u) << "unchanged when nothing is found";
}

TEST_F(ColladaDatabaseTest, GetNodeSearchesTheFirstVisualSceneOnlyInPreOrder)
{
	CColladaDatabase database = open("n.bdae", [](ContainerWriter&, ColladaWriter& c) {
		c.addVisualScene("first", {node("top", {node("a", {node("deep")}), node("b")}), node("second top")});
		c.addVisualScene("other", {node("elsewhere")});
	});
	SNode* deep = database.getNode("deep");
	ASSERT_NE(deep, nullptr);
	EXPECT_STREQ(res::File::string(deep->Uid), "deep");
	EXPECT_NE(database.getNode("second top"), nullptr);
	EXPECT_EQ(database.getNode("elsewhere"), nullptr);
	// The overload with a start node tests that node itself and what lies below it, but not its
	// siblings: "second top" stands beside "top" and is not found.
	SNode* top = database.getNode("top");
	EXPECT_EQ(database.getNode("top", *top), top);
	EXPECT_EQ(database.getNode("second top", *top), nullptr);
	EXPECT_EQ(database.getNode("Deep"), nullptr) << "ids compare byte for byte";
}

TEST_F(ColladaDatabaseTest, ANodeTreeThatPointsBackUpIsNotFollowedForever)
{
	ContainerWriter container;
	ColladaWriter c(container);
	c.addVisualScene("loop", {node("top", {node("child")})});
	const ColladaWriter::SWritten written = c.finish();
	// The child's child table points at the top node again.
	const std::uint32_t child = written.Nodes[1];
	// Gives "child" one child, the node "top", so a walk would go top, child, top, child without
	// end.
	container.put32(child + 56, 1);
	container.pointer(child + 60, written.Nodes[0]);
	ASSERT_TRUE(dir.write("loop.bdae", container.build()));
	LogCapture log;
	CColladaDatabase database("loop.bdae", &CColladaDatabase::DefaultFactory);
	// An id that matches nothing forces the search through the whole tree, and so into the loop.
	EXPECT_EQ(database.getNode("absent"), nullptr);
	EXPECT_TRUE(log.contains("too deep", ELL_ERROR)) << log.text();
}

TEST_F(ColladaDatabaseTest, ASegmentEndsBeforeItsEndTime)
{
	CColladaDatabase database = open("s.bdae", [](ContainerWriter&, ColladaWriter& c) {
		c.addSegment(0, 500);
		c.addSegment(500, 1000);
		c.addSegment(1000, 1500);
	});
	struct Case
	{
		int time;
		int start;
	};
	// A segment holds its start but not its end: 499 falls in the first, 500 in the second. Times
	// outside them all, 1500 and -5, answer the last segment.
	const Case cases[] = {{0, 0}, {499, 0}, {500, 500}, {1000, 1000}, {1500, 1000}, {-5, 1000}};
	for (const Case& c : cases)
	{
		const SAnimationSegment* segment = database.getAnimationSegment(c.time);
		ASSERT_NE(segment, nullptr);
		EXPECT_EQ(segment->Start, c.start) << c.time;
	}
	CColladaDatabase none = open("none.bdae", [](ContainerWriter&, ColladaWriter&) {});
	EXPECT_EQ(none.getAnimationSegment(0), nullptr);
}

TEST_F(ColladaDatabaseTest, TheLastHandleUnloadsItsContainerOnlyWithAutoUnloadOn)
{
	ASSERT_TRUE(dir.write("u.bdae", writeContainer([](ContainerWriter&, ColladaWriter&) {})));
	{
		// The inner block ends both handles before the registry is examined.
		CColladaDatabase first("u.bdae", &CColladaDatabase::DefaultFactory);
		CColladaDatabase copy = first;
		EXPECT_EQ(first.getResFile()->getReferenceCount(), 3);
	}
	EXPECT_TRUE(manager().getRegistry().empty());

	manager().setAutoUnload(false);
	{
		CColladaDatabase held("u.bdae", &CColladaDatabase::DefaultFactory);
		ASSERT_NE(held.getResFile(), nullptr);
	}
	EXPECT_EQ(manager().getRegistry().size(), 1u);
	manager().setAutoUnload(true);
}

TEST_F(ColladaDatabaseTest, IndexLookupsAnswerNullOutsideTheirTables)
{
	CColladaDatabase database = open("i.bdae", [](ContainerWriter&, ColladaWriter& c) {
		c.addGeometry("g", ColladaWriter::SMesh());
	});
	// One geometry makes 0 the one valid index, and the empty animation table refuses even 0. The
	// version is what the writer puts when a test sets none.
	EXPECT_NE(database.getGeometry(0), nullptr);
	EXPECT_EQ(database.getGeometry(1), nullptr);
	EXPECT_EQ(database.getGeometry(-1), nullptr);
	EXPECT_EQ(database.getAnimation(0), nullptr);
	EXPECT_STREQ(database.getVersion(), "0,0,0,764");
}
