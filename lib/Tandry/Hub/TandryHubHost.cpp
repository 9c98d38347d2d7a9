#include "Hub/TandryHubHost.h"

#include "Hub/tandryViewController.h"
#include "hostcontacts/HostAddressBook.h"
#include "hostcontacts/HostAddressBookFile.h"
#include "hostloop/HostMainLoop.h"

namespace
{
// The hub's screen is the phone's portrait screen.
constexpr double kScreenWidth = 320.0;
constexpr double kScreenHeight = 480.0;

//! text with every occurrence of from replaced by to.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
	for (std::size_t at = text.find(from); !from.empty() && at != std::string::npos; at = text.find(from, at + to.size()))
		text.replace(at, from.size(), to);
	return text;
}
} // namespace

bool TandryHubHost::install(const std::string& serviceBase, const std::string& dataFolder, bool virtualClock)
{
	if (serviceBase.empty() || installed())
		return false;
	Ticker.start(virtualClock);

	tandryViewController* hub = tandryViewController::sharedSingleton();
	const STandryHubSettings defaults;
	hub->settings.serviceBase = serviceBase;
	hub->settings.storePrefix = serviceBase + "/store/";
	// The banners' icons lie on the service too.
	hub->settings.popupMessageList = replaced(defaults.popupMessageList, defaults.serviceBase, serviceBase);

	const std::string book = (dataFolder.empty() ? std::string(".") : dataFolder) + "/" + kAddressBookFile;
	std::vector<host::SHostPerson> people;
	if (host::HostAddressBookFile::read(book, people))
		host::HostAddressBook::Get().people = people;

	RootView = std::make_shared<host::HostView>(host::SHostRect{0, 0, kScreenWidth, kScreenHeight});
	Bridge = std::make_unique<TandryHubBridge>(RootView);
	host::HostBridge::Get().InstallOnlineHub(Bridge.get());
	return true;
}

void TandryHubHost::tick(std::uint64_t nowNs)
{
	if (installed())
		Ticker.tick(nowNs);
}

void TandryHubHost::uninstall()
{
	if (!installed())
		return;
	host::HostBridge& bridge = host::HostBridge::Get();
	if (bridge.onlineHub == Bridge.get())
	{
		if (Bridge->IsOpen())
			Bridge->Close();
		bridge.InstallOnlineHub(nullptr);
	}
	host::HostMainLoop::Get().reset();
	Bridge.reset();
	RootView.reset();
}
