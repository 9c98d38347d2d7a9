#ifndef TANDRY_PROMOTION_ZEBOHTMLVIEWCONTROLLER_H
#define TANDRY_PROMOTION_ZEBOHTMLVIEWCONTROLLER_H

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Promotion/PromotionResponse.h"
#include "Promotion/STandryPromotionSettings.h"
#include "hostloop/HostTimer.h"
#include "hostweb/HostWebView.h"
#include "hostweb/IHostWebViewDelegate.h"

//! The promotion page's controller. This half keeps the page's files: the first copy of the
//! bundle's page files into the documents folder, the pages cut from the bundle's response file,
//! the background update from the promotion service (pages, page-design resources and the games'
//! descriptions and pictures), and the network checks (the switched-off reachability query and
//! the 13 s page test).
//!
//! Folders: "bundle" is the framework's data folder, holding "html/core/..." and
//! "response_LANG.txt"; "home" the framework's home folder, under which "Documents/html/" keeps
//! the promotion's copy and "tmp/" the resources an update fetched. Main thread, except the copy
//! and update threads it starts; both are joined by shutDown and by the destructor. The flags the
//! threads share are atomic.
class zebohtmlViewController : public host::IHostWebViewDelegate
{
public:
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

private:
	void setUpdateState(int state);
	//! Waits while the overlay state is from; false when the deadline passed or the page quit.
	bool waitWhileUpdateState(int from);
	//! Runs task on the main thread if this controller still exists then.
	void onMain(std::function<void()> task);
	//! Writes the page pieces of text to core/ under the page names; false when one failed.
	bool writePages(const std::string& text, const std::vector<std::string>& pages);
	void stopPageTest();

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

#endif
