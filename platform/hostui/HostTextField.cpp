/*
 * Forwards the editing hooks of HostTextInput to the field's delegate; without one, changes are
 * allowed and notices are dropped.
 */
#include "hostui/HostTextField.h"

#include <memory>

namespace host
{

void HostTextField::pressReturn()
{
	if (isFirstResponder() && Delegate != nullptr)
	{
		// The delegate may release the field's last owner; this keeps the field alive until the
		// call returns.
		const std::shared_ptr<HostView> keep = weak_from_this().lock();
		Delegate->textFieldShouldReturn(this);
	}
}

void HostTextField::didBeginEditing()
{
	if (Delegate != nullptr)
		Delegate->textFieldDidBeginEditing(this);
}

bool HostTextField::shouldChangeText(std::size_t location, std::size_t length, const std::string& replacement)
{
	return Delegate == nullptr || Delegate->textFieldShouldChangeCharacters(this, location, length, replacement);
}

void HostTextField::didChangeText()
{
	if (Delegate != nullptr)
		Delegate->textFieldTextDidChange(this);
}

void HostTextField::didEndEditing()
{
	if (Delegate != nullptr)
		Delegate->textFieldDidEndEditing(this);
}

} // namespace host
