#ifndef TANDRY_HUB_TANDRY_H
#define TANDRY_HUB_TANDRY_H

#include "Hub/TandryHubTexts.h"
#include "hostui/HostButton.h"
#include "hostui/HostViewController.h"

//! The stand-alone launcher of the hub: an orange screen with one button per hub language; a
//! button opens the hub in its language over the launcher, with a test device token and the save
//! file "saveFile".
class Tandry : public host::HostViewController
{
public:
	//! The device token the launcher opens the hub with.
	static constexpr const char* kTestDeviceToken = "123";

	//! Opens the hub with the index of the pressed button among the eight (0 when none matches).
	void startTANDRYViewController(host::HostButton* sender);

	//! The language buttons, held by the root view.
	host::HostButton* lang_buttons[tandry::kHubLanguageCount] = {};

protected:
	//! The 320 x 480 orange root view with the eight buttons, button i at (40 i, 30, 40, 40).
	void loadView() override;
};

#endif
