#ifndef LUMORA_GUI_CGUISCROLLBAR_H
#define LUMORA_GUI_CGUISCROLLBAR_H

#include "lumora/gui/IGUIScrollBar.h"

namespace lumora
{
namespace gui
{
class CGUIButton;

//! The toolkit's scroll bar, vertical or horizontal. The thickness is the bar's width (vertical) or
//! height (horizontal); the tray is its length less three thicknesses (two arrow buttons and the
//! slider, which is as long as the bar is thick). Arrow clicks always tell the parent, keys and
//! drags only when the position changed. A press on the tray walks the slider towards the pointer
//! one large step per 200 ms of real time, at drawing; moving onto the slider turns it into a
//! drag. A tray of zero or negative length maps every pointer to 0. Draws nothing without a skin.
class CGUIScrollBar : public IGUIScrollBar
{
public:
	//! A tab stop numbered after its tab group's last one, at position 0. The arrow buttons are made
	//! before noClip is applied, so they are clipped to the bar.
	CGUIScrollBar(bool horizontal, IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
				  const core::rect<std::int32_t>& rectangle, bool noClip = false);
	//! Drops the arrow buttons (they also leave with the children).
	~CGUIScrollBar() override;

	bool onEvent(const SEvent& event) override;
	//! The base layout, the arrow buttons, then the slider from the position (not clamped again).
	void updateAbsolutePosition() override;
	//! The tray repeat, the bar in "ScrollBar", the slider as a standard button pane, the arrows.
	void draw() override;

	std::int32_t getMax() const override { return Max; }
	void setMax(std::int32_t max) override;
	std::int32_t getSmallStep() const override { return SmallStep; }
	void setSmallStep(std::int32_t step) override;
	std::int32_t getLargeStep() const override { return LargeStep; }
	void setLargeStep(std::int32_t step) override;
	std::int32_t getPos() const override { return Pos; }
	void setPos(std::int32_t pos) override;

	//! The common attributes, then "Horizontal", "Value", "Max", "SmallStep" and "LargeStep".
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! The value is clamped to the maximum read with it; the arrows are laid out again.
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	//! Makes the arrow buttons when missing and gives both their sprites, rectangles and
	//! alignments for the current orientation and size.
	void refreshControls();

	//! The slider's offset along the tray.
	std::int32_t getSliderPos() const { return SliderPos; }
	//! The slider's absolute rectangle as last drawn (the whole bar before that).
	const core::rect<std::int32_t>& getSliderRect() const { return SliderRect; }
	CGUIButton* getUpButton() const { return UpButton; }
	CGUIButton* getDownButton() const { return DownButton; }
	bool isHorizontal() const { return Horizontal; }

private:
	//! Thickness and length from the relative rectangle.
	std::int32_t thickness() const;
	std::int32_t length() const;
	//! SliderPos from Pos.
	void updateSlider();
	//! The position the pointer stands for (not clamped).
	std::int32_t positionUnder(std::int32_t x, std::int32_t y) const;
	//! setPos, telling the parent when the position changed.
	void movePos(std::int32_t pos);
	void sendChanged();
	//! Whether a drag's press or move lands on the slider; sets SliderGrabbed and TrayPressed.
	void decideGrab(std::int32_t x, std::int32_t y);
	//! One tray step towards TargetPos when more than 200 ms of real time have passed.
	void repeatTray();

	CGUIButton* UpButton = nullptr;   // counted
	CGUIButton* DownButton = nullptr; // counted
	core::rect<std::int32_t> SliderRect;
	bool Dragging = false;
	bool Horizontal;
	bool SliderGrabbed = false;
	bool TrayPressed = false;
	std::int32_t Pos = 0;
	std::int32_t SliderPos = 0;
	std::int32_t SliderLength = 0;
	std::int32_t Max = 100;
	std::int32_t SmallStep = 10;
	std::int32_t LargeStep = 50;
	std::int32_t TargetPos = 0;
	std::uint32_t LastRepeatTime = 0;
};

} // namespace gui
} // namespace lumora

#endif
