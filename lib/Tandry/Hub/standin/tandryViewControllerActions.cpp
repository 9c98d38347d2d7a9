// Stands in for the hub's actions on behalf of the pages (native screens, address-book and
// Facebook posts, the avatar chooser and the resource picture loader) until they are built: each
// logs that it was asked and shows nothing.
#include "Hub/InteractViewController.h"
#include "Hub/tandryViewController.h"
#include "TandryManager/client/KYDebugOut.h"

namespace
{
void asked(const char* action) { KY_DEBUG_OUT("[tandryViewController] %s (stand-in)\n", action); }
} // namespace

void tandryViewController::recommendGame(void* sender) { asked("recommendGame"); }

void tandryViewController::friendInteract(void* sender)
{
	asked("friendInteract");
	if (!interactViewController)
		interactViewController = std::make_shared<InteractViewController>();
	if (!webViews.empty())
		interactViewController->userNameString = webViews.back()->stringByEvaluatingJavaScriptFromString("sUserName");
}

void tandryViewController::sendNewMessage(void* sender) { asked("sendNewMessage"); }

void tandryViewController::sendMail(char unused, const std::string& gameId, const std::string& address)
{
	asked("sendMail:gameid:url:");
	browser_haveActivity = 0;
}

void tandryViewController::sendMails() { asked("sendMails"); }

void tandryViewController::getFacebookFriends()
{
	asked("getFacebookFriends");
	browser_haveActivity = 0;
}

void tandryViewController::setFaceBookStatus(const std::string& text) { asked("setFaceBookStatus"); }

void tandryViewController::facebookLogin(bool login) { asked(login ? "facebookLogin: YES" : "facebookLogin: NO"); }

void tandryViewController::viewFacebookFriends(void* sender) { asked("viewFacebookFriends"); }

void tandryViewController::openAvatarChooser(bool makePhoto)
{
	asked(makePhoto ? "avatar chooser: camera" : "avatar chooser: library");
	browser_haveActivity = 0;
}

host::HostImageRef tandryViewController::loadImageFromRes(const char* name) { return host::MakeHostImage(name != nullptr ? name : ""); }

unsigned char* tandryViewController::avatarPNG(int& length)
{
	length = 0;
	return nullptr;
}
