/*
 * Passes the game's platform requests to the host bridge or, for the share link, the hub and the
 * promotion page, to the GameDelegate. Until launching has stored a delegate, those three open
 * nothing. Questions about the promotion go to the delegate's real controller first and to the
 * bridge's record otherwise.
 */
#include "Core/PlatformBridge.h"

#include <cstring>
#include <string>

#include "Core/GameDelegate.h"
#include "Core/LifeCycleGlobals.h"
#include "Promotion/STandryPromotionSettings.h"
#include "Promotion/sendInfoInterface.h"
#include "Promotion/zebohtmlViewController.h"
#include "bridge/HostBridge.h"

void OpenURL(const char* utf8)
{
	if (utf8 != nullptr)
		host::HostBridge::Get().OpenURL(utf8);
}

void HideStatusBar()
{
	host::HostBridge::Get().SetStatusBarHidden(true);
}

void ShowStatusBar(bool orientation3)
{
	host::HostBridge::Get().SetStatusBarHidden(false);
	SetStatusBarOrientation(orientation3);
}

void SetStatusBarOrientation(bool orientation3)
{
	host::HostBridge::Get().SetStatusBarOrientation(orientation3 ? 3 : 4, false);
}

void RequestShareLink(int language)
{
	if (GameDelegate* delegate = GameDelegate::GetInstance())
		delegate->ButtonEventGet(language);
}

bool IsOnlineViewUp()
{
	return onlineClosedByActivation || host::HostBridge::Get().IsOnlineHubUp();
}

void NotifyTrophy(int trophy)
{
	host::HostBridge::Get().NotifyOnlineTrophy(trophy);
}

// The game calls these from the main thread; the phone's hand-over to the main thread with a wait
// is then a direct call.
void StartTandryOnMainThread(int language)
{
	// Set first because StartTandry takes no argument and reads this global; the value stays even
	// when no delegate exists.
	onlineLanguage = language;
	if (GameDelegate* delegate = GameDelegate::GetInstance())
		delegate->StartTandry();
}

namespace
{
zebohtmlViewController* promotionController()
{
	GameDelegate* delegate = GameDelegate::GetInstance();
	return delegate != nullptr ? delegate->GetPromotionController() : nullptr;
}
} // namespace

bool IsPromotionDone()
{
	if (zebohtmlViewController* promotion = promotionController())
		return promotion->zebohtmlViewControllerActivityDone();
	const host::HostBridge& bridge = host::HostBridge::Get();
	// With neither a controller nor a record of one the answer is true, so a caller waiting for
	// the promotion can go on.
	return !bridge.promotionControllerExists || bridge.promotionActivityDone;
}

bool IsPromotionViewClosed()
{
	if (zebohtmlViewController* promotion = promotionController())
		return !promotion->viewHasWindow();
	return !host::HostBridge::Get().promotionViewHasWindow;
}

void StartZeboOnMainThread(int language)
{
	promotionLanguage = language;
	if (GameDelegate* delegate = GameDelegate::GetInstance())
		delegate->StartZebo();
}

void SendGameInfo(int language, const char* version)
{
	// Recorded even when nothing is sent; a null version is stored as an empty text.
	host::HostBridge::Get().gameInfoSent.push_back({language, version != nullptr ? version : ""});
	STandryPromotionSettings settings;
	if (!GameDelegate::PromotionSettings(settings))
		return;
	// The settings go in first, since the send call carries only the language and the version.
	sendInfoInterface::setSettings(settings);
	sendInfoInterface::ZEBOSendGameInfo(language, version);
}

std::vector<char*> GetPreferredLanguages()
{
	std::vector<char*> out;
	for (const std::string& code : host::HostBridge::Get().preferredLanguages)
	{
		// The extra byte holds the final zero: "en" takes three. Being made with new[], each block
		// needs the delete[] in FreePreferredLanguages.
		char* text = new char[code.size() + 1];
		std::memcpy(text, code.c_str(), code.size() + 1);
		out.push_back(text);
	}
	return out;
}

void FreePreferredLanguages(std::vector<char*>& languages)
{
	for (char* text : languages)
		delete[] text;
	// Drops the freed pointers, so a second call finds an empty list and frees nothing twice.
	languages.clear();
}
