#ifndef LUMORA_GUI_IGUIENVIRONMENT_H
#define LUMORA_GUI_IGUIENVIRONMENT_H

#include "lumora/core/IObject.h"

namespace lumora
{
struct SEvent;
class IEventReceiver;

namespace gui
{

//! The GUI toolkit's root: elements, focus and the events the device hands it.
class IGUIEnvironment : public IObject
{
public:
	//! An input event from the device; true when an element consumed it.
	virtual bool postEventFromUser(const SEvent& event) = 0;
	//! The receiver the GUI forwards its own events to.
	virtual void setUserEventReceiver(IEventReceiver* receiver) = 0;
};

} // namespace gui
} // namespace lumora

#endif
