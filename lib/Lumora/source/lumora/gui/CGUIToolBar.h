#ifndef LUMORA_GUI_CGUITOOLBAR_H
#define LUMORA_GUI_CGUITOOLBAR_H

#include "lumora/gui/IGUIToolBar.h"

namespace lumora
{
namespace gui
{

//! The toolkit's tool bar: as wide as its parent (also after a resize), as high as the skin's
//! "MenuHeight", placed below the full-width strips at the parent's top found among its children
//! in list order. Buttons go left to right three pixels apart, each its image's size plus 8 (a
//! button without an image is empty and the next one starts at the left again). A press on the
//! bar's empty area goes no further. Without a skin it takes the starting look's height and draws
//! only its buttons.
class CGUIToolBar : public IGUIToolBar
{
public:
	//! The rectangle is replaced by the computed one.
	CGUIToolBar(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
				const core::rect<std::int32_t>& rectangle);

	bool onEvent(const SEvent& event) override;
	//! Spans the parent, then the base layout.
	void updateAbsolutePosition() override;
	void draw() override;

	IGUIButton* addButton(std::int32_t id = -1, const wchar_t* text = nullptr, const wchar_t* toolTipText = nullptr,
						  const boost::intrusive_ptr<video::ITexture>& img = nullptr,
						  const boost::intrusive_ptr<video::ITexture>& pressedImg = nullptr, bool isPushButton = false,
						  bool useAlphaChannel = false) override;

	//! Where the next button's gap begins.
	std::int32_t getButtonX() const { return ButtonX; }

private:
	std::int32_t ButtonX = 5;
};

} // namespace gui
} // namespace lumora

#endif
