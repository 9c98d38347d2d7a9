#ifndef CORE_GAMEDELEGATE_H
#define CORE_GAMEDELEGATE_H

#include <memory>
#include <string>

#include <brix/AppDelegate.h>

#include "bridge/HostBridge.h"

struct STandryPromotionSettings;
class zebohtmlViewController;

namespace host
{
class HostWindow;
}

//! The game's application delegate: makes the game's Application on the first activation, with the
//! launch options it was given, closes and reopens the online view around activations, and opens
//! the online, promotion and share-link pages for the bridge. With a promotion base among the host's
//! options the promotion page is the real one, held by the delegate; without one the bridge only
//! records its opening and nothing is contacted.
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
	//! With a promotion base: a new promotion controller (the previous one goes), its view in the
	//! promotion window, started with the language. Without one the bridge records the opening.
	//! The status bar turns portrait either way.
	void CreateZebo(int language);
	//! The promotion controller the delegate holds; null before CreateZebo or without a base.
	zebohtmlViewController* GetPromotionController() const { return mPromotion.get(); }
	//! Closes and lets go of the promotion controller, joining its threads (the end of the run).
	void ReleaseZebo();
	//! Waits (in real time, at most ten seconds, then a log line) until the promotion's copy and
	//! update threads have finished or wait on the main thread. A run on the virtual clock cannot
	//! see their work: waiting before each tick makes its frames the same every time.
	void WaitForPromotionWork() const;

	//! The promotion's hosts from the host's --promotion-base; false without one.
	static bool PromotionSettings(STandryPromotionSettings& settings);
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
	std::shared_ptr<zebohtmlViewController> mPromotion;
	//! The window the promotion's view is shown in; the page is closed once its view left it.
	std::shared_ptr<host::HostWindow> mPromotionWindow;
	static GameDelegate* sInstance;
};

#endif
