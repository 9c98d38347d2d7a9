#ifndef LUMORA_GUI_IGUISKIN_H
#define LUMORA_GUI_IGUISKIN_H

#include <cstdint>

#include "lumora/core/SColor.h"
#include "lumora/core/position2d.h"
#include "lumora/core/rect.h"
#include "lumora/gui/EGUIAlignment.h"
#include "lumora/gui/EGUISkinTypes.h"
#include "lumora/io/IAttributeExchangingObject.h"

namespace lumora
{
namespace gui
{
class IGUIElement;
class IGUIFont;
class IGUISpriteBank;

//! The look of the toolkit: colours, sizes, texts, icon sprites and fonts that widgets ask for by
//! enumeration, and the routines that draw the 3D panes of buttons, sunken fields, windows, menus,
//! tool bars and tabs, icons and plain rectangles. The element argument of the draw routines names
//! the widget being drawn; clip may be null (no clipping).
class IGUISkin : public virtual io::IAttributeExchangingObject
{
public:
	virtual video::SColor getColor(EGUI_DEFAULT_COLOR color) const = 0;
	virtual void setColor(EGUI_DEFAULT_COLOR which, video::SColor newColor) = 0;
	virtual std::int32_t getSize(EGUI_DEFAULT_SIZE size) const = 0;
	virtual const wchar_t* getDefaultText(EGUI_DEFAULT_TEXT text) const = 0;
	virtual void setDefaultText(EGUI_DEFAULT_TEXT which, const wchar_t* newText) = 0;
	virtual void setSize(EGUI_DEFAULT_SIZE which, std::int32_t size) = 0;
	//! The font of the slot, or the default font when the slot is empty.
	virtual IGUIFont* getFont(EGUI_DEFAULT_FONT which = DefaultFont) const = 0;
	virtual void setFont(IGUIFont* font, EGUI_DEFAULT_FONT which = DefaultFont) = 0;
	virtual IGUISpriteBank* getSpriteBank() const = 0;
	virtual void setSpriteBank(IGUISpriteBank* bank) = 0;
	//! The icon's sprite number in the sprite bank.
	virtual std::uint32_t getIcon(EGUI_DEFAULT_ICON icon) const = 0;
	virtual void setIcon(EGUI_DEFAULT_ICON icon, std::uint32_t index) = 0;

	virtual void draw3DButtonPaneStandard(IGUIElement* element, const core::rect<std::int32_t>& r,
										  const core::rect<std::int32_t>* clip = nullptr) = 0;
	virtual void draw3DButtonPanePressed(IGUIElement* element, const core::rect<std::int32_t>& r,
										 const core::rect<std::int32_t>* clip = nullptr) = 0;
	//! A field sunk into its surroundings, filled with the background colour.
	virtual void draw3DSunkenPane(IGUIElement* element, video::SColor background, bool flat, bool fillBackground,
								  const core::rect<std::int32_t>& r, const core::rect<std::int32_t>* clip = nullptr) = 0;
	//! A window's frame and background; answers the title bar's rectangle, drawn or not.
	virtual core::rect<std::int32_t> draw3DWindowBackground(IGUIElement* element, bool drawTitleBar,
															video::SColor titleBarColor, const core::rect<std::int32_t>& r,
															const core::rect<std::int32_t>* clip = nullptr) = 0;
	virtual void draw3DMenuPane(IGUIElement* element, const core::rect<std::int32_t>& r,
								const core::rect<std::int32_t>* clip = nullptr) = 0;
	virtual void draw3DToolBar(IGUIElement* element, const core::rect<std::int32_t>& r,
							   const core::rect<std::int32_t>* clip = nullptr) = 0;
	//! A tab's button; EGUIA_UPPERLEFT for tabs on top, anything else for tabs at the bottom.
	virtual void draw3DTabButton(IGUIElement* element, bool active, const core::rect<std::int32_t>& r,
								 const core::rect<std::int32_t>* clip = nullptr,
								 EGUI_ALIGNMENT alignment = EGUIA_UPPERLEFT) = 0;
	//! The body under (or above) the tabs; a tab height of -1 means the size "ButtonHeight".
	virtual void draw3DTabBody(IGUIElement* element, bool border, bool background, const core::rect<std::int32_t>& r,
							   const core::rect<std::int32_t>* clip = nullptr, std::int32_t tabHeight = -1,
							   EGUI_ALIGNMENT alignment = EGUIA_UPPERLEFT) = 0;
	//! The icon's sprite centred on the position, animated by the two times.
	virtual void drawIcon(IGUIElement* element, EGUI_DEFAULT_ICON icon, const core::position2d<std::int32_t> position,
						  std::uint32_t startTime = 0, std::uint32_t currentTime = 0, bool loop = false,
						  const core::rect<std::int32_t>* clip = nullptr) = 0;
	//! One filled rectangle.
	virtual void draw2DRectangle(IGUIElement* element, const video::SColor& color, const core::rect<std::int32_t>& r,
								 const core::rect<std::int32_t>* clip = nullptr) = 0;
	virtual EGUI_SKIN_TYPE getType() const { return EGST_UNKNOWN; }
};

} // namespace gui
} // namespace lumora

#endif
