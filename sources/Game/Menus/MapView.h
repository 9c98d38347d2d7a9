#ifndef GAME_MENUS_MAPVIEW_H
#define GAME_MENUS_MAPVIEW_H

#include <cstdint>

//! The window of the pause menu's full-screen map: which part of the zoomed map image shows, and
//! the one-finger pan and two-finger pinch that move it. Plain arithmetic; the menu manager feeds it
//! the screen, the image size and the touches and copies the window into the map.
class MapView
{
public:
	static constexpr int kLeftLimit = -160;
	static constexpr int kTopLimit = -40;
	static constexpr int kRightMargin = 53;
	static constexpr int kBottomMargin = 40;
	static constexpr float kMinZoom = 0.5f;
	static constexpr float kZoomStep = 0.01f;

	//! Touch modes: none, one finger, two fingers; a larger count ignores the touches.
	static constexpr int kModeNone = 0;
	static constexpr int kModePan = 1;
	static constexpr int kModePinch = 2;

	//! Keeps the screen, its scale against 480 x 320 and the image size; the maximum zoom follows
	//! the image width.
	void setScreen(int width, int height, float scaleX, float scaleY, int imageWidth, int imageHeight);
	//! Zoom 1, centred on the image point (mx, my) and clamped to the edges.
	void centreOn(int mx, int my);

	//! One frame of touches already inside the view: a change of count changes the mode, the same
	//! count pans or pinches.
	void touches(const int* xs, const int* ys, int count);
	//! Whether (x, y) lies strictly inside the view area.
	bool containsScreenPoint(int x, int y) const;

	//! The image point at the current zoom of a world point.
	void worldToImage(float x, float y, float minX, float minY, float maxX, float maxY, int& mx, int& my) const;
	//! The marker's screen place of the image point (mx, my); false when it lies outside the view.
	bool markerAt(int mx, int my, int& sx, int& sy) const;

	int getLeft() const { return x0; }
	int getTop() const { return y0; }
	int getRight() const { return x1; }
	int getBottom() const { return y1; }
	int getOffset() const { return offset; }
	float getZoom() const { return zoom; }
	float getMaxZoom() const { return maxZoom; }
	int getMode() const { return mode; }

private:
	void pan(int cx, int cy);
	void pinch(int distance);
	int distance(int xa, int ya, int xb, int yb) const;

	int w = 0;
	int h = 0;
	float sx = 1.0f;
	float sy = 1.0f;
	int imageW = 0;
	int imageH = 0;
	int x0 = 0;
	int y0 = 0;
	int x1 = 0;
	int y1 = 0;
	int offset = 0;
	float zoom = 1.0f;
	float maxZoom = 1.0f;
	int lastX = 0;
	int lastY = 0;
	int lastDistance = 0;
	int mode = kModeNone;
};

#endif
