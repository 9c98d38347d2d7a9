#ifndef TANDRY_PROMOTION_ZEBOHTMLVIEWCONTROLLER_H
#define TANDRY_PROMOTION_ZEBOHTMLVIEWCONTROLLER_H

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Promotion/PromotionResponse.h"
#include "Promotion/STandryPromotionSettings.h"
#include "hostloop/HostTimer.h"
#include "hostui/HostActivityIndicator.h"
#include "hostui/HostButton.h"
#include "hostui/HostImageView.h"
#include "hostui/HostKeyboard.h"
#include "hostui/HostLabel.h"
#include "hostui/HostTextField.h"
#include "hostui/HostViewController.h"
#include "hostweb/HostWebView.h"
#include "hostweb/IHostWebViewDelegate.h"

//! The promotion page's controller: a full-screen web view over the promotion's pages, whose link
//! filter sends store links to the system, closes the page at the maker's redirect address and
//! rate-limits video links; and the page's files: the first copy of the bundle's page files into
//! the documents folder, the pages cut from the bundle's response file, the background update from
//! the promotion service (pages, page-design resources and the games' descriptions and pictures),
//! and the network checks (the switched-off reachability query and the 13 s page test).
//!
//! The host holds the controller (it never releases itself); the page is closed once the root view
//! has no window.
//!
//! Folders: "bundle" is the framework's data folder, holding "html/core/..." and
//! "response_LANG.txt"; "home" the framework's home folder, under which "Documents/html/" keeps
//! the promotion's copy and "tmp/" the resources an update fetched. Main thread, except the copy
//! and update threads it starts; both are joined by shutDown and by the destructor. The flags the
//! threads share are atomic.
class zebohtmlViewController : public host::HostViewController,
								public host::IHostWebViewDelegate,
								public host::IHostKeyboardObserver,
								public std::enable_shared_from_this<zebohtmlViewController>
{
public:
	//! Seconds of the copy and overlay polls, the video-link block and the video button's press.
	static constexpr double kPollSeconds = 0.2;
	static constexpr double kVideoBlockSeconds = 10.0;
	static constexpr double kVideoPressSeconds = 1.5;
	//! Overlay handshake states of an update with a new page design.
	enum E_UPDATE_STATE
	{
		EUS_IDLE = 0,             // no overlay
		EUS_WAITING_OVERLAY = 1,  // the update waits for the overlay
		EUS_OVERLAY_SHOWN = 2,    // the main thread shows it
		EUS_FILES_COPIED = 3,     // the update copied the resources into core/
		EUS_OVERLAY_HIDDEN = 4    // the main thread hid it
	};
	//! Seconds the update waits for each step of the main thread's overlay.
	static constexpr double kOverlayWaitSeconds = 30.0;
	//! The page test's limit and the availability check's guard.
	static constexpr double kPageTestSeconds = 13.0;
	static constexpr double kLowNetworkSeconds = 5.0;

	explicit zebohtmlViewController(const STandryPromotionSettings& settings = STandryPromotionSettings());
	//! Stops the timers and joins the threads.
	~zebohtmlViewController() override;
	zebohtmlViewController(const zebohtmlViewController&) = delete;
	zebohtmlViewController& operator=(const zebohtmlViewController&) = delete;

	const STandryPromotionSettings& settings() const { return Settings; }

	//! The language index 0 to 5 (EN, FR, DE, IT, SP, JP); another value is logged and taken as 0.
	void setLanguage(int language);
	int language() const { return _gamelanguage; }

	// The page.
	//! Starts the promotion in the language (0 to 5): a gray root view with the copy spinner, the
	//! documents path, the copy thread and the polls of the copy and of the update overlay.
	void startZeboHtmlWithLanguage(int language);
	//! The copy poll: once the copy has finished, builds the page.
	void verifySaveDone();
	//! Builds the page view, makes the first run's pages and loads the redirect page.
	void startZeboHtml();
	//! Loads core/redir.htm with its placeholders filled (an empty page when it is missing).
	void loadRedirectPage();
	//! Reloads the redirect page and starts the page test, while the promotion is open.
	void refreshWebView();
	void touchYoutubeMoviePlayButton();
	//! The first view that is exactly a button in a depth-first walk from view; null when none.
	static std::shared_ptr<host::HostButton> findButtonInView(const std::shared_ptr<host::HostView>& view);
	void restoreWebAccessMethod();
	//! The overlay poll: shows the overlay for an update waiting on it, hides it once its files
	//! are in.
	void verifyUpdateDesignEnded();
	void keyboardWillShow() { keyboard_is_shown = true; }
	void keyboardWillHide() { keyboard_is_shown = false; }
	//! The keyboard's will-show and will-hide notices, observed from startZeboHtml on.
	void keyboardNotice(host::E_KEYBOARD_NOTICE notice) override;
	//! Closes the page (after two finished loads, with the keyboard down).
	void quitZeboHtml();
	void removeAllWidgetsFromSuperview();
	bool zebohtmlViewControllerActivityDone() const { return b_can_release_zebohtmlViewController.load(); }
	bool zeboRunning() const { return b_zebo_is_active.load(); }
	void getZeboHtmlLink();
	// The rest of the controller's interface, for hosts that give it an address bar or buttons.
	//! The page view's history, one step.
	void goBack();
	void goForward();
	//! Loads the address typed in addressBar; the address bar gives up the keyboard.
	void gotoAddress();
	void stopWebView() {}
	//! Loads zeboHtmlLink as a file address into the page view and shows it in addressBar.
	void viewDidAppear();
	//! The language chooser: six 50 x 50 buttons titled with the language codes at the top of the
	//! root view, each starting the promotion in its language.
	void createMMButtons();
	//! Takes the chooser down and starts in the pressed button's language (0 for another sender).
	void startZeboHtmlUsingMMButton(host::HostButton* sender);
	//! Asks the reachability host's home page at once (blocking); without an answer, the network
	//! alert.
	void showAlertWhenNetworkDown();
	//! Without a finished page: the network alert, the copy poll stopped, the page torn down.
	void netErrorMethod();
	//! The data callbacks of a connection the controller never starts: kept, then nothing.
	void connectionDidReceiveData(const std::string& data) { receivedData += data; }
	void connectionDidFinishLoading() {}
	//! The host's test: the root view lies in a window.
	bool viewHasWindow();
	//! Once per process: the texts and the availability check.
	void zeboHtmlInit();
	//! The process-wide state of the page back to its start (tests).
	static void resetProcessState();

	// Files and the first run.
	//! Sets the documents path, reads the downloaded list and the version, takes the device's
	//! values and builds the update address (main thread).
	void getDefaultDocumentsPath();
	//! Starts the copy thread (saveAllResToDocumentsFolder).
	void startCopyThread();
	//! First run: creates the folders and copies the bundle's page files; always sets b_thread_done.
	void saveAllResToDocumentsFolder();
	//! Creates parent + "/" + name.
	static bool makeDir(const std::string& parent, const std::string& name);
	//! First run: makes the page files (and the version) from the bundle response file at path.
	void makeHTMLFromBoundle(const std::string& path);
	void getUpdateLinkAddress();
	//! The bundle's response file of the language.
	std::string bundleResponsePath() const;

	// The update.
	//! Starts the update thread unless one is executing; false when it did not start.
	bool startUpdateThread();
	//! Update thread: parseResponse with the bundle's response file, while the promotion is active.
	void startUpdateHTML();
	void parseResponse(const std::string& path);
	//! Fetches one game's files; false when one of them failed.
	bool downloadGamePaid(const std::string& code);
	bool downloadGameFree(const std::string& code);
	bool downloadFileWithName(const std::string& code, const std::string& name, const std::string& folder, bool free);
	//! Fetches url into path through a temporary name; false (and no file) when it failed.
	bool downloadResFromURL(const std::string& url, const std::string& path);
	void ReleaseWhenDowmloadThreadExit();
	//! Main thread's side of the overlay handshake: 1 to 2 once the overlay shows, 3 to 4 once it
	//! is hidden; false when the state was another.
	bool overlayShown();
	bool overlayHidden();

	// Network checks.
	void checkNet();
	void setNetworkToLoConnectionStatus();
	int checkForNetworkAvailability();
	void startCheckNetworkConnectionStatusThread();
	//! Starts the page test: loads the reachability host's home page in a hidden web view; a page
	//! that has not loaded within kPageTestSeconds marks the network bad.
	void checkForBadNetwork();
	//! The page test's limit: while the page is open the network is bad; with a request pending the
	//! top-deals request is dropped, and after three finished loads the network alert shows.
	void setToMalformedNetwork();
	//! The network alert in the page's language (no title, one button).
	void showNetworkAlert();

	//! Joins the threads and stops the timers; the promotion is no longer active.
	void shutDown();

	// The page test's web view events.
	bool webViewShouldStartLoadWithRequest(host::HostWebView* webView, const host::SHostUrlRequest& request, int navigationType) override;
	void webViewDidStartLoad(host::HostWebView* webView) override;
	void webViewDidFinishLoad(host::HostWebView* webView) override;
	void webViewDidFailLoadWithError(host::HostWebView* webView, const std::string& error) override;

	// The page's views and state.
	std::shared_ptr<host::HostWebView> zebo_html_webView;
	std::shared_ptr<host::HostActivityIndicator> activityIndicator;
	std::shared_ptr<host::HostActivityIndicator> copyResToDocumentsFolderIndicator;
	std::shared_ptr<host::HostImageView> m_imgBlackView;
	std::shared_ptr<host::HostLabel> m_updateDesignLabel;
	std::shared_ptr<host::HostView> m_subVC;   // holds the page view, the spinner and the overlay
	std::weak_ptr<host::HostButton> yb_button;
	//! A host's address bar and back button; the controller makes neither.
	std::shared_ptr<host::HostTextField> addressBar;
	std::shared_ptr<host::HostButton> m_backButton;
	std::array<std::shared_ptr<host::HostButton>, 6> lang_buttons;
	std::string receivedData;
	bool b_is_in_mm = false;
	bool connection_was_ok = false;
	bool keyboard_is_shown = false;
	int webview_load_times = 0;
	std::shared_ptr<host::HostTimer> zebohtml_timer;
	std::shared_ptr<host::HostTimer> update_end_timer;
	std::shared_ptr<host::HostTimer> can_press_play_video_button_timer;
	std::shared_ptr<host::HostTimer> restore_web_access;

	// State, as the page side and the tests see it.
	std::string defaultDocumentsPath;   // home + "/Documents/html/"
	std::string homePath;               // the framework's home folder, without a final '/'
	std::string bundlePath;             // the framework's data folder, without a final '/'
	std::atomic<bool> b_thread_done{false};
	int _gamelanguage = 0;
	bool b_running_first_time = false;
	std::string updateLinkAddress;
	std::string versionHTML;
	bool b_dversion_must_be_read_from_bundle = false;
	int network_status = -1;
	bool b_low_network_connection = false;
	std::shared_ptr<host::HostTimer> check_low_network_timer;
	std::shared_ptr<host::HostTimer> bad_network_timer;
	std::atomic<bool> b_dont_parse{false};
	std::atomic<bool> b_zebo_is_active{false};
	std::atomic<bool> b_bad_network{false};
	std::atomic<bool> b_web_request_active{false};
	std::atomic<bool> b_try_to_open_topdeals{false};
	std::atomic<int> loading_complete{0};
	std::atomic<bool> b_can_release_zebohtmlViewController{false};
	std::atomic<bool> b_malformed_network_test_was_started{false};
	std::atomic<int> b_update_done{EUS_IDLE};
	std::shared_ptr<host::HostWebView> testNetwork;
	//! The device's values the pages and requests carry, taken on the main thread.
	tandry::promotion::SPromotionValues values;

	//! The game codes downloaded so far, comma-joined (the update thread changes it while it runs).
	std::string downloadedGameList() const;
	//! The bundle and server answer of the update being parsed.
	std::string download_thread_result() const;
	//! Every overlay state the update passed through, in order (starting with the first change).
	std::vector<int> updateStateHistory() const;
	//! True while the update thread executes.
	bool updateRunning() const { return UpdateRunning.load(); }

protected:
	//! The first root view: orange, 320 x 480.
	void loadView() override;

private:
	void setUpdateState(int state);
	//! A timer whose task runs only while this controller exists.
	std::shared_ptr<host::HostTimer> schedule(double seconds, bool repeats, void (zebohtmlViewController::*method)());
	//! Waits while the overlay state is from; false when the deadline passed or the page quit.
	bool waitWhileUpdateState(int from);
	//! Runs task on the main thread if this controller still exists then.
	void onMain(std::function<void()> task);
	//! Writes the page cuts of text to core/ under the page names; false when one failed.
	bool writePages(const std::string& text, const std::vector<std::string>& pages);
	void stopPageTest();
	//! A controller held by a shared pointer keeps itself while one of its web views loads: taken
	//! at a load's start, given back at its finish or failure and when the controller stops or
	//! drops that web view.
	void holdForLoad(host::HostWebView* webView);
	void releaseLoad(host::HostWebView* webView);
	std::set<host::HostWebView*> LoadingViews;
	std::shared_ptr<zebohtmlViewController> LoadHold;

	STandryPromotionSettings Settings;
	std::shared_ptr<bool> Alive;
	std::thread CopyThread;
	std::thread UpdateThread;
	std::atomic<bool> UpdateRunning{false};
	std::atomic<bool> Quitting{false};
	mutable std::mutex Lock;              // the strings below and the overlay state's waits
	std::condition_variable StateChanged;
	std::string DownloadedGameList;
	std::string DownloadThreadResult;
	std::vector<int> UpdateStates;
};

//! The language code of a promotion language index ("EN" for one outside 0 to 5).
const char* promotionLanguageCode(int language);

//! The promotion page's process-wide state, shared by every controller.
struct SZeboProcessState
{
	bool zeboHtmlInitDone = false;
	bool pageLoadFinished = true;      // no page load is in progress
	bool webAccessBlocked = false;     // every navigation is refused (10 s after a video link)
	std::string lastRequestedURL = "x";
	std::string zeboHtmlLink;
	bool mmButtonsCreated = false;     // the language chooser has been built
	std::atomic<int> updatesRunning{0};
};
SZeboProcessState& zeboProcessState();

#endif
