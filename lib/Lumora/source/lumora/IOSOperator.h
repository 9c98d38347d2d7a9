#ifndef LUMORA_IOSOPERATOR_H
#define LUMORA_IOSOPERATOR_H

#include "lumora/core/IObject.h"

namespace lumora
{

//! Operating-system services for the GUI: the clipboard.
class IOSOperator : public IObject
{
public:
	//! Puts narrow text on the clipboard.
	virtual void copyToClipboard(const char* text) const = 0;
	//! The clipboard's narrow text, or null when it is empty.
	virtual const char* getTextFromClipboard() const = 0;
};

} // namespace lumora

#endif
