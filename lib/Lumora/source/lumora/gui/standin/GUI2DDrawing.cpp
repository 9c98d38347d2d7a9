// The toolkit's 2D calls until the 2D driver draws images and four-colour rectangles itself:
// rectangles go straight to the driver's corner-colour rectangle, images are only recorded.
#include "lumora/gui/GUI2DDrawing.h"

#include <cstdlib>

#include "lumora/gui/GUIArithmetic.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace gui
{
namespace
{
// One recorder serves the whole program, held as a bare pointer that nothing here frees. Its owner
// must call setRecorder with null before destroying it, or the next draw would call a dead object.
GUI2DDrawing::IRecorder* Recorder = nullptr;

void notify(const GUI2DDrawing::SCall& call)
{
	// The call is a local of the draw function, and its Clip and Texture are borrowed pointers, so
	// a recorder that keeps a call must copy what it needs before it returns.
	if (Recorder != nullptr)
		Recorder->onDraw(call);
}

GUI2DDrawing::SCall makeCall(GUI2DDrawing::E_FORM form, video::IVideoDriver* driver, video::ITexture* texture,
							 const core::rect<std::int32_t>& destination, const core::rect<std::int32_t>& source,
							 const core::rect<std::int32_t>* clip, bool useAlphaChannel)
{
	GUI2DDrawing::SCall call{};
	call.Form = form;
	call.Driver = driver;
	call.Texture = texture;
	call.Destination = destination;
	call.Source = source;
	call.Clip = clip;
	// Stays true for every form but the scaled image, which sets it again from its colors
	// argument.
	call.HasColors = true;
	call.UseAlphaChannel = useAlphaChannel;
	return call;
}

// Given the order in which fill hands the corners to the driver, c1 is top-left, c2 bottom-left,
// c3 top-right and c4 bottom-right.
void setColors(GUI2DDrawing::SCall& call, video::SColor c1, video::SColor c2, video::SColor c3, video::SColor c4)
{
	call.Colors[0] = c1;
	call.Colors[1] = c2;
	call.Colors[2] = c3;
	call.Colors[3] = c4;
}

// The driver takes its corners as top-left, bottom-left, bottom-right, top-right.
void fill(const GUI2DDrawing::SCall& call)
{
	// A rectangle without a driver is still recorded, because the callers run notify before fill;
	// just the drawing is left out.
	if (call.Driver == nullptr)
		return;
	// The last two colours change places here: a call stores top-right before bottom-right, while
	// the driver goes round the rectangle.
	const video::SColor corners[4] = {call.Colors[0], call.Colors[1], call.Colors[3], call.Colors[2]};
	call.Driver->draw2DRectangle(call.Destination, core::rect<std::int32_t>(0, 0, 0, 0), corners, call.Clip);
}
} // namespace

void GUI2DDrawing::setRecorder(IRecorder* recorder) { Recorder = recorder; }

void GUI2DDrawing::draw2DRectangle(video::IVideoDriver* driver, video::SColor color,
								   const core::rect<std::int32_t>& rectangle, const core::rect<std::int32_t>* clip)
{
	SCall call = makeCall(EF_RECTANGLE, driver, nullptr, rectangle, core::rect<std::int32_t>(), clip, false);
	setColors(call, color, color, color, color);
	notify(call);
	fill(call);
}

void GUI2DDrawing::draw2DRectangle(video::IVideoDriver* driver, const core::rect<std::int32_t>& rectangle,
								   video::SColor c1, video::SColor c2, video::SColor c3, video::SColor c4,
								   const core::rect<std::int32_t>* clip)
{
	SCall call = makeCall(EF_GRADIENT, driver, nullptr, rectangle, core::rect<std::int32_t>(), clip, false);
	setColors(call, c1, c2, c3, c4);
	notify(call);
	fill(call);
}

void GUI2DDrawing::draw2DImage(video::IVideoDriver* driver, const boost::intrusive_ptr<video::ITexture>& texture,
							   const core::position2d<std::int32_t>& destination, const core::rect<std::int32_t>& source,
							   const core::rect<std::int32_t>* clip, video::SColor color, bool useAlphaChannel)
{
	// The area keeps its size even when its corners are given the wrong way round.
	const std::int64_t width = std::llabs(std::int64_t(source.LowerRightCorner.X) - source.UpperLeftCorner.X);
	// Subtracting in 64 bits avoids overflow: edges at -2147483648 and 2147483647 are 4294967295
	// apart, which no 32-bit signed value holds.
	const std::int64_t height = std::llabs(std::int64_t(source.LowerRightCorner.Y) - source.UpperLeftCorner.Y);
	// A source of (10, 10)-(4, 30) drawn at (100, 50) is 6 wide and 20 high, so the target is
	// (100, 50)-(106, 70). The source itself is recorded as given, with its corners unswapped.
	const core::rect<std::int32_t> target(destination.X, destination.Y, detail::addClamped(destination.X, width),
										  detail::addClamped(destination.Y, height));
	SCall call = makeCall(EF_IMAGE, driver, texture.get(), target, source, clip, useAlphaChannel);
	setColors(call, color, color, color, color);
	notify(call);
}

void GUI2DDrawing::draw2DImage(video::IVideoDriver* driver, const boost::intrusive_ptr<video::ITexture>& texture,
							   const core::rect<std::int32_t>& destination, const core::rect<std::int32_t>& source,
							   const core::rect<std::int32_t>* clip, const video::SColor* colors, bool useAlphaChannel)
{
	SCall call = makeCall(EF_SCALED_IMAGE, driver, texture.get(), destination, source, clip, useAlphaChannel);
	const video::SColor white(0xFFFFFFFFu);
	// When not null, colors must point to at least four entries.
	if (colors != nullptr)
		setColors(call, colors[0], colors[1], colors[2], colors[3]);
	else
		setColors(call, white, white, white, white);
	// Lets the recorder tell four whites passed by the caller from the four filled in for a null
	// pointer.
	call.HasColors = colors != nullptr;
	notify(call);
}

void GUI2DDrawing::draw2DImage(video::IVideoDriver* driver, const boost::intrusive_ptr<video::ITexture>& texture,
							   const core::position2d<std::int32_t>& destination)
{
	// A null texture is not skipped: it is recorded with an area of 0 by 0 at the destination.
	const std::int64_t width = texture ? std::int64_t(texture->getWidth()) : 0;
	const std::int64_t height = texture ? std::int64_t(texture->getHeight()) : 0;
	const core::rect<std::int32_t> source(0, 0, detail::addClamped(0, width), detail::addClamped(0, height));
	const core::rect<std::int32_t> target(destination.X, destination.Y, detail::addClamped(destination.X, width),
										  detail::addClamped(destination.Y, height));
	SCall call = makeCall(EF_WHOLE_IMAGE, driver, texture.get(), target, source, nullptr, false);
	const video::SColor white(0xFFFFFFFFu);
	setColors(call, white, white, white, white);
	notify(call);
}

} // namespace gui
} // namespace lumora
