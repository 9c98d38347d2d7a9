#ifndef LUMORA_GUI_GUIARITHMETIC_H
#define LUMORA_GUI_GUIARITHMETIC_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "lumora/core/lumoraMath.h"
#include "lumora/core/position2d.h"
#include "lumora/core/rect.h"

namespace lumora
{
namespace gui
{
namespace detail
{

// Rectangles come from files and callers unchecked: sums near the 32-bit limits saturate instead
// of overflowing, so a wild rectangle lays out and draws as a clamped one.

inline std::int32_t clampToInt32(std::int64_t value)
{
	if (value > std::numeric_limits<std::int32_t>::max())
		return std::numeric_limits<std::int32_t>::max();
	if (value < std::numeric_limits<std::int32_t>::min())
		return std::numeric_limits<std::int32_t>::min();
	return static_cast<std::int32_t>(value);
}

//! A container's size as an index bound: at most the largest 32-bit int.
inline std::int32_t countToInt32(std::size_t count)
{
	return static_cast<std::int32_t>(std::min<std::size_t>(count, 0x7FFFFFFF));
}

inline std::int32_t addClamped(std::int32_t a, std::int64_t b) { return clampToInt32(static_cast<std::int64_t>(a) + b); }

inline std::int64_t width64(const core::rect<std::int32_t>& r)
{
	return static_cast<std::int64_t>(r.LowerRightCorner.X) - r.UpperLeftCorner.X;
}

inline std::int64_t height64(const core::rect<std::int32_t>& r)
{
	return static_cast<std::int64_t>(r.LowerRightCorner.Y) - r.UpperLeftCorner.Y;
}

//! A width x height rectangle centred in area, relative to area's corner.
inline core::rect<std::int32_t> centredRect(const core::rect<std::int32_t>& area, std::int64_t width,
											 std::int64_t height)
{
	const std::int64_t left = (width64(area) - width) / 2;
	const std::int64_t top = (height64(area) - height) / 2;
	return core::rect<std::int32_t>(clampToInt32(left), clampToInt32(top), clampToInt32(left + width),
									clampToInt32(top + height));
}

using core::truncateToInt32;

//! The rectangle moved by offset.
inline core::rect<std::int32_t> movedRect(const core::rect<std::int32_t>& r, const core::position2d<std::int32_t>& offset)
{
	return core::rect<std::int32_t>(addClamped(r.UpperLeftCorner.X, offset.X), addClamped(r.UpperLeftCorner.Y, offset.Y),
									addClamped(r.LowerRightCorner.X, offset.X),
									addClamped(r.LowerRightCorner.Y, offset.Y));
}

//! The rectangle with each side moved by its own amount (positive moves right or down).
inline core::rect<std::int32_t> shiftedRect(const core::rect<std::int32_t>& r, std::int32_t left, std::int32_t top,
											std::int32_t right, std::int32_t bottom)
{
	return core::rect<std::int32_t>(addClamped(r.UpperLeftCorner.X, left), addClamped(r.UpperLeftCorner.Y, top),
									addClamped(r.LowerRightCorner.X, right), addClamped(r.LowerRightCorner.Y, bottom));
}

//! Whether the point is on or inside the rectangle, all four edges included.
inline bool containsInclusive(const core::rect<std::int32_t>& r, const core::position2d<std::int32_t>& point)
{
	return r.UpperLeftCorner.X <= point.X && point.X <= r.LowerRightCorner.X && r.UpperLeftCorner.Y <= point.Y &&
		   point.Y <= r.LowerRightCorner.Y;
}

} // namespace detail
} // namespace gui
} // namespace lumora

#endif
