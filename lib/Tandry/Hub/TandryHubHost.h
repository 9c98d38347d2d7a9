#ifndef TANDRY_HUB_TANDRYHUBHOST_H
#define TANDRY_HUB_TANDRYHUBHOST_H

#include <cstdint>
#include <memory>
#include <string>

#include "Hub/TandryHubBridge.h"
#include "hostloop/HostLoopTicker.h"
#include "hostui/HostView.h"

//! The online hub in the game program: with a service base it lays the hub bridge over a root view
//! of the host kit, installs it into the platform bridge (the store's links under base + "/store/"),
//! fills the address book from the data folder's "online/addressbook.txt" when there is one, and
//! turns the host kit's main loop on every frame tick of the game's clock. Without a base nothing
//! is installed, so the game contacts no service. Main thread only.
class TandryHubHost
{
public:
	~TandryHubHost() { uninstall(); }

	//! Installs the hub for serviceBase (no final '/'); false, with nothing done, for an empty one.
	//! virtualClock: the main loop's clock follows the ticks' times instead of the monotonic one.
	bool install(const std::string& serviceBase, const std::string& dataFolder, bool virtualClock);
	bool installed() const { return Bridge != nullptr; }
	//! The host kit's root view the hub opens over (null when not installed).
	const std::shared_ptr<host::HostView>& rootView() const { return RootView; }

	//! One frame tick at nowNs of the game's clock: on the virtual clock the loop's time moves to it,
	//! firing the timers due on the way; else the loop runs what is posted and due. Nothing when
	//! not installed.
	void tick(std::uint64_t nowNs);

	//! Closes an open hub, drops the loop's work and takes the hub out of the platform bridge.
	void uninstall();

	//! The address book's file below the data folder.
	static constexpr const char* kAddressBookFile = "online/addressbook.txt";

private:
	std::shared_ptr<host::HostView> RootView;
	std::unique_ptr<TandryHubBridge> Bridge;
	host::HostLoopTicker Ticker;
};

#endif
