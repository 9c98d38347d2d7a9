#ifndef CORE_GAMEDELEGATE_H
#define CORE_GAMEDELEGATE_H

#include <string>

#include <brix/AppDelegate.h>

#include "bridge/HostBridge.h"

//! The game's application delegate: makes the game's Application on the first activation, with the
//! launch options it was given, closes and reopens the online view around activations, and opens
//! the online, promotion and share-link pages for the bridge.
class GameDelegate : public brix::AppDelegate, private host::IHostConnectionObserver
{
public:
	//! The options stay owned by the caller and must outlive the delegate.
	GameDelegate(int argc, char** argv) : argc(argc), argv(argv) {}
	~GameDelegate() override;

	//! The delegate stored when launching finished; null before.
	static GameDelegate* GetInstance() { return sInstance; }

	brix::App* CreateApplication() override;
	//! The framework's part, then stores itself for the bridge.
	bool DidFinishLaunchingWithOptions() override;
	//! Closes an open online view or hub (remembering to reopen it), refreshes the promotion view, then
	//! the framework's part; the main view's frame interval becomes 2.
	void ApplicationDidBecomeActive() override;

	//! Opens the online-service hub with onlineLanguage through the bridge (the installed hub, or
	//! the bridge's record without one); the status bar turns portrait.
	void StartTandry();
	//! Opens the promotion view with promotionLanguage.
	void StartZebo();
	void CreateZebo(int language);
	//! Builds and requests the share link; a request that fails or cannot be made shows the alert.
	void ButtonEventGet(int language);

private:
	void ShowShareFailure();

	// host::IHostConnectionObserver
	void ConnectionReceivedResponse() override { receivedData.clear(); }
	void ConnectionReceivedData(const std::string& bytes) override { receivedData += bytes; }
	void ConnectionFinishedLoading() override;
	void ConnectionFailed(const std::string& description, const std::string& failingUrl) override;

	int argc;
	char** argv;
	std::string receivedData;
	static GameDelegate* sInstance;
};

#endif
