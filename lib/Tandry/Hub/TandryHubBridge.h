#ifndef TANDRY_HUB_TANDRYHUBBRIDGE_H
#define TANDRY_HUB_TANDRYHUBBRIDGE_H

#include <memory>

#include "bridge/HostBridge.h"
#include "hostui/HostView.h"

//! Connects the platform bridge's online-hub calls to the hub: opening over the game's view (on
//! the main thread, waiting until it is done), the in-hub answer, trophies and closing.
class TandryHubBridge : public host::IHostOnlineHub
{
public:
	//! gameView: the view the hub is laid over.
	explicit TandryHubBridge(std::shared_ptr<host::HostView> gameView) : GameView(std::move(gameView)) {}

	void Open(int language) override;
	bool IsOpen() const override;
	void Close() override;
	void NotifyTrophy(int trophy) override;

private:
	std::shared_ptr<host::HostView> GameView;
};

#endif
