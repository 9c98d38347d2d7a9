#ifndef LUMORA_GUI_IGUIENVIRONMENT_H
#define LUMORA_GUI_IGUIENVIRONMENT_H

#include "lumora/core/IObject.h"

namespace lumora
{
struct SEvent;
class IEventReceiver;

namespace video
{
class IVideoDriver;
}

namespace gui
{
class IGUIElement;
class IGUISkin;
class IGUISpriteBank;

//! The GUI toolkit's root: the element tree, the keyboard focus, the skin, the sprite banks, and
//! the events the device hands it. Elements, fonts and sprite banks keep a plain pointer to it.
class IGUIEnvironment : public IObject
{
public:
	//! Moves the keyboard focus; false when it did not change (already there, or vetoed).
	virtual bool setFocus(IGUIElement* element) = 0;
	//! The element with the focus, or null.
	virtual IGUIElement* getFocus() const = 0;
	//! Takes the focus from the element; false when the element kept it.
	virtual bool removeFocus(IGUIElement* element) = 0;
	virtual bool hasFocus(IGUIElement* element) const = 0;
	//! The driver everything draws with, or null.
	virtual video::IVideoDriver* getVideoDriver() const = 0;
	//! An input event from the device; true when an element consumed it.
	virtual bool postEventFromUser(const SEvent& event) = 0;
	//! The receiver the GUI forwards its own events to.
	virtual void setUserEventReceiver(IEventReceiver* receiver) = 0;
	//! The current skin, or null.
	virtual IGUISkin* getSkin() const = 0;
	//! Makes the skin current, taking a reference.
	virtual void setSkin(IGUISkin* skin) = 0;
	//! A new empty bank kept under the name (the environment holds it); null when the name is taken.
	virtual IGUISpriteBank* addEmptySpriteBank(const char* name) = 0;
};

} // namespace gui
} // namespace lumora

#endif
