/*
 * Pins down the life of a touch in the slot table: it begins in a slot, moves, and is freed by an
 * end, a release or an expiry in Update. The tests drive a fresh table by slot index and then read
 * positions, swipe, move count and used count back. They also cover the rectangle searches over
 * the slots and the refusal of bad indices.
 */
#include <vector>

#include <gtest/gtest.h>

#include "Core/TouchSlotTable.h"
#include "fixtures/LogCapture.h"

namespace
{

class TestSlotTable : public TouchSlotTable
{
public:
	int HandlerQuery0() override { return 0; }
	int HandlerQuery1() override { return 0; }
	int HandlerQuery2() override { return 0; }
	int HandlerQuery3() override { return 0; }
	// Gives writable access to a slot, so tests can set identifier and pressed by hand.
	Slot& slot(int i) { return slots[i]; }
};

TouchPoint P(int x, int y)
{
	return TouchPoint(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

struct SwipeCase
{
	const char* name;
	int dx, dy;
	int expectedSwipe;
};

// The limit is compared as a squared distance, 12 * 12 = 144, and reaching it is enough. Code 2
// stands for a move to the right; the left and the straight down move both give 1.
const SwipeCase kSwipeCases[] = {
	{"8 right 8 down is 128, below 144", 8, 8, 0},
	{"9 right 9 down is 162", 9, 9, 2},
	{"12 left", -12, 0, 1},
	{"12 straight down", 0, 12, 1},
	{"12 right exactly on the limit", 12, 0, 2},
};

TEST(TouchSlotTable, SwipeIsSetOnceTheFingerIsTwelvePixelsFromItsStart)
{
	for (const SwipeCase& c : kSwipeCases)
	{
		TestSlotTable t;
		t.TouchBegan(P(100, 100), 0);
		t.TouchMoved(P(100 + c.dx, 100 + c.dy), 0);
		EXPECT_EQ(t.GetTouchSwipe(0), c.expectedSwipe) << c.name;
	}
}

TEST(TouchSlotTable, SwipeKeepsItsFirstDirection)
{
	TestSlotTable t;
	t.TouchBegan(P(100, 100), 0);
	t.TouchMoved(P(80, 100), 0);   // left: 1
	t.TouchMoved(P(140, 100), 0);  // right afterwards does not change it
	EXPECT_EQ(t.GetTouchSwipe(0), 1);
	// The beginning counts as one, and each of the two moves adds one.
	EXPECT_EQ(t.GetTouchMoveCount(0), 3);
}

TEST(TouchSlotTable, DeltaIsCurrentMinusPreviousAndZeroBackAtTheStart)
{
	TestSlotTable t;
	t.TouchBegan(P(10, 10), 2);
	t.TouchMoved(P(15, 12), 2);
	EXPECT_EQ(t.GetTouchDelta(2), P(5, 2));
	// Current minus previous would be (-5, -2) here, but a finger back on its start point reports
	// no delta.
	t.TouchMoved(P(10, 10), 2);
	EXPECT_EQ(t.GetTouchDelta(2), P(0, 0));
	EXPECT_EQ(t.GetTouchDelta(3), P(0, 0)); // not in use
}

TEST(TouchSlotTable, ReleasingSlotsLowersTheUsedCountOnlyFromTheTop)
{
	TestSlotTable t;
	t.TouchBegan(P(0, 0), 1);
	t.TouchBegan(P(0, 0), 2);
	t.TouchBegan(P(0, 0), 3);
	t.TouchBegan(P(0, 0), 5);
	// The used count is the highest used index plus one, not the number of touches: slots 1, 2, 3
	// and 5 give 6.
	EXPECT_EQ(t.GetUsedCount(), 6);
	t.TouchEnded(P(0, 0), 3);
	EXPECT_EQ(t.GetUsedCount(), 6);
	t.TouchEnded(P(0, 0), 5);
	// Ending the top slot takes off just one, although slots 4 and 3 are free as well. The Update
	// below trims the rest, down to slot 2 and a count of 3.
	EXPECT_EQ(t.GetUsedCount(), 5);
	t.Update(0.1);
	EXPECT_EQ(t.GetUsedCount(), 3);
	EXPECT_EQ(t.GetActiveTouchList(), (std::vector<int>{1, 2}));
}

TEST(TouchSlotTable, ReleaseFreesTheIdentifierAndHidesTheSlot)
{
	TestSlotTable t;
	t.TouchBegan(P(4, 4), 0);
	// Set by hand so that the -1 below can only come from the release.
	t.slot(0).identifier = 77;
	ASSERT_NE(t.GetTouchPosition(0), nullptr);
	t.ReleaseTouch(P(4, 4), 0);
	EXPECT_EQ(t.GetSlot(0).identifier, -1);
	EXPECT_EQ(t.GetTouchPosition(0), nullptr);
	EXPECT_EQ(t.GetTouchStartPosition(0), nullptr);
	EXPECT_EQ(t.GetTouchMoveCount(0), 0);
	EXPECT_TRUE(t.GetSlot(0).pressed); // pressed stays as it was
}

TEST(TouchSlotTable, SlotReusedWhileActiveKeepsItsStartAndMoveCount)
{
	TestSlotTable t;
	t.TouchBegan(P(1, 1), 0);
	t.TouchMoved(P(2, 2), 0);
	t.TouchBegan(P(30, 30), 0);
	EXPECT_EQ(*t.GetTouchStartPosition(0), P(1, 1));
	EXPECT_EQ(*t.GetTouchPosition(0), P(30, 30));
	// One for the first beginning and one for the move; beginning again in an active slot adds
	// nothing and only replaces the current position.
	EXPECT_EQ(t.GetTouchMoveCount(0), 2);
}

TEST(TouchSlotTable, MoveOfAFreeSlotIsIgnored)
{
	TestSlotTable t;
	t.TouchMoved(P(9, 9), 4);
	EXPECT_FALSE(t.GetSlot(4).active);
	EXPECT_EQ(t.GetSlot(4).moveCount, 0);
}

struct RectCase
{
	const char* name;
	int x, y;
	bool inside;
};

const RectCase kRectCases[] = {
	{"inside", 15, 15, true},
	{"on the left edge", 10, 15, true},
	{"on the right edge", 20, 15, true},
	{"on the bottom edge", 15, 20, true},
	{"one past the right edge", 21, 15, false},
	{"above", 15, 9, false},
};

TEST(TouchSlotTable, RectangleTestsIncludeTheEdges)
{
	const lumora::core::rect<float> r(10.0f, 10.0f, 20.0f, 20.0f);
	for (const RectCase& c : kRectCases)
	{
		TestSlotTable t;
		// Slot 1 rather than 0, so that a found index differs from a plain zero.
		t.TouchBegan(P(c.x, c.y), 1);
		EXPECT_EQ(t.IsTouchInRect(r), c.inside) << c.name;
		EXPECT_EQ(t.FindTouchInRect(r), c.inside ? 1 : -1) << c.name;
	}
}

TEST(TouchSlotTable, FindStartedInRectJudgesTheStartAndAnswersTheLowestSlot)
{
	const lumora::core::rect<float> r(0.0f, 0.0f, 50.0f, 50.0f);
	TestSlotTable t;
	t.TouchBegan(P(200, 200), 0);
	t.TouchBegan(P(10, 10), 3);
	t.TouchMoved(P(300, 300), 3); // moved out: still started inside
	t.TouchBegan(P(20, 20), 5);
	// Slots 3 and 5 both started inside, and the lower one wins. By current position only slot 5
	// is inside, as slot 3 has moved to (300, 300).
	EXPECT_EQ(t.FindTouchStartedInRect(r), 3);
	EXPECT_EQ(t.FindTouchInRect(r), 5);
}

// Unlike a release, a reset leaves the identifier alone and does not lower the used count, which
// stays at 3 for slot 2.
TEST(TouchSlotTable, ResetClearsActiveButKeepsIdentifiersAndUsedCount)
{
	TestSlotTable t;
	t.TouchBegan(P(1, 1), 0);
	t.TouchBegan(P(1, 1), 2);
	t.slot(2).identifier = 5;
	t.ResetTouch(0);
	EXPECT_FALSE(t.GetSlot(0).active);
	t.ResetAllTouches();
	EXPECT_FALSE(t.GetSlot(2).active);
	EXPECT_EQ(t.GetSlot(2).identifier, 5);
	EXPECT_EQ(t.GetUsedCount(), 3);
}

TEST(TouchSlotTable, ExpiryReleasesAnActiveSlotThatIsNoLongerPressed)
{
	TestSlotTable t;
	t.Update(1.0);
	t.TouchBegan(P(1, 1), 1);
	// Active but not pressed is the state that expires. The slot outlasts Update(1.4) and is freed
	// by Update(1.6).
	t.slot(1).pressed = false;
	t.Update(1.4);
	EXPECT_TRUE(t.GetSlot(1).active);
	t.Update(1.6);
	EXPECT_FALSE(t.GetSlot(1).active);
	// The count drops from 2 to 1 and no further, even though slot 0 is free too.
	EXPECT_EQ(t.GetUsedCount(), 1);
}

TEST(TouchSlotTable, BoundingRectSortsTheCornersAndGetRectKeepsThem)
{
	// The x corners are swapped on purpose while the y corners are in order, so sorting shows only
	// in x.
	struct Area : ITouchArea
	{
		int GetX1() const override { return 30; }
		int GetX2() const override { return 10; }
		int GetY1() const override { return 5; }
		int GetY2() const override { return 25; }
	} area;
	TestSlotTable t;
	EXPECT_EQ(t.GetBoundingRect(area), TouchRect(10, 5, 30, 25));
	TouchRect raw;
	t.GetRect(area, raw);
	EXPECT_EQ(raw, TouchRect(30, 5, 10, 25));
}

TEST(TouchSlotTable, SlotIndexOutsideTheTableIsRefusedWithALogLine)
{
	LogCapture log;
	TestSlotTable t;
	t.TouchBegan(P(1, 1), 8);
	t.TouchBegan(P(1, 1), -1);
	t.TouchMoved(P(1, 1), 9);
	t.ReleaseTouch(P(1, 1), 8);
	EXPECT_EQ(t.GetUsedCount(), 0);
	EXPECT_EQ(t.GetTouchPosition(8), nullptr);
	// One error for each of the four refused calls; the position query for slot 8 answers null
	// without adding a line.
	EXPECT_EQ(log.count(lumora::ELL_ERROR), 4u);
}

} // namespace
