#include "Hub/TandryHubBridge.h"

#include "Hub/tandryViewController.h"
#include "hostloop/HostMainLoop.h"

void TandryHubBridge::Open(int language)
{
	host::HostMainLoop::Get().postAndWait(
		[this, language] { tandryViewController::sharedSingleton()->startTANDRY(language, GameView, &host::HostBridge::Get()); });
}

bool TandryHubBridge::IsOpen() const { return tandryViewController::sharedSingleton()->isInTandry(); }

void TandryHubBridge::Close()
{
	host::HostMainLoop::Get().postAndWait([] { tandryViewController::sharedSingleton()->quitTANDRY(nullptr); });
}

void TandryHubBridge::NotifyTrophy(int trophy)
{
	host::HostMainLoop::Get().postAndWait([trophy] { tandryViewController::sharedSingleton()->NotifyTrophy(trophy); });
}
