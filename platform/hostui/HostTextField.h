#ifndef PLATFORM_HOSTUI_HOSTTEXTFIELD_H
#define PLATFORM_HOSTUI_HOSTTEXTFIELD_H

#include <cstddef>
#include <string>

#include "hostui/HostTextInput.h"

namespace host
{

class HostTextField;

//! What a text field asks and tells while it is edited (the platform's text-field delegate and
//! its text-did-change notification); every call has the platform's default.
class IHostTextFieldDelegate
{
public:
	virtual ~IHostTextFieldDelegate() = default;
	virtual bool textFieldShouldBeginEditing(HostTextField* field) { return true; }
	virtual void textFieldDidBeginEditing(HostTextField* field) {}
	//! The bytes [location, location + length) are to become replacement.
	virtual bool textFieldShouldChangeCharacters(HostTextField* field, std::size_t location, std::size_t length, const std::string& replacement) { return true; }
	//! The text changed by a keystroke.
	virtual void textFieldTextDidChange(HostTextField* field) {}
	//! The Return key.
	virtual bool textFieldShouldReturn(HostTextField* field) { return true; }
	virtual void textFieldDidEndEditing(HostTextField* field) {}
};

//! A one-line text field (the phone's text field).
class HostTextField : public HostTextInput
{
public:
	explicit HostTextField(const SHostRect& frame = SHostRect()) : HostTextInput(frame) {}

	const char* kind() const override { return "TextField"; }

	//! Not held: the delegate clears itself before it goes.
	void setDelegate(IHostTextFieldDelegate* delegate) { Delegate = delegate; }
	IHostTextFieldDelegate* delegate() const { return Delegate; }

	//! The Return key while editing: asks the delegate; the field does nothing more itself.
	void pressReturn();

protected:
	bool shouldBeginEditing() override { return Delegate == nullptr || Delegate->textFieldShouldBeginEditing(this); }
	void didBeginEditing() override;
	bool shouldChangeText(std::size_t location, std::size_t length, const std::string& replacement) override;
	void didChangeText() override;
	void didEndEditing() override;

private:
	IHostTextFieldDelegate* Delegate = nullptr;
};

} // namespace host

#endif
