// The pause map's window over the map image: centring and its clamps, the pan limits, the pinch
// steps and their bounds, the finger-count modes and the marker's place inside and outside.
#include <gtest/gtest.h>

#include "Game/Menus/MapView.h"

namespace
{
constexpr int kImageW = 1024;
constexpr int kImageH = 1024;

MapView viewAt(int mx, int my)
{
	MapView view;
	view.setScreen(480, 320, 1.0f, 1.0f, kImageW, kImageH);
	view.centreOn(mx, my);
	return view;
}

void oneFinger(MapView& view, int x, int y)
{
	view.touches(&x, &y, 1);
}

void twoFingers(MapView& view, int distance)
{
	const int xs[2] = {100, 100 + distance};
	const int ys[2] = {160, 160};
	view.touches(xs, ys, 2);
}

//! A drag of many small steps by dx, dy from the screen's middle.
void drag(MapView& view, int dx, int dy, int steps)
{
	int x = 240;
	int y = 160;
	oneFinger(view, x, y);
	for (int n = 0; n < steps; ++n)
	{
		x += dx;
		y += dy;
		oneFinger(view, x, y);
	}
}
} // namespace

TEST(MapView, CentringClampsToTheImageEdges)
{
	struct SCase
	{
		int mx, my;
		int x0, y0;
	};
	const SCase cases[] = {
		{512, 512, 272, 352},                 // mid-map: the point lands at the screen's middle
		{0, 0, -160, -40},                    // top left stops at the margins
		{1024, 1024, 1024 - 480 + 53, 1024 - 320 + 40}, // bottom right likewise
	};
	for (const SCase& c : cases)
	{
		const MapView view = viewAt(c.mx, c.my);
		EXPECT_EQ(view.getLeft(), c.x0) << c.mx;
		EXPECT_EQ(view.getTop(), c.y0) << c.my;
		EXPECT_EQ(view.getRight(), c.x0 + 480);
		EXPECT_EQ(view.getBottom(), c.y0 + 320);
		EXPECT_FLOAT_EQ(view.getZoom(), 1.0f);
	}
}

TEST(MapView, DraggingStopsAtEachLimit)
{
	struct SCase
	{
		const char* name;
		int dx, dy;
		int x0, x1, y0, y1;
	};
	// Dragging the finger right moves the window left, and so on.
	const SCase cases[] = {
		{"far left", 7, 0, -160, 320, 352, 672},
		{"far right", -7, 0, kImageW + 53 - 480, kImageW + 53, 352, 672},
		{"far up", 0, 7, 272, 752, -40, 280},
		{"far down", 0, -7, 272, 752, kImageH + 40 - 320, kImageH + 40},
	};
	for (const SCase& c : cases)
	{
		MapView view = viewAt(512, 512);
		drag(view, c.dx, c.dy, 400);
		EXPECT_EQ(view.getLeft(), c.x0) << c.name;
		EXPECT_EQ(view.getRight(), c.x1) << c.name;
		EXPECT_EQ(view.getTop(), c.y0) << c.name;
		EXPECT_EQ(view.getBottom(), c.y1) << c.name;
	}
}

TEST(MapView, AOneFingerDragMovesTheWindowAgainstTheFinger)
{
	MapView view = viewAt(512, 512);
	drag(view, 10, 0, 10);
	EXPECT_EQ(view.getLeft(), 272 - 100);
	int x = 0;
	int y = 0;
	ASSERT_TRUE(view.markerAt(512, 512, x, y));
	EXPECT_EQ(x, 340) << "the marker follows the map under the finger";
	EXPECT_EQ(y, 160);
}

TEST(MapView, PinchStepsOfTenChangeTheZoomByATenthWithinItsBounds)
{
	MapView view = viewAt(512, 512);
	ASSERT_FLOAT_EQ(view.getMaxZoom(), kImageW / 480.0f);
	twoFingers(view, 200);
	twoFingers(view, 190);
	EXPECT_NEAR(view.getZoom(), 1.1f, 1e-4f) << "closing the fingers zooms out";
	for (int d = 180; d > 0; d -= 10)
		twoFingers(view, d);
	EXPECT_FLOAT_EQ(view.getZoom(), view.getMaxZoom());
	for (int d = 10; d < 400; d += 10)
		twoFingers(view, d);
	EXPECT_FLOAT_EQ(view.getZoom(), MapView::kMinZoom);
}

TEST(MapView, AThirdFingerStopsPanningUntilTheCountChanges)
{
	MapView view = viewAt(512, 512);
	oneFinger(view, 240, 160);
	const int xs[3] = {250, 300, 350};
	const int ys[3] = {160, 160, 160};
	view.touches(xs, ys, 3);
	view.touches(xs, ys, 3);
	EXPECT_EQ(view.getMode(), 3);
	EXPECT_EQ(view.getLeft(), 272);
	// Back to one finger: that touch only becomes the new start.
	oneFinger(view, 200, 160);
	EXPECT_EQ(view.getLeft(), 272);
	oneFinger(view, 210, 160);
	EXPECT_EQ(view.getLeft(), 262);
}

TEST(MapView, TheMarkerShowsOnlyInsideTheWindow)
{
	const MapView view = viewAt(512, 512);
	struct SCase
	{
		int mx, my;
		bool shown;
		int x, y;
	};
	const SCase cases[] = {
		{512, 512, true, 240, 160},
		{272, 352, true, 0, 0},
		{752, 672, true, 480, 320},
		{271, 512, false, 0, 0},
		{512, 673, false, 0, 0},
	};
	for (const SCase& c : cases)
	{
		int x = -1;
		int y = -1;
		EXPECT_EQ(view.markerAt(c.mx, c.my, x, y), c.shown) << c.mx << "," << c.my;
		if (c.shown)
		{
			EXPECT_EQ(x, c.x);
			EXPECT_EQ(y, c.y);
		}
	}
	EXPECT_FALSE(view.containsScreenPoint(0, 100)) << "the edges are outside";
	EXPECT_TRUE(view.containsScreenPoint(1, 1));
	EXPECT_FALSE(view.containsScreenPoint(240, 320));
}

TEST(MapView, WorldPointsMapWithYTurnedDown)
{
	const MapView view = viewAt(512, 512);
	int mx = 0;
	int my = 0;
	// World y grows upwards, so the bounds' y runs over -y.
	view.worldToImage(50.0f, -25.0f, 0.0f, 0.0f, 100.0f, 100.0f, mx, my);
	EXPECT_EQ(mx, 512);
	EXPECT_EQ(my, 256);
	view.worldToImage(1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, mx, my);
	EXPECT_EQ(mx, 0) << "empty bounds map to the corner";
}
