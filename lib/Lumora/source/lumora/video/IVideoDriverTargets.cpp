// The render-target stack, the screen orientation and the 2D clipping of IVideoDriver.
#include <algorithm>
#include <utility>

#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace video
{
namespace
{
using Rect = core::rect<int>;
using Point = core::position2d<int>;

// Device point to screen point in a window of W x H (screen orientation).
Point toScreen(E_ORIENTATION o, Point p, int w, int h)
{
	// Points are edges, not pixel indices, hence w - p.Y without a minus one: for EO_90 device y =
	// 0 lands on x = w, the right edge.
	switch (o)
	{
	case EO_90: return Point(w - p.Y, p.X);
	case EO_180: return Point(w - p.X, h - p.Y);
	case EO_270: return Point(p.Y, h - p.X);
	default: return p;
	}
}

// Exact inverse of toScreen, with w and h still given in screen orientation. For EO_90 and w =
// 480, device (10, 20) becomes screen (460, 10), and here (460, 10) goes back to (10, 480 - 460).
Point toDevice(E_ORIENTATION o, Point p, int w, int h)
{
	switch (o)
	{
	case EO_90: return Point(p.Y, w - p.X);
	case EO_180: return Point(w - p.X, h - p.Y);
	case EO_270: return Point(h - p.Y, p.X);
	default: return p;
	}
}

std::uint8_t lerpByte(std::uint32_t from, std::uint32_t to, float u)
{
	const float v = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * u;
	return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

// from + (to - from) x u per byte.
SColor lerpColor(SColor from, SColor to, float u)
{
	SColor c(0);
	c.setRed(lerpByte(from.getRed(), to.getRed(), u));
	c.setGreen(lerpByte(from.getGreen(), to.getGreen(), u));
	c.setBlue(lerpByte(from.getBlue(), to.getBlue(), u));
	c.setAlpha(lerpByte(from.getAlpha(), to.getAlpha(), u));
	return c;
}

// Moves one side of dest to the clip edge. The source side moves by the same fraction of its
// extent, and the two corner colours of the side are pulled toward those across from them
// (kept[i] is across from moved[i]).
void clipSide(std::int32_t& destSide, std::int32_t clipEdge, std::int32_t destOpposite, float& sourceSide,
			  float sourceOpposite, SColor* colors, const int (&kept)[2], const int (&moved)[2])
{
	// The divisor must not be zero; clip calls this only for a side strictly beyond the clip edge.
	// Cutting a right side from 100 to 75 against a left side of 0 gives t = 0.25, so a source
	// side of 1.0 opposite 0.0 becomes 0.75.
	const float t = static_cast<float>(destSide - clipEdge) / static_cast<float>(destSide - destOpposite);
	sourceSide += (sourceOpposite - sourceSide) * t;
	if (colors != nullptr)
	{
		const float u = 1.0f - std::clamp(t, 0.0f, 1.0f);
		for (int i = 0; i < 2; ++i)
			colors[moved[i]] = lerpColor(colors[kept[i]], colors[moved[i]], u);
	}
	destSide = clipEdge;
}
} // namespace

IRenderTarget* IVideoDriver::getCurrentRenderTarget() const
{
	return RenderTargets.empty() ? nullptr : RenderTargets.back().get();
}

IScreenRenderTarget* IVideoDriver::getScreenRenderTarget() const
{
	return RenderTargets.empty() ? nullptr : RenderTargets.front()->asScreenTarget();
}

core::dimension2d<std::int32_t> IVideoDriver::getCurrentRenderTargetSize() const
{
	const IRenderTarget* top = getCurrentRenderTarget();
	return top != nullptr ? top->getSize() : core::dimension2d<std::int32_t>(0, 0);
}

// The target is on the stack before bind() runs, so code reached from there already sees it as
// current and can recognise the push by the flag. The previous top is not unbound; a null target
// is ignored.
void IVideoDriver::pushRenderTarget(const boost::intrusive_ptr<IRenderTarget>& target)
{
	if (!target)
		return;
	InternalFlags |= EIF_IN_PUSH_RENDER_TARGET;
	RenderTargets.push_back(target);
	target->bind();
	InternalFlags &= ~EIF_IN_PUSH_RENDER_TARGET;
}

boost::intrusive_ptr<IRenderTarget> IVideoDriver::popRenderTarget()
{
	if (RenderTargets.empty())
		return nullptr;
	boost::intrusive_ptr<IRenderTarget> top = RenderTargets.back();
	// The last target is returned but neither unbound nor removed, so the result alone does not
	// tell a caller whether anything was popped.
	if (RenderTargets.size() < 2)
		return top;
	top->unbind();
	RenderTargets.pop_back();
	RenderTargets.back()->bind();
	return top;
}

core::dimension2d<int> IVideoDriver::getWindowSize() const
{
	const IScreenRenderTarget* screen = getScreenRenderTarget();
	if (screen == nullptr)
		return core::dimension2d<int>(0, 0);
	return core::dimension2d<int>(screen->Size.Width + screen->HorizontalMargin,
								  screen->Size.Height + screen->VerticalMargin);
}

// Cuts the area to the window and keeps Size + margins equal to the window, which getWindowSize
// relies on. HorizontalMargin is left and right together: x from 100 to 700 in a window 800 wide
// gives LeftMargin 100, Width 600 and HorizontalMargin 200.
void IVideoDriver::setActiveArea(IScreenRenderTarget& screen, const Rect& area, const core::dimension2d<int>& window)
{
	const int right = std::min(area.LowerRightCorner.X, window.Width);
	// std::clamp needs its upper bound no lower than 0, so a negative right edge is raised first;
	// the width then comes out as 0.
	const int left = std::clamp(area.UpperLeftCorner.X, 0, std::max(right, 0));
	const int bottom = std::min(area.LowerRightCorner.Y, window.Height);
	const int top = std::clamp(area.UpperLeftCorner.Y, 0, std::max(bottom, 0));
	screen.LeftMargin = left;
	screen.TopMargin = top;
	screen.Size.Width = std::max(right - left, 0);
	screen.Size.Height = std::max(bottom - top, 0);
	screen.HorizontalMargin = window.Width - screen.Size.Width;
	screen.VerticalMargin = window.Height - screen.Size.Height;
}

void IVideoDriver::onResize(const core::dimension2d<int>& windowSize)
{
	IScreenRenderTarget* screen = getScreenRenderTarget();
	if (screen == nullptr)
		return;
	core::dimension2d<int> window = windowSize;
	// The new size arrives in device orientation while Size and the margins are kept in screen
	// orientation, so a quarter turn swaps the sides. The test needs EO_90 and EO_270 to be odd.
	if (Orientation & 1)
		std::swap(window.Width, window.Height);

	const core::dimension2d<int> oldSize = screen->Size;
	const Rect oldViewport = screen->Viewport;
	if (screen->HorizontalMargin != 0 || screen->VerticalMargin != 0)
		setActiveArea(*screen,
					  Rect(screen->LeftMargin, screen->TopMargin, screen->LeftMargin + oldSize.Width,
						   screen->TopMargin + oldSize.Height),
					  window);
	else
		screen->Size = window;

	// Judged by the old size, saved before it was overwritten: a viewport as large as the old
	// active area follows the new one, while a smaller one is set again unchanged.
	const bool coveredWhole =
		oldViewport.getWidth() == oldSize.Width && oldViewport.getHeight() == oldSize.Height;
	if (coveredWhole)
		screen->setViewport(Rect(0, 0, screen->Size.Width, screen->Size.Height));
	else
		screen->setViewport(oldViewport);
}

// Turns the rectangle within the whole window first and subtracts the margins afterwards, because
// they are measured in screen orientation. screen2Device undoes the steps in reverse order.
void IVideoDriver::device2Screen(Rect& r) const
{
	const IScreenRenderTarget* screen = getScreenRenderTarget();
	if (screen == nullptr)
		return;
	const bool noMargins = screen->HorizontalMargin == 0 && screen->VerticalMargin == 0 &&
						   screen->LeftMargin == 0 && screen->TopMargin == 0;
	if (Orientation == EO_0 && noMargins)
		return;
	const core::dimension2d<int> window = getWindowSize();
	Point a = toScreen(Orientation, r.UpperLeftCorner, window.Width, window.Height);
	Point b = toScreen(Orientation, r.LowerRightCorner, window.Width, window.Height);
	a.X -= screen->LeftMargin;
	a.Y -= screen->TopMargin;
	b.X -= screen->LeftMargin;
	b.Y -= screen->TopMargin;
	// Turning reverses an axis, so the corners are put back in order. EO_90 in a window 480 wide
	// without margins takes (10, 20)-(110, 70) to (460, 10) and (410, 110); swapping X gives (410,
	// 10)-(460, 110).
	if (Orientation == EO_90 || Orientation == EO_180)
		std::swap(a.X, b.X);
	if (Orientation == EO_180 || Orientation == EO_270)
		std::swap(a.Y, b.Y);
	r = Rect(a, b);
}

void IVideoDriver::screen2Device(Rect& r) const
{
	const IScreenRenderTarget* screen = getScreenRenderTarget();
	if (screen == nullptr)
		return;
	const bool noMargins = screen->HorizontalMargin == 0 && screen->VerticalMargin == 0 &&
						   screen->LeftMargin == 0 && screen->TopMargin == 0;
	if (Orientation == EO_0 && noMargins)
		return;
	const core::dimension2d<int> window = getWindowSize();
	Point a(r.UpperLeftCorner.X + screen->LeftMargin, r.UpperLeftCorner.Y + screen->TopMargin);
	Point b(r.LowerRightCorner.X + screen->LeftMargin, r.LowerRightCorner.Y + screen->TopMargin);
	a = toDevice(Orientation, a, window.Width, window.Height);
	b = toDevice(Orientation, b, window.Width, window.Height);
	if (Orientation == EO_90 || Orientation == EO_180)
		std::swap(a.Y, b.Y);
	if (Orientation == EO_180 || Orientation == EO_270)
		std::swap(a.X, b.X);
	r = Rect(a, b);
}

// Keeps the active area and the viewport at the same physical place by carrying both through
// device coordinates: out under the old orientation, back under the new one. Without a screen
// target only the value is stored.
void IVideoDriver::setOrientation(E_ORIENTATION orientation)
{
	if (orientation == Orientation)
		return;
	IScreenRenderTarget* screen = getScreenRenderTarget();
	if (screen == nullptr)
	{
		Orientation = orientation;
		return;
	}
	Rect viewport = screen->Viewport;
	screen2Device(viewport);

	Rect area(screen->LeftMargin, screen->TopMargin, screen->LeftMargin + screen->Size.Width,
			  screen->TopMargin + screen->Size.Height);
	core::dimension2d<int> window = getWindowSize();
	// The area already includes the margins, so they are zeroed here; otherwise screen2Device
	// would add them a second time. The viewport had to be converted before this, while its
	// margins still stood.
	setActiveArea(*screen, Rect(0, 0, window.Width, window.Height), window);
	screen2Device(area);

	if ((orientation & 1) != (Orientation & 1))
	{
		// With the margins at zero, Size is the whole window, and device2Screen below reads it
		// through getWindowSize, so it must be swapped together with the local copy.
		std::swap(screen->Size.Width, screen->Size.Height);
		std::swap(window.Width, window.Height);
	}
	Orientation = orientation;

	device2Screen(area);
	// The new margins must be in place before the viewport is converted, since device2Screen
	// subtracts them. Going from EO_0 to EO_90, a margin of 40 at the bottom becomes a LeftMargin
	// of 40.
	setActiveArea(*screen, area, window);
	device2Screen(viewport);
	screen->setViewport(viewport);
}

void IVideoDriver::fixUpProjectionMatrixOrientation(core::CMatrix4<float>& m) const
{
	// Only drawing to the bottom target is turned; with another target pushed on top the matrix
	// stays as it is.
	if (RenderTargets.size() >= 2 || Orientation == EO_0)
		return;
	// The swap has to precede the sign changes, or a minus would end up on the other element. For
	// EO_90 each pair (x, y) becomes (-y, x), for EO_270 (y, -x).
	if (Orientation == EO_90 || Orientation == EO_270)
		for (unsigned int c = 0; c < 4; ++c)
			std::swap(m[4 * c], m[4 * c + 1]);
	if (Orientation == EO_180 || Orientation == EO_270)
		for (unsigned int c = 0; c < 4; ++c)
			m[4 * c + 1] = -m[4 * c + 1];
	if (Orientation == EO_90 || Orientation == EO_180)
		for (unsigned int c = 0; c < 4; ++c)
			m[4 * c] = -m[4 * c];
	// The elements were changed directly, so a flag left from an identity matrix would be stale;
	// the matrix comparison in parameterElementEqual, for one, trusts it without reading the
	// floats.
	m.setIdentityFlag(false);
}

bool IVideoDriver::clip(Rect& dest, core::rect<float>& source, const Rect& clipRect, SColor* colors)
{
	// The comparisons are strict, so rectangles that merely touch pass and leave a dest of zero
	// width or height with a true result. On false nothing has been modified.
	if (clipRect.LowerRightCorner.X < dest.UpperLeftCorner.X || clipRect.LowerRightCorner.Y < dest.UpperLeftCorner.Y ||
		dest.LowerRightCorner.X < clipRect.UpperLeftCorner.X || dest.LowerRightCorner.Y < clipRect.UpperLeftCorner.Y)
		return false;

	// Corners of the colour array: 0 upper left, 1 lower left, 2 lower right, 3 upper right.
	if (clipRect.LowerRightCorner.X < dest.LowerRightCorner.X)
		clipSide(dest.LowerRightCorner.X, clipRect.LowerRightCorner.X, dest.UpperLeftCorner.X, source.LowerRightCorner.X,
				 source.UpperLeftCorner.X, colors, {0, 1}, {3, 2});
	// Each later side works on the dest, source and colours already cut by the earlier ones, so
	// the fractions stay consistent when several sides are clipped.
	if (clipRect.LowerRightCorner.Y < dest.LowerRightCorner.Y)
		clipSide(dest.LowerRightCorner.Y, clipRect.LowerRightCorner.Y, dest.UpperLeftCorner.Y, source.LowerRightCorner.Y,
				 source.UpperLeftCorner.Y, colors, {0, 3}, {1, 2});
	if (dest.UpperLeftCorner.X < clipRect.UpperLeftCorner.X)
		clipSide(dest.UpperLeftCorner.X, clipRect.UpperLeftCorner.X, dest.LowerRightCorner.X, source.UpperLeftCorner.X,
				 source.LowerRightCorner.X, colors, {3, 2}, {0, 1});
	if (dest.UpperLeftCorner.Y < clipRect.UpperLeftCorner.Y)
		clipSide(dest.UpperLeftCorner.Y, clipRect.UpperLeftCorner.Y, dest.LowerRightCorner.Y, source.UpperLeftCorner.Y,
				 source.LowerRightCorner.Y, colors, {1, 2}, {0, 3});
	return true;
}

} // namespace video
} // namespace lumora
