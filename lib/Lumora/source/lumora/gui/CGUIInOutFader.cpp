#include "lumora/gui/CGUIInOutFader.h"

#include <algorithm>

#include "lumora/gui/IGUIEnvironment.h"
#include "lumora/io/IAttributes.h"
#include "lumora/os/Timer.h"
#include "lumora/video/C2DDriver.h"

namespace lumora
{
namespace gui
{
namespace
{
std::uint32_t channelBetween(std::uint32_t full, std::uint32_t trans, float progress)
{
	const float v = static_cast<float>(full) + (static_cast<float>(trans) - static_cast<float>(full)) * progress;
	return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f));
}
} // namespace

CGUIInOutFader::CGUIInOutFader(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
							   const core::rect<std::int32_t>& rectangle)
	: IGUIInOutFader(environment, parent, id, rectangle)
{
	setColor(video::SColor(0, 0, 0, 255));
}

void CGUIInOutFader::setColor(video::SColor color)
{
	video::SColor source = color;
	video::SColor dest = color;
	source.setAlpha(255);
	dest.setAlpha(0);
	setColor(source, dest);
}

void CGUIInOutFader::setColor(video::SColor source, video::SColor dest)
{
	FaderColor[0] = source;
	FaderColor[1] = dest;
	if (Action == FADE_IN)
	{
		FullColor = source;
		TransColor = dest;
	}
	else if (Action == FADE_OUT)
	{
		FullColor = dest;
		TransColor = source;
	}
}

void CGUIInOutFader::start(E_FADE_ACTION action, std::uint32_t time)
{
	StartTime = os::Timer::getTime();
	EndTime = StartTime + time;
	Action = action;
	setColor(FaderColor[0], FaderColor[1]);
}

void CGUIInOutFader::fadeIn(std::uint32_t time) { start(FADE_IN, time); }

void CGUIInOutFader::fadeOut(std::uint32_t time) { start(FADE_OUT, time); }

bool CGUIInOutFader::isReady() const { return EndTime < os::Timer::getTime(); }

video::SColor CGUIInOutFader::colourAt(std::uint32_t now) const
{
	float remaining = 0.0f;
	// A zero-length fade has nothing left to run (and no division by zero).
	if (!(EndTime < now) && EndTime != StartTime)
		remaining = static_cast<float>(EndTime - now) / static_cast<float>(EndTime - StartTime);
	remaining = std::clamp(remaining, 0.0f, 1.0f);
	const float progress = 1.0f - remaining;
	return video::SColor(channelBetween(FullColor.getRed(), TransColor.getRed(), progress),
						 channelBetween(FullColor.getGreen(), TransColor.getGreen(), progress),
						 channelBetween(FullColor.getBlue(), TransColor.getBlue(), progress),
						 channelBetween(FullColor.getAlpha(), TransColor.getAlpha(), progress));
}

void CGUIInOutFader::draw()
{
	if (!IsVisible || Action == FADE_NONE)
		return;
	const std::uint32_t now = os::Timer::getTime();
	if (EndTime < now && Action == FADE_IN)
	{
		Action = FADE_NONE;
		return;
	}
	video::IVideoDriver* driver = Environment != nullptr ? Environment->getVideoDriver() : nullptr;
	if (driver != nullptr)
		video::C2DDriver::draw2DRectangle(driver, colourAt(now), AbsoluteRect, &AbsoluteClippingRect);
	IGUIElement::draw();
}

void CGUIInOutFader::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	IGUIInOutFader::serializeAttributes(out, options);
	out->addColor("FullColor", FullColor);
	out->addColor("TransColor", TransColor);
}

void CGUIInOutFader::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	IGUIInOutFader::deserializeAttributes(in, options);
	FullColor = in->getColor("FullColor");
	TransColor = in->getColor("TransColor");
}

} // namespace gui
} // namespace lumora
