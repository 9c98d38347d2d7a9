#ifndef LUMORA_GUI_GUIWIDGETSUPPORT_H
#define LUMORA_GUI_GUIWIDGETSUPPORT_H

#include <cstdint>

#include "lumora/core/position2d.h"
#include "lumora/core/rect.h"
#include "lumora/SEvent.h"
#include "lumora/gui/EGUISkinTypes.h"
#include "lumora/gui/IGUIButton.h"
#include "lumora/gui/IGUIElement.h"
#include "lumora/gui/IGUIEnvironment.h"
#include "lumora/gui/IGUISkin.h"
#include "lumora/gui/GUIArithmetic.h"
#include "lumora/video/ITexture.h"

namespace lumora
{
namespace gui
{
namespace detail
{

//! Holds next instead of held: a reference is taken on next before the old one is given back, so
//! setting the same object again keeps it alive.
template <class T>
void replaceCounted(T*& held, T* next)
{
	if (next != nullptr)
		next->grab();
	if (held != nullptr)
		held->drop();
	held = next;
}

//! (0, 0, width, height) of the texture.
inline core::rect<std::int32_t> wholeTexture(const boost::intrusive_ptr<video::ITexture>& texture)
{
	return core::rect<std::int32_t>(0, 0, clampToInt32(texture->getWidth()), clampToInt32(texture->getHeight()));
}

//! The environment's skin, or null (also without an environment).
inline IGUISkin* skinOf(const IGUIEnvironment* environment)
{
	return environment != nullptr ? environment->getSkin() : nullptr;
}

//! The size of the skin; without a skin the size of the look the environment starts with
//! ("windowsMetallic"), so widgets keep their proportions.
std::int32_t skinSize(const IGUIEnvironment* environment, EGUI_DEFAULT_SIZE size);

//! The skin's text; without a skin the text every skin starts with.
const wchar_t* skinText(const IGUIEnvironment* environment, EGUI_DEFAULT_TEXT text);

//! The skin's font of the slot, or null without a skin.
inline IGUIFont* skinFont(const IGUIEnvironment* environment, EGUI_DEFAULT_FONT which = DefaultFont)
{
	IGUISkin* skin = skinOf(environment);
	return skin != nullptr ? skin->getFont(which) : nullptr;
}

//! Gives the button the skin's icon, in the "WindowSymbol" colour, for both its up and down states;
//! false (and the button untouched) without a skin or without the skin's sprite bank.
bool setSkinIcon(IGUIButton* button, const IGUIEnvironment* environment, EGUI_DEFAULT_ICON icon);

//! What frameDrag made of a pointer event.
enum class EFrameDrag
{
	Other,   // not a drag event: the frame handles it itself
	Pressed, // the drag started: taken, and the frame comes forward its own way
	Taken    // the drag stepped or ended
};

//! Drags a frame with the left button: a press starts, a release ends, a move while dragging steps
//! (nothing moves while the pointer is on or outside the border pixels of the element's parent;
//! otherwise the element moves by the pointer's step and dragStart becomes the pointer's position).
EFrameDrag frameDrag(IGUIElement* element, const SEvent::SMouseInput& input, bool& dragging,
					 core::position2d<std::int32_t>& dragStart);

//! A width x height rectangle centred in the parent's absolute rectangle, relative to it; at
//! (0, 0) without a parent.
inline core::rect<std::int32_t> centredInParent(const IGUIElement* parent, std::int32_t width, std::int32_t height)
{
	if (parent == nullptr)
		return core::rect<std::int32_t>(0, 0, width, height);
	return centredRect(parent->getAbsolutePosition(), width, height);
}
//! A sub-element button of a dialog with the text, kept to the dialog's right edge; the caller
//! holds the creation reference.
IGUIButton* dialogButton(IGUIEnvironment* environment, IGUIElement* dialog, const core::rect<std::int32_t>& r,
						 const wchar_t* text);
//! Tells the dialog's parent the kind (the dialog as caller), then takes the dialog out of the tree.
void closeDialog(IGUIElement* dialog, EGUI_EVENT_TYPE kind);
//! A click of a dialog's buttons: close and cancel close it as cancelled, OK (when okAllowed) as
//! accepted; true when the click closed the dialog.
bool closeOnDialogButton(IGUIElement* dialog, const IGUIElement* caller, const IGUIElement* close,
						 const IGUIElement* cancel, const IGUIElement* ok, bool okAllowed);
//! A dialog's window background with its title bar and its caption, when there is a skin.
void drawDialogFrame(IGUIElement* dialog, const core::rect<std::int32_t>& absoluteRect,
					 const core::rect<std::int32_t>& clip, const core::stringw& caption);

//! The part of r inside clip; when they do not meet, a zero-size rectangle on clip's border.
inline core::rect<std::int32_t> clippedTo(core::rect<std::int32_t> r, const core::rect<std::int32_t>& clip)
{
	r.clipAgainst(clip);
	return r;
}

} // namespace detail
} // namespace gui
} // namespace lumora

#endif
