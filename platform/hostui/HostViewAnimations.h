#ifndef PLATFORM_HOSTUI_HOSTVIEWANIMATIONS_H
#define PLATFORM_HOSTUI_HOSTVIEWANIMATIONS_H

namespace host
{

//! The switch of the platform's view animations (on at start). The headless tree animates
//! nothing; screens switch it around the keyboard and tests read it.
class HostViewAnimations
{
public:
	static void setEnabled(bool enabled);
	static bool enabled();
	//! How often the switch was set, either way.
	static int changes();
	//! On again, no changes counted (between tests).
	static void reset();
};

} // namespace host

#endif
