#ifndef LUMORA_GUI_CGUIWINDOW_H
#define LUMORA_GUI_CGUIWINDOW_H

#include "lumora/gui/IGUIWindow.h"

namespace lumora
{
namespace gui
{

//! The toolkit's window: the skin's window background with a title bar, the caption in the
//! window font and a close button at the top right (with hidden maximize and minimize buttons
//! beside it). A drag moves it by the pointer's steps while the pointer stays inside its parent's
//! border; it comes to the front when it or anything in it gets the focus. A tab group numbered
//! after the highest tab group. Without a skin its buttons are 15 pixels and only its children
//! are drawn.
class CGUIWindow : public IGUIWindow
{
public:
	CGUIWindow(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
			   const core::rect<std::int32_t>& rectangle);
	//! Drops the three buttons (they also leave with the children).
	~CGUIWindow() override;

	bool onEvent(const SEvent& event) override;
	void updateAbsolutePosition() override;
	void draw() override;

	IGUIButton* getCloseButton() const override { return CloseButton; }
	IGUIButton* getMinimizeButton() const override { return MinimizeButton; }
	IGUIButton* getMaximizeButton() const override { return MaximizeButton; }

	bool isDragging() const { return Dragging; }

protected:
	//! A window of another element type (the message box).
	CGUIWindow(EGUI_ELEMENT_TYPE type, IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
			   const core::rect<std::int32_t>& rectangle);

private:
	core::position2d<std::int32_t> DragStart;
	bool Dragging = false;
	IGUIButton* CloseButton = nullptr;    // counted
	IGUIButton* MinimizeButton = nullptr; // counted
	IGUIButton* MaximizeButton = nullptr; // counted
};

} // namespace gui
} // namespace lumora

#endif
