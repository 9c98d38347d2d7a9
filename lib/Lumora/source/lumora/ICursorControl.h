#ifndef LUMORA_ICURSORCONTROL_H
#define LUMORA_ICURSORCONTROL_H

#include "lumora/core/IObject.h"
#include "lumora/core/position2d.h"
#include "lumora/core/rect.h"

namespace lumora
{
namespace gui
{

//! The pointer as the GUI and the scene see it.
class ICursorControl : public IObject
{
public:
	virtual void setVisible(bool visible) = 0;
	virtual bool isVisible() const = 0;
	//! Position as fractions of the window (0..1).
	virtual void setPosition(const core::position2d<float>& position) = 0;
	virtual void setPosition(const core::position2d<int>& position) = 0;
	virtual void setPosition(int x, int y) = 0;
	//! Pointer position in pixels.
	virtual core::position2d<int> getPosition() = 0;
	//! Pointer position as fractions of the window.
	virtual core::position2d<float> getRelativePosition() = 0;
	//! Limits the pointer to a rectangle; null removes the limit.
	virtual void setReferenceRect(core::rect<int>* rect) = 0;
};

} // namespace gui
} // namespace lumora

#endif
