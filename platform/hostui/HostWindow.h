#ifndef PLATFORM_HOSTUI_HOSTWINDOW_H
#define PLATFORM_HOSTUI_HOSTWINDOW_H

#include "hostui/HostView.h"

namespace host
{

//! The application's window: the root of a view tree, which becomes the key window when shown.
class HostWindow : public HostView
{
public:
	explicit HostWindow(const SHostRect& frame = SHostRect{0, 0, 320, 480}) : HostView(frame) {}

	const char* kind() const override { return "Window"; }

	void makeKeyAndVisible() { KeyAndVisible = true; }
	bool isKeyAndVisible() const { return KeyAndVisible; }

private:
	bool KeyAndVisible = false;
};

} // namespace host

#endif
