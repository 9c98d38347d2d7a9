#ifndef CORE_TOUCHPOINT_H
#define CORE_TOUCHPOINT_H

#include <cstdint>

//! A touch position in screen pixels.
class TouchPoint
{
public:
	TouchPoint() = default;
	TouchPoint(std::int16_t px, std::int16_t py) : x(px), y(py) {}
	virtual ~TouchPoint() = default;
	TouchPoint(const TouchPoint&) = default;
	TouchPoint& operator=(const TouchPoint&) = default;

	bool operator==(const TouchPoint& o) const { return x == o.x && y == o.y; }
	bool operator!=(const TouchPoint& o) const { return !(*this == o); }

	std::int16_t x = 0;
	std::int16_t y = 0;
};

//! A screen rectangle of 16-bit edges, as the HUD widgets answer it.
class TouchRect
{
public:
	TouchRect() = default;
	TouchRect(std::int16_t l, std::int16_t t, std::int16_t r, std::int16_t b) : left(l), top(t), right(r), bottom(b) {}
	virtual ~TouchRect() = default;
	TouchRect(const TouchRect&) = default;
	TouchRect& operator=(const TouchRect&) = default;

	bool operator==(const TouchRect& o) const
	{
		return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
	}

	std::int16_t left = 0;
	std::int16_t top = 0;
	std::int16_t right = 0;
	std::int16_t bottom = 0;
};

//! An object with a screen area given by two x and two y coordinates (a HUD widget).
class ITouchArea
{
public:
	virtual ~ITouchArea() = default;
	virtual int GetX1() const = 0;
	virtual int GetX2() const = 0;
	virtual int GetY1() const = 0;
	virtual int GetY2() const = 0;
};

#endif
