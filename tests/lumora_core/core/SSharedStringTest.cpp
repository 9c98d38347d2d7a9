/*
 * Checks shared strings: equal texts are held by one counted entry in a global table, so comparing
 * names can compare entries. Copies, moves and assignments shift the counts, and an entry leaves
 * the table with its last holder. The fixture starts and exits the engine around each test, except
 * for the one that keeps a name past the exit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/LogCapture.h"
#include "lumora/core/InitSteps.h"
#include "lumora/core/SSharedString.h"

using lumora::core::SSharedString;
using SData = lumora::core::detail::SSharedStringHeapEntry::SData;

namespace
{

class SharedStrings : public ::testing::Test
{
protected:
	void SetUp() override { lumora::init(); }
	void TearDown() override { lumora::exit(); }
};

} // namespace

TEST_F(SharedStrings, EqualTextsShareOneEntryUntilTheLastHolderGoes)
{
	// With true a missing entry is created, but nobody holds it yet, so its count is 0 until a is
	// built below.
	SData* first = SData::get("abc", true);
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(first->RefCount, 0);
	EXPECT_EQ(SData::get("abc", true), first);
	{
		SSharedString a("abc");
		SSharedString b = a;
		SSharedString c("abc");
		EXPECT_EQ(a.get(), first);
		EXPECT_EQ(a, c);
		// a, its copy b, and c, which found the same entry by its text.
		EXPECT_EQ(a.getReferenceCount(), 3);
		EXPECT_STREQ(b.c_str(), "abc");
	}
	// With false a missing text is only looked up, so null proves that the entry is gone.
	EXPECT_EQ(SData::get("abc", false), nullptr);
	EXPECT_EQ(lumora::core::detail::getSharedStringCount(), 0u);
}

TEST_F(SharedStrings, EmptyAndNullTextsAreTheEmptyName)
{
	EXPECT_EQ(SData::get("", true), nullptr);
	EXPECT_EQ(SData::get(nullptr, true), nullptr);
	SSharedString empty("");
	EXPECT_TRUE(empty.empty());
	EXPECT_STREQ(empty.c_str(), "");
	EXPECT_EQ(empty, SSharedString());
}

TEST_F(SharedStrings, AssignmentMovesTheCountsBetweenEntries)
{
	SSharedString a("diffuse");
	SSharedString b("normal");
	EXPECT_NE(a, b);
	// b was the only holder of "normal", so this frees that entry as well as raising the count of
	// "diffuse".
	b = a;
	EXPECT_EQ(a.getReferenceCount(), 2);
	EXPECT_FALSE(SSharedString::find("normal").get()) << "the last holder of \"normal\" let go";
	const SSharedString& same = b;
	// Assigns b to itself; the count must neither rise nor fall.
	b = same;
	EXPECT_EQ(a.getReferenceCount(), 2);
	// A move hands the reference over, so the count stays 2, now for a and moved.
	SSharedString moved(std::move(b));
	EXPECT_TRUE(b.empty());
	EXPECT_EQ(a.getReferenceCount(), 2);
	b = SSharedString("gloss");
	EXPECT_EQ(b.getReferenceCount(), 1);
	EXPECT_EQ(SSharedString::find("gloss"), b);
}

TEST_F(SharedStrings, ManyNamesStayFindableAcrossGrowth)
{
	// Holds each name, since an entry without a holder would leave the table.
	std::vector<SSharedString> names;
	for (int i = 0; i < 2000; ++i)
		names.emplace_back(("name" + std::to_string(i)).c_str());
	EXPECT_EQ(lumora::core::detail::getSharedStringCount(), 2000u);
	for (int i = 0; i < 2000; i += 7)
		EXPECT_EQ(SSharedString::find(("name" + std::to_string(i)).c_str()), names[i]) << i;
	// Texts with high bytes hash as signed characters; they still find themselves.
	SSharedString accented("caf\xE9");
	EXPECT_EQ(SSharedString::find("caf\xE9"), accented);
}

TEST(SharedStringShutDown, NamesHeldPastShutDownAreLoggedAndStayReadable)
{
	lumora::init();
	LogCapture log;
	// Allocated with new so that it outlives the exit below and is deleted by hand.
	SSharedString* survivor = new SSharedString("survivor");
	lumora::exit();
	EXPECT_TRUE(log.contains("Shared string objects not properly cleaned up", lumora::ELL_ERROR)) << log.text();
	EXPECT_STREQ(survivor->c_str(), "survivor");
	delete survivor; // frees its entry without the heap (checked by the sanitizer build)
	EXPECT_EQ(lumora::core::detail::getSharedStringCount(), 0u);
}
