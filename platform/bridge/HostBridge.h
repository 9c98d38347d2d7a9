#ifndef PLATFORM_BRIDGE_HOSTBRIDGE_H
#define PLATFORM_BRIDGE_HOSTBRIDGE_H

#include <memory>
#include <string>
#include <vector>

namespace host
{

class HostActionSheet;
class HostAlertView;

//! Receives the answer of a URL request, on the main thread.
class IHostConnectionObserver
{
public:
	virtual ~IHostConnectionObserver() = default;
	virtual void ConnectionReceivedResponse() = 0;
	virtual void ConnectionReceivedData(const std::string& bytes) = 0;
	virtual void ConnectionFinishedLoading() = 0;
	//! description: the error's text; failingUrl: the address that failed.
	virtual void ConnectionFailed(const std::string& description, const std::string& failingUrl) = 0;
};

//! The online-service hub as the game reaches it through the bridge. The hub's library installs
//! one; without one the bridge only records what the game asked for.
class IHostOnlineHub
{
public:
	virtual ~IHostOnlineHub() = default;
	//! Opens the hub with the hub language index (0 to 7).
	virtual void Open(int language) = 0;
	virtual bool IsOpen() const = 0;
	virtual void Close() = 0;
	//! An achievement of that number was unlocked (the hub may be closed).
	virtual void NotifyTrophy(int trophy) = 0;
};

//! What the phone's platform side does for the game outside drawing: open URLs, the status bar,
//! the preferred languages and device facts, alerts and the activity indicator, URL requests, the
//! online-service and promotion views. Nothing is shown: every call is recorded and every answer
//! is a field a test (or the host's options) sets. Main thread only.
class HostBridge
{
public:
	static HostBridge& Get();

	// Opening URLs: recorded, never opened.
	void OpenURL(const std::string& url) { openedUrls.push_back(url); }
	std::vector<std::string> openedUrls;

	// Status bar (orientation 0 until set; 1 portrait, 3 landscape right, 4 landscape left).
	void SetStatusBarHidden(bool hidden) { statusBarHidden = hidden; }
	void SetStatusBarOrientation(int orientation, bool animated);
	bool statusBarHidden = true;
	int statusBarOrientation = 0;
	int statusBarOrientationChanges = 0;

	// The locale and the device.
	//! Codes of the preferred languages, in order. At start from the LANGUAGE environment variable
	//! (its ':'-separated entries, "en_GB" read as "en-GB"), else "en".
	std::vector<std::string> preferredLanguages;
	std::string localeCountry = "US";
	std::string deviceModel = "Linux host";
	std::string systemVersion = "4.2";
	std::string bundleVersion = "1.1.5";
	std::string deviceIdentifier = "0000000000000000000000000000000000000000";

	// Alerts and the activity indicator.
	struct SAlert
	{
		std::string title;
		std::string message;
		std::string button;
	};
	void ShowAlert(const std::string& title, const std::string& message, const std::string& button);
	std::vector<SAlert> alerts;
	bool activityIndicatorShown = false;

	// Action sheets and alert views with delegates: every one shown, in the order shown, held
	// until Reset. A test answers the latest one still up by a button index.
	std::vector<std::shared_ptr<HostActionSheet>> actionSheets;
	std::vector<std::shared_ptr<HostAlertView>> alertViews;
	//! The latest sheet or alert still up, or null.
	HostActionSheet* VisibleActionSheet() const;
	HostAlertView* VisibleAlertView() const;
	//! Chooses the button of the latest sheet or alert still up; false, with a log line, when none
	//! is up or the index is out of range.
	bool AnswerActionSheet(int buttonIndex);
	bool AnswerAlertView(int buttonIndex);

	// URL requests, answered at once as the script below says.
	enum E_CONNECTION_SCRIPT
	{
		ECS_CANNOT_CREATE,   // the connection object cannot be made
		ECS_FAIL,            // the request fails
		ECS_ANSWER           // the request answers connectionAnswer
	};
	//! False when the connection cannot be created; otherwise the observer gets the answer.
	bool StartRequest(const std::string& url, double timeoutSeconds, IHostConnectionObserver* observer);
	E_CONNECTION_SCRIPT connectionScript = ECS_CANNOT_CREATE;
	std::string connectionAnswer;
	std::string connectionError = "The Internet connection appears to be offline.";
	std::vector<std::string> requestedUrls;

	// The main view's touch handling (switched off while a movie with hidden controls plays).
	bool viewTouchEnabled = true;

	// Online-service view.
	bool onlineViewUp = false;                 // the view controller's "in the hub" answer
	std::vector<int> onlineOpenLanguages;      // languages the hub was opened with
	int onlineQuitCount = 0;
	std::vector<int> trophies;
	//! Sets the hub the calls below go to (null: none; the bridge keeps recording either way). The
	//! hub must outlive its installation.
	void InstallOnlineHub(IHostOnlineHub* hub) { onlineHub = hub; }
	//! Records the language, then opens the installed hub, or marks the view up without one.
	void StartOnlineHub(int language);
	//! The installed hub's answer, or onlineViewUp without one.
	bool IsOnlineHubUp() const;
	//! Counts the close, then closes the installed hub, or marks the view down without one.
	void QuitOnlineHub();
	//! Records the trophy and hands it to the installed hub.
	void NotifyOnlineTrophy(int trophy);
	IHostOnlineHub* onlineHub = nullptr;

	// Promotion view.
	bool promotionControllerExists = false;
	bool promotionActivityDone = false;
	bool promotionViewHasWindow = false;
	std::vector<int> promotionOpenLanguages;
	int promotionRefreshCount = 0;

	// Start-up report of the promotion service.
	struct SGameInfo
	{
		int language;
		std::string version;
	};
	std::vector<SGameInfo> gameInfoSent;

	//! Back to the state at start (languages from the environment again).
	void Reset();

private:
	HostBridge();
};

} // namespace host

#endif
