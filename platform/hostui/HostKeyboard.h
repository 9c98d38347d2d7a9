#ifndef PLATFORM_HOSTUI_HOSTKEYBOARD_H
#define PLATFORM_HOSTUI_HOSTKEYBOARD_H

#include <string>
#include <vector>

namespace host
{

//! The keyboard's notices (the platform's keyboard notifications).
enum E_KEYBOARD_NOTICE
{
	EKN_WILL_SHOW,
	EKN_DID_SHOW,
	EKN_WILL_HIDE,
	EKN_DID_HIDE,
	EKN_COUNT
};
//! "willShow", "didShow", "willHide", "didHide"; "?" out of range.
const char* keyboardNoticeName(int notice);

//! Kinds of keyboard a text input asks for.
enum E_KEYBOARD_TYPE
{
	EKT_DEFAULT,
	EKT_EMAIL_ADDRESS,
	EKT_NUMBER_PAD,
	EKT_COUNT
};
//! "default", "email", "number"; "?" out of range.
const char* keyboardTypeName(int type);

//! A text input that can hold the keyboard.
class IHostKeyboardHolder
{
public:
	virtual ~IHostKeyboardHolder() = default;
	//! Another input took the keyboard: this one's editing ends.
	virtual void keyboardTakenAway() = 0;
};

//! Receives the keyboard's notices on the main loop.
class IHostKeyboardObserver
{
public:
	virtual ~IHostKeyboardObserver() = default;
	virtual void keyboardNotice(E_KEYBOARD_NOTICE notice) = 0;
};

//! The one on-screen keyboard: which input holds it, and the notices posted on the main loop when
//! an input takes it while none had it (will-show, did-show) or gives it up with no other taking
//! it (will-hide, did-hide). Passing it from one input to another posts nothing. Main thread.
class HostKeyboard
{
public:
	static HostKeyboard& Get();

	//! holder takes the keyboard; the one that had it is told first.
	void take(IHostKeyboardHolder* holder);
	//! holder gives the keyboard up; nothing when it does not hold it.
	void give(IHostKeyboardHolder* holder);
	IHostKeyboardHolder* holder() const { return Holder; }
	bool isShown() const { return Holder != nullptr; }

	//! Observers are not held; one removed before a posted notice runs does not get it.
	void addObserver(IHostKeyboardObserver* observer);
	void removeObserver(IHostKeyboardObserver* observer);

	//! The notices delivered so far, by name, oldest first.
	const std::vector<std::string>& delivered() const { return Delivered; }

	//! No holder, no observers, nothing delivered (between tests).
	void reset();

private:
	HostKeyboard() = default;
	void post(E_KEYBOARD_NOTICE notice);
	void deliver(E_KEYBOARD_NOTICE notice, unsigned generation);

	IHostKeyboardHolder* Holder = nullptr;
	std::vector<IHostKeyboardObserver*> Observers;
	std::vector<std::string> Delivered;
	unsigned Generation = 0;   // bumped by reset, so notices posted before it are dropped
};

} // namespace host

#endif
