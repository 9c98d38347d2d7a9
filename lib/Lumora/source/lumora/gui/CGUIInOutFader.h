#ifndef LUMORA_GUI_CGUIINOUTFADER_H
#define LUMORA_GUI_CGUIINOUTFADER_H

#include "lumora/gui/IGUIInOutFader.h"

namespace lumora
{
namespace gui
{

//! The fader: a fade-in runs from the source colour to the destination and then stops drawing
//! (children included); a fade-out runs the other way and keeps covering after its end.
class CGUIInOutFader : public IGUIInOutFader
{
public:
	enum E_FADE_ACTION
	{
		FADE_NONE = 0,
		FADE_IN,
		FADE_OUT
	};

	//! Opaque black to transparent black.
	CGUIInOutFader(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
				   const core::rect<std::int32_t>& rectangle);

	video::SColor getColor() const override { return FaderColor[1]; }
	void setColor(video::SColor color) override;
	void setColor(video::SColor source, video::SColor dest) override;
	void fadeIn(std::uint32_t time) override;
	void fadeOut(std::uint32_t time) override;
	bool isReady() const override;

	//! Nothing without a running fade; a finished fade-in turns to none here.
	void draw() override;
	//! "FullColor" and "TransColor" after the common attributes.
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	E_FADE_ACTION getAction() const { return Action; }

private:
	void start(E_FADE_ACTION action, std::uint32_t time);
	//! The running colour at the time.
	video::SColor colourAt(std::uint32_t now) const;

	std::uint32_t StartTime = 0;
	std::uint32_t EndTime = 0;
	E_FADE_ACTION Action = FADE_NONE;
	video::SColor FaderColor[2];
	// Defined before the first fade: the source and destination of the default colours.
	video::SColor FullColor{0, 0, 0, 255};
	video::SColor TransColor{0, 0, 0, 0};
};

} // namespace gui
} // namespace lumora

#endif
