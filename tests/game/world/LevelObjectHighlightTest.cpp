/*
 * Checks how the highlight table is read from a file and how an object shows, swaps and returns
 * highlight models. A test writes the bytes into the temporary folder, loads them into the static
 * table of LevelObject, then calls setHighlight and reads the outcome from the object and from the
 * cache's in-use counts. The table is shared by the objects, so it has to be loaded before an
 * object asks for a highlight. The base fixture frees it when the test ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fixtures/HighlightsWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/RecordWriter.h"
#include "game/world/LevelObjectFixture.h"
#include "lumora/scene/CEmptySceneNode.h"

using levelobjects::LevelObjectWorld;

namespace
{
// Runs parallel to kIcons: highlight 2 is h2.bdae with icon 50. The names must be among the files
// that LevelObjectWorld creates.
const std::vector<std::string> kModels = {"h0.bdae", "h1.bdae", "h2.bdae", "h3.bdae"};
// The table keeps the 60 as it is, while an object that takes this icon reports -1.
const std::vector<std::int32_t> kIcons = {60, 48, 50, 52};

struct Highlights : LevelObjectWorld
{
	bool load(const std::string& bytes)
	{
		// An EXPECT and not an ASSERT, because the ASSERT macros return without a value and do not
		// compile in a function that returns bool.
		EXPECT_TRUE(world.dir.write("Highlights.array", bytes));
		// The device makes the folder the data root, as the game's is.
		return LevelObject::loadHighlights("./Highlights.array");
	}

	//! A plain object with an empty node of its own.
	std::unique_ptr<LevelObject> withNode()
	{
		auto object = std::make_unique<LevelObject>();
		auto* node = new lumora::scene::CEmptySceneNode();
		object->setSceneNode(node);
		// Gives up the reference from new. The node is used afterwards through the object, which
		// therefore holds its own reference.
		node->drop();
		return object;
	}

	std::string modelOf(const LevelObject& object) const
	{
		const SModelResource* r = world.cache->getResource(object.getHighlightModel());
		return r != nullptr ? r->fileName : "";
	}
	// Only for indices the table holds, since the resource is used without a null check;
	// highlightModelAt gives -1 past the end.
	int inUse(int highlight) const
	{
		return world.cache->getResource(LevelObject::highlightModelAt(highlight))->inUseCount;
	}
};

TEST_F(Highlights, EachModelIsRegisteredWithSixInstancesAndTheIconsFollow)
{
	ASSERT_TRUE(load(highlights_writer::file(kModels, kIcons)));
	EXPECT_EQ(LevelObject::highlightCount(), 4);
	for (int i = 0; i < 4; ++i)
	{
		EXPECT_EQ(world.instanceCount(LevelObject::highlightModelAt(i)), 6);
		EXPECT_EQ(LevelObject::highlightIconAt(i), kIcons[i]);
	}
	EXPECT_EQ(LevelObject::highlightModelAt(4), -1);
	LevelObject::freeHighlights();
	EXPECT_EQ(LevelObject::highlightCount(), 0);
}

TEST_F(Highlights, ShownModelsAreKeptForZeroReplacedOtherwiseAndReturnedByMinusOne)
{
	ASSERT_TRUE(load(highlights_writer::file(kModels, kIcons)));
	std::unique_ptr<LevelObject> object = withNode();

	object->setHighlight(2);
	lumora::scene::ISceneNode* shown = object->getHighlightNode();
	ASSERT_NE(shown, nullptr);
	EXPECT_EQ(shown->getParent(), object->getSceneNode());
	EXPECT_TRUE(shown->isVisible());
	EXPECT_EQ(modelOf(*object), "h2.bdae");
	EXPECT_EQ(object->getMapIcon(), 50);

	object->setHighlight(0);
	EXPECT_EQ(object->getHighlightNode(), shown) << "0 keeps the shown model";
	EXPECT_EQ(object->getMapIcon(), -1) << "and takes its icon (60: none)";

	object->setHighlight(3);
	ASSERT_NE(object->getHighlightNode(), nullptr);
	EXPECT_EQ(modelOf(*object), "h3.bdae");
	EXPECT_EQ(object->getMapIcon(), 52);
	// The count is back at 0, so the instance is free for another object to show.
	EXPECT_EQ(inUse(2), 0) << "the replaced model went back";

	object->setHighlight(-1);
	EXPECT_EQ(object->getHighlightNode(), nullptr);
	EXPECT_EQ(inUse(3), 0);
	EXPECT_EQ(object->getMapIcon(), 52) << "removing keeps the icon";
	EXPECT_EQ(object->getHighlightIndex(), LevelObject::kNone8);

	object->setHighlight(1);
	// Were the repeat not recognised, this call could take a second instance and leave the count
	// at 2.
	object->setHighlight(1);
	EXPECT_EQ(inUse(1), 1) << "a repeat does nothing";
	object.reset();
	EXPECT_EQ(inUse(1), 0) << "destruction returns the highlight";
}

TEST_F(Highlights, WithoutANodeOnlyTheIconChanges)
{
	ASSERT_TRUE(load(highlights_writer::file(kModels, kIcons)));
	LevelObject object;
	object.setHighlight(1);
	EXPECT_EQ(object.getHighlightNode(), nullptr);
	EXPECT_EQ(object.getMapIcon(), 48);
	EXPECT_EQ(inUse(1), 0);
}

TEST_F(Highlights, ACacheClearedForANewLevelGetsTheModelsAgain)
{
	ASSERT_TRUE(load(highlights_writer::file(kModels, kIcons)));
	// The table outlives the cleared cache, so setHighlight has to register the model again, with
	// the same six instances that loading asks for.
	world.cache->clear();
	std::unique_ptr<LevelObject> object = withNode();
	object->setHighlight(1);
	ASSERT_NE(object->getHighlightNode(), nullptr);
	EXPECT_EQ(modelOf(*object), "h1.bdae");
	EXPECT_EQ(world.instanceCount(object->getHighlightModel()), 6);
}

TEST_F(Highlights, IndicesBeyondEitherTableGiveNothing)
{
	// Three icons but two models: the third highlight has no model.
	ASSERT_TRUE(load(highlights_writer::file({"h0.bdae", "h1.bdae"}, {48, 50, 52})));
	EXPECT_EQ(LevelObject::highlightCount(), 2);
	std::unique_ptr<LevelObject> object = withNode();
	// A valid highlight is shown first, so the loop can prove that a refused index leaves model,
	// icon and index as they were.
	object->setHighlight(1);
	LogCapture log;
	// Index 2 has an icon (52) but no model, so the icon must not be taken before the model is
	// known to exist. 1000 does not fit in eight bits; cut to a byte it would become 232.
	for (int index : {2, 3, 255, 1000})
	{
		object->setHighlight(index);
		EXPECT_EQ(object->getMapIcon(), 50) << index;
		EXPECT_EQ(object->getHighlightIndex(), 1) << index;
		EXPECT_EQ(modelOf(*object), "h1.bdae") << index;
	}
	EXPECT_TRUE(log.contains("no highlight 2", lumora::ELL_ERROR)) << log.text();
}

TEST_F(Highlights, CountsAndLengthsAreCheckedAgainstTheBytesLeft)
{
	const std::string good = highlights_writer::file({"h0.bdae"}, {48});
	struct SCase
	{
		const char* what;
		std::string bytes;
		const char* logged;
	};
	// Each case breaks one count or length. The name past the end announces 400 bytes and brings
	// 7; three icons would need 12 bytes where 4 are left; the cut file has 2 bytes left for its
	// one icon. The cut count passes its length to std::string because a zero byte would otherwise
	// end the text.
	std::vector<SCase> cases = {
		{"no bytes", "", ""},
		{"a cut count", std::string("\x01\x00", 2), "no model count"},
		{"too many models", RecordWriter().writeInt32(1000).writeString("h0.bdae").bytes(), "model count"},
		{"a negative model count", RecordWriter().writeInt32(-1).bytes(), "model count"},
		{"a name past the end", RecordWriter().writeInt32(1).writeInt32(400).writeBytes("h0.bdae").bytes(),
		 "model name"},
		{"a negative name length", RecordWriter().writeInt32(1).writeInt32(-3).bytes(), "model name"},
		{"no icon count", RecordWriter().writeStringArray({"h0.bdae"}).bytes(), "no icon count"},
		{"too many icons", RecordWriter().writeStringArray({"h0.bdae"}).writeInt32(3).writeInt32(48).bytes(),
		 "icon count"},
		{"a cut file", good.substr(0, good.size() - 2), "icon count"},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		LogCapture log;
		EXPECT_FALSE(load(c.bytes));
		EXPECT_EQ(LevelObject::highlightCount(), 0);
		EXPECT_EQ(LevelObject::highlightModelAt(0), -1);
		EXPECT_TRUE(log.contains(c.logged, lumora::ELL_WARNING)) << log.text();
	}
	// A good file still loads after the refusals, so a failed load leaves nothing behind that
	// blocks the next.
	EXPECT_TRUE(load(good));
	EXPECT_EQ(LevelObject::highlightCount(), 1);
}
} // namespace
