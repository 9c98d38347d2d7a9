/*
 * Keeps a window of w by h, from x0, y0 to x1, y1, over the map image measured at the current
 * zoom. setScreen must come first, then centreOn places the window; touches moves it through pan
 * and pinch, while worldToImage and markerAt turn points into places within it. The image size is
 * divided by zoom, so a larger zoom shows a smaller image. Fixed margins let the window run a
 * little past the image's edges.
 */
#include "Game/Menus/MapView.h"

#include <cmath>
#include <cstdlib>

void MapView::setScreen(int width, int height, float scaleX, float scaleY, int imageWidth, int imageHeight)
{
	w = width;
	h = height;
	sx = scaleX > 0.0f ? scaleX : 1.0f;
	sy = scaleY > 0.0f ? scaleY : 1.0f;
	imageW = imageWidth;
	imageH = imageHeight;
	offset = 0;
	// At this zoom the image is 480 wide: an image of 960 gives 2.
	maxZoom = static_cast<float>(imageWidth) / 480.0f;
}

void MapView::centreOn(int mx, int my)
{
	// Half the view, unscaled, goes to the left of the point: w 960 at sx 2 gives 240, so mx 500
	// puts x0 at 260 before clamping.
	x0 = static_cast<int>(static_cast<float>(mx) + static_cast<float>(w) / (-2.0f * sx));
	y0 = static_cast<int>(static_cast<float>(my) + static_cast<float>(h) / (-2.0f * sy));
	const float right = static_cast<float>(imageW) + (sx - 1.0f) * 480.0f;
	const float bottom = static_cast<float>(imageH) + (sy - 1.0f) * 320.0f;
	if (x0 < kLeftLimit)
		x0 = kLeftLimit;
	else if (static_cast<float>(w + x0) > right + kRightMargin)
		x0 = static_cast<int>(right - static_cast<float>(w) + kRightMargin);
	if (y0 < kTopLimit)
		y0 = kTopLimit;
	else if (static_cast<float>(h + y0) > bottom + kBottomMargin)
		y0 = static_cast<int>(bottom - static_cast<float>(h) + kBottomMargin);
	x1 = w + x0;
	y1 = h + y0;
	zoom = 1.0f;
}

bool MapView::containsScreenPoint(int x, int y) const
{
	return x > offset && x < offset + w && y > 0 && y < h;
}

int MapView::distance(int xa, int ya, int xb, int yb) const
{
	const float dx = static_cast<float>(xb - xa) / sx;
	const float dy = static_cast<float>(yb - ya) / sy;
	return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

void MapView::touches(const int* xs, const int* ys, int count)
{
	if (count < 0)
		count = 0;
	if (count == mode)
	{
		if (mode == kModePan)
			pan(xs[0], ys[0]);
		else if (mode == kModePinch)
			pinch(distance(xs[0], ys[0], xs[1], ys[1]));
		return;
	}
	// The frame on which the count changes only records a starting point, so putting down or
	// lifting a finger does not make the map jump.
	mode = count;
	if (count == kModePan)
	{
		lastX = xs[0];
		lastY = ys[0];
	}
	else if (count == kModePinch)
		lastDistance = distance(xs[0], ys[0], xs[1], ys[1]);
}

void MapView::pan(int cx, int cy)
{
	// The window moves against the finger: from 200 to 180 at sx 2 gives o = 10, and the map
	// follows the drag to the left.
	const int o = static_cast<int>(static_cast<float>(lastX - cx) / sx);
	const int v = static_cast<int>(static_cast<float>(lastY - cy) / sy);
	x0 += o;
	x1 += o;
	y0 += v;
	y1 += v;
	// The limits look one step ahead, so a fast drag stops at the edge rather than past it.
	const float inv = 1.0f / zoom;
	const int right = static_cast<int>(static_cast<float>(imageW) * inv) + static_cast<int>((sx - 1.0f) * 480.0f);
	// After a step of -10 that leaves x0 at -150, the sum is -160 and the window snaps to the
	// limit.
	if (x0 + o <= kLeftLimit)
	{
		x0 = kLeftLimit;
		x1 = w + kLeftLimit;
	}
	else if (x1 + o >= right + kRightMargin)
	{
		x0 = right - w + kRightMargin;
		x1 = right + kRightMargin;
	}
	const int bottom = static_cast<int>(static_cast<float>(imageH) * inv) + static_cast<int>((sy - 1.0f) * 320.0f);
	if (y0 + v <= kTopLimit)
	{
		y0 = kTopLimit;
		y1 = h + kTopLimit;
	}
	else if (y1 + v >= bottom + kBottomMargin)
	{
		y0 = bottom - h + kBottomMargin;
		y1 = bottom + kBottomMargin;
	}
	lastX = cx;
	lastY = cy;
}

void MapView::pinch(int g)
{
	const int a = lastDistance;
	const float old = zoom;
	const float change = kZoomStep * static_cast<float>(std::abs(g - a));
	// Fingers closing by 30 units add 0.3 to the zoom and shrink the image; spreading them
	// enlarges it, up to double size at 0.5.
	if (g < a)
		zoom = std::fmin(zoom + change, maxZoom);
	else if (g > a)
		zoom = std::fmax(zoom - change, kMinZoom);
	// Stored before the early return, so the next frame compares with this distance even when the
	// zoom is at its limit.
	lastDistance = g;
	if (zoom == old)
		return;
	const int hw = w / 2;
	const int hh = h / 2;
	const float cw = (sx - 1.0f) * 480.0f;
	const float ch = (sy - 1.0f) * 320.0f;
	const float spanX = static_cast<float>(imageW) + cw;
	const int newX = static_cast<int>(spanX * (1.0f / zoom));
	// Keeps the middle of the view on the same image point: its share of the old width is applied
	// to the new one, with half the extra screen width taken off before and added back after. At
	// sx 1, w 480, imageW 960 and x0 240, going from zoom 1 to 0.5 gives newX 1920, a centre of
	// 960 and x0 720.
	const float centreX = static_cast<float>(static_cast<int>(static_cast<float>(x0 + hw) - cw / 2.0f));
	x0 = static_cast<int>(static_cast<float>(static_cast<int>(static_cast<float>(newX) * (centreX / (spanX * (1.0f / old)))) - hw) + cw / 2.0f);
	x1 = w + x0;
	const float spanY = static_cast<float>(imageH) + ch;
	const int newY = static_cast<int>(spanY * (1.0f / zoom));
	const float centreY = static_cast<float>(static_cast<int>(static_cast<float>(y0 + hh) - ch / 2.0f));
	y0 = static_cast<int>(static_cast<float>(static_cast<int>(static_cast<float>(newY) * (centreY / (spanY * (1.0f / old)))) - hh) + ch / 2.0f);
	y1 = h + y0;
	// Shrinking the image can leave the window beyond its edges, so it is clamped again to the new
	// size.
	if (x0 < kLeftLimit + 1)
	{
		x0 = kLeftLimit;
		x1 = w + kLeftLimit;
	}
	else if (static_cast<float>(newX) + cw + kRightMargin <= static_cast<float>(x1))
	{
		x0 = static_cast<int>(static_cast<float>(newX - w) + cw + kRightMargin);
		x1 = static_cast<int>(static_cast<float>(newX) + cw + kRightMargin);
	}
	if (y0 < kTopLimit + 1)
	{
		y0 = kTopLimit;
		y1 = h + kTopLimit;
	}
	else if (static_cast<float>(newY) + ch + kBottomMargin <= static_cast<float>(y1))
	{
		y0 = static_cast<int>(static_cast<float>(newY - h) + ch + kBottomMargin);
		y1 = static_cast<int>(static_cast<float>(newY) + ch + kBottomMargin);
	}
}

void MapView::worldToImage(float x, float y, float minX, float minY, float maxX, float maxY, int& mx, int& my) const
{
	const float inv = 1.0f / zoom;
	const int wz = static_cast<int>(static_cast<float>(imageW) * inv);
	const int hz = static_cast<int>(static_cast<float>(imageH) * inv);
	const float spanX = maxX - minX;
	const float spanY = maxY - minY;
	mx = spanX != 0.0f ? static_cast<int>(static_cast<float>(wz) * ((x - minX) / spanX)) : 0;
	// World y is negated first, so minY and maxY bound the negated axis: y 100 between -200 and
	// 200 gives a quarter of the height. An empty span gives 0 instead of a division by zero.
	my = spanY != 0.0f ? static_cast<int>(static_cast<float>(hz) * ((-y - minY) / spanY)) : 0;
}

bool MapView::markerAt(int mx, int my, int& outX, int& outY) const
{
	// Points on the edges count as inside, and the outputs stay untouched when the result is
	// false.
	if (mx < x0 || mx > x1 || my < y0 || my > y1)
		return false;
	outX = mx - x0 + offset;
	outY = my - y0;
	return true;
}
