// The promotion controller's files, update and network checks.
#include "Promotion/zebohtmlViewController.h"

#include "Promotion/PromotionFetch.h"
#include "Promotion/PromotionFiles.h"
#include "Promotion/PromotionTexts.h"
#include "TandryManager/client/KYDebugOut.h"
#include "bridge/HostBridge.h"
#include "hostdevice/HostDevice.h"
#include "hosthttp/HostUrl.h"
#include "hostloop/HostMainLoop.h"

namespace zpr = tandry::promotion;

namespace
{
//! The reachability query is switched off in this build, and stays so.
constexpr bool skipReachabilityTest = true;

// A paid game counts as downloaded when all of these have arrived; see downloadGamePaid.
const char* const kPaidGameFiles[] = {"gamedescription.txt", "icon.jpg", "scr0.jpg", "scr1.jpg", "scr2.jpg", "splash.jpg"};

bool promotionEndsWith(const std::string& text, const char* tail)
{
	const std::size_t length = std::char_traits<char>::length(tail);
	return text.size() >= length && text.compare(text.size() - length, length, tail) == 0;
}

// Gives an empty string when the query fails. The zeroed buffer keeps the text terminated when the
// answer is shorter than the buffer.
std::string promotionDeviceModel()
{
	char model[256] = {};
	std::size_t size = sizeof(model);
	return host::HostDevice::sysctlByName("hw.machine", model, &size) == 0 ? std::string(model) : std::string();
}
} // namespace

// Collects the values that go into addresses and pages, then reads what earlier runs left on disk.
// It depends on _gamelanguage being set, and it must run before startCopyThread, whose thread
// reads homePath and b_running_first_time.
void zebohtmlViewController::getDefaultDocumentsPath()
{
	defaultDocumentsPath = homePath + "/Documents/html/";
	values.productCode = Settings.productCode;
	values.language = promotionLanguageCode(_gamelanguage);
	values.country = host::HostDevice::currentLocaleCountry();
	values.deviceModel = promotionDeviceModel();
	values.systemVersion = host::HostDevice::systemVersion();
	values.udid = host::HostDevice::uniqueIdentifier();

	std::string list;
	// The list is kept per language, and its mere existence decides whether this is a first run.
	// Choosing a language without a list therefore copies the bundle's files again, while an
	// unreadable list still counts as an earlier run.
	const std::string listPath = defaultDocumentsPath + "downloaded_" + values.language + ".txt";
	if (zpr::fileExists(listPath))
	{
		if (!zpr::readWholeFile(listPath, list, zpr::kMaxAnswerBytes) || !zpr::isUtf8(list))
		{
			KY_DEBUG_OUT("[promotion] the downloaded list is unreadable; it starts again empty\n");
			list.clear();
		}
		b_running_first_time = false;
	}
	else
		b_running_first_time = true;
	{
		// The update thread replaces this list at the end of its downloads, so it is touched under
		// Lock.
		std::lock_guard<std::mutex> hold(Lock);
		DownloadedGameList = list;
	}
	std::string version;
	// A stored version takes precedence over the bundle's. The update address contains the
	// version, so it is built here only when one was read; otherwise makeHTMLFromBoundle supplies
	// both.
	if (zpr::fileExists(defaultDocumentsPath + "version.txt") &&
		zpr::readWholeFile(defaultDocumentsPath + "version.txt", version, zpr::kVersionLineChars) && zpr::isUtf8(version))
	{
		versionHTML = version;
		values.htmlVersion = version;
		b_dversion_must_be_read_from_bundle = false;
		getUpdateLinkAddress();
	}
	else
		b_dversion_must_be_read_from_bundle = true;
}

// The callers in this file ignore the result. A folder that could not be made shows up later, when
// writing a file into it fails.
bool zebohtmlViewController::makeDir(const std::string& parent, const std::string& name)
{
	const bool made = zpr::makeDir(parent + "/" + name);
	if (made)
		KY_DEBUG_OUT("[promotion] Directory %s created successfully!\n", name.c_str());
	else
		KY_DEBUG_OUT("[promotion] Error creating directory %s.\n", name.c_str());
	return made;
}

void zebohtmlViewController::startCopyThread()
{
	// Assigning to a std::thread that is still joinable ends the program, so an earlier copy is
	// waited for first.
	if (CopyThread.joinable())
		CopyThread.join();
	// Cleared before the thread starts. Cleared afterwards, it could wipe out the mark of a quick
	// copy, and verifySaveDone would wait forever.
	b_thread_done = false;
	CopyThread = std::thread([this] { saveAllResToDocumentsFolder(); });
}

// Runs on CopyThread. On a later run there is nothing to copy and it goes straight to setting
// b_thread_done.
void zebohtmlViewController::saveAllResToDocumentsFolder()
{
	if (b_running_first_time && !homePath.empty())
	{
		const std::string documents = homePath + "/Documents";
		zpr::makeDir(documents);
		// Parents stand before their children, so each folder's parent has been tried before it.
		for (const char* folder : {"tmp", "html", "html/core", "html/core/RES", "html/core/RES/FREE"})
			makeDir(documents, folder);
		zpr::copyPageFiles(bundlePath + "/html/core", documents + "/html/core");
	}
	// Set last, since verifySaveDone takes it as leave to start the page, which writes to and
	// reads from these folders.
	b_thread_done = true;
}

std::string zebohtmlViewController::bundleResponsePath() const
{
	return bundlePath + "/response_" + promotionLanguageCode(_gamelanguage) + ".txt";
}

// Writes the cut pieces of a text to the page files named in the list. A page that fails makes the
// result false, but the remaining pages are still written.
bool zebohtmlViewController::writePages(const std::string& text, const std::vector<std::string>& pages)
{
	const std::vector<std::string> cuts = zpr::cutPages(text);
	bool ok = true;
	// The first and last cuts belong to no page. With four cuts, cuts[1] goes to pages[0] and
	// cuts[2] to pages[1], while cuts[0] and cuts[3] are left out. Writing k + 1 < size rather
	// than k < size - 1 also keeps an empty vector from wrapping around.
	for (std::size_t k = 1; k + 1 < cuts.size(); ++k)
	{
		if (k - 1 >= pages.size() || pages[k - 1].empty())
			continue;
		if (!zpr::writeFileAtomic(defaultDocumentsPath + "core/" + pages[k - 1], cuts[k]))
		{
			KY_DEBUG_OUT("[promotion] page %s could not be written\n", pages[k - 1].c_str());
			ok = false;
		}
	}
	return ok;
}

// Builds the first pages from the bundle's response file. An unreadable file is treated as empty
// text, so the version and page steps below still run.
void zebohtmlViewController::makeHTMLFromBoundle(const std::string& path)
{
	std::string response;
	if (!zpr::readWholeFile(path, response, zpr::kMaxAnswerBytes) || !zpr::isUtf8(response))
	{
		KY_DEBUG_OUT("[promotion] the bundle's response file is missing or not UTF-8 text\n");
		response.clear();
	}
	if (b_dversion_must_be_read_from_bundle)
	{
		std::string version;
		// A version found in the bundle is stored on disk. The fallback "0" stays in memory, so
		// version.txt is not created from a guess and the next start looks in the bundle again.
		if (zpr::readBundleVersion(response, version))
		{
			versionHTML = version;
			zpr::writeFileAtomic(defaultDocumentsPath + "version.txt", version);
		}
		else
			versionHTML = "0";
		values.htmlVersion = versionHTML;
		getUpdateLinkAddress();
	}
	zpr::SPromotionLists lists;
	zpr::readGameLists(response, true, lists);
	writePages(zpr::substituteBundlePage(response, bundlePath + "/html", values), lists.pages);
}

// Must be called after versionHTML changes, because the address is a stored string and does not
// follow it.
void zebohtmlViewController::getUpdateLinkAddress()
{
	values.htmlVersion = versionHTML;
	updateLinkAddress = zpr::updateUrl(Settings.serviceHost, values);
}

// Returns false without waiting when an update is already running, either this controller's own or
// one counted in the process state shared by all controllers.
bool zebohtmlViewController::startUpdateThread()
{
	SZeboProcessState& process = zeboProcessState();
	if (UpdateRunning.load() || process.updatesRunning.load() > 0)
		return false;
	// A finished thread stays joinable until joined. UpdateRunning is already false here, so the
	// old thread has at most its last steps left.
	if (UpdateThread.joinable())
		UpdateThread.join();
	// Both marks are raised before the thread exists, so a second call cannot slip in between. The
	// thread lowers them itself; its reference to process stays valid because that state is a
	// static.
	UpdateRunning = true;
	++process.updatesRunning;
	UpdateThread = std::thread([this, &process] {
		startUpdateHTML();
		UpdateRunning = false;
		--process.updatesRunning;
	});
	return true;
}

void zebohtmlViewController::startUpdateHTML()
{
	if (!b_zebo_is_active.load())
		return;
	parseResponse(bundleResponsePath());
}

// Stops a timer of the main loop, so the update thread reaches this through onMain instead of
// calling it directly.
void zebohtmlViewController::stopPageTest()
{
	host::stopTimer(bad_network_timer);
	b_malformed_network_test_was_started = false;
}

// Runs on the update thread. It posts the game lists, then fetches new design files, games and
// pages, and finally swaps the design in while an overlay covers the page. Failures along the way
// do not stop it; they clear complete, which holds back version.txt so that the next update tries
// again.
void zebohtmlViewController::parseResponse(const std::string& path)
{
	if (b_dont_parse.load())
		return;
	std::string bundle;
	if (!zpr::readWholeFile(path, bundle, zpr::kMaxAnswerBytes) || !zpr::isUtf8(bundle))
		bundle.clear();
	zpr::SPromotionLists bundleLists;
	zpr::readGameLists(bundle, true, bundleLists);
	// Both lists are escaped so that a separator inside them cannot be taken for the start of
	// another field.
	const std::string body = "bundle=" + host::HostUrl::escapeQueryValue(zpr::bundleList(bundleLists.paid, bundleLists.free)) +
							 "&downloaded=" + host::HostUrl::escapeQueryValue(downloadedGameList());

	host::SHostHttpResponse answer;
	const bool answered = zpr::fetch(Settings, updateLinkAddress, "POST", body, zpr::kMaxAnswerBytes, answer);
	// An answer refused for its size still tells how the network is.
	const int status = answer.status;
	if (status < 200 || status > 300)
	{
		b_bad_network = true;
		KY_DEBUG_OUT("[promotion] the update request failed (status %d)\n", status);
	}
	else
	{
		b_bad_network = false;
		onMain([this] { stopPageTest(); });
	}
	const bool text = answered && zpr::isUtf8(answer.body);
	if (answered && !text)
		KY_DEBUG_OUT("[promotion] the update answer is not UTF-8 text; it is ignored\n");
	if (status >= 200 && status <= 299 && text && !answer.body.empty())
	{
		{
			std::lock_guard<std::mutex> hold(Lock);
			DownloadThreadResult = answer.body;
		}
		const std::string& response = answer.body;
		std::string version;
		std::vector<std::string> resources;
		const bool newDesign = zpr::readAnswerVersion(response, version, resources);
		// Runs parallel to resources, so the copy step further down can leave out files that did
		// not arrive.
		std::vector<bool> fetched(resources.size(), false);
		bool complete = true;
		if (newDesign)
		{
			// New design files wait in tmp. The page on screen still uses those in core, which are
			// replaced once the overlay is up.
			makeDir(homePath, "tmp");
			for (std::size_t i = 0; i < zpr::usedCount(resources); ++i)
			{
				if (resources[i].empty())
					continue;
				fetched[i] = downloadResFromURL(zpr::resourceUrl(Settings.serviceHost, resources[i]), homePath + "/tmp/" + resources[i]);
				complete = complete && fetched[i];
			}
		}

		zpr::SPromotionLists lists;
		zpr::readGameLists(response, false, lists);
		std::vector<std::string> paidDone, freeDone;
		// The active flag is tested before each game, so quitting ends the loop after the current
		// one.
		for (std::size_t i = 0; i < zpr::usedCount(lists.paid) && b_zebo_is_active.load(); ++i)
		{
			// An empty entry counts as a failure here, unlike an empty resource name above, which
			// is skipped.
			if (!lists.paid[i].empty() && downloadGamePaid(lists.paid[i]))
				paidDone.push_back(lists.paid[i]);
			else
				complete = false;
		}
		for (std::size_t i = 0; i < zpr::usedCount(lists.free) && b_zebo_is_active.load(); ++i)
		{
			if (!lists.free[i].empty() && downloadGameFree(lists.free[i]))
				freeDone.push_back(lists.free[i]);
			else
				complete = false;
		}
		// After a quit the stored list is left as it was, and the version is held back.
		if (b_zebo_is_active.load())
		{
			std::string list = downloadedGameList();
			for (std::size_t i = 0; i < paidDone.size(); ++i)
				list += (i > 0 ? "," : "") + paidDone[i];
			if (!freeDone.empty() && !list.empty())
				list += ",";
			for (std::size_t i = 0; i < freeDone.size(); ++i)
				list += (i > 0 ? "," : "") + freeDone[i];
			{
				// Lock covers just the assignment, so the main thread does not wait for the file
				// to be written.
				std::lock_guard<std::mutex> hold(Lock);
				DownloadedGameList = list;
			}
			if (!zpr::writeFileAtomic(defaultDocumentsPath + "downloaded_" + values.language + ".txt", list))
				complete = false;
		}
		else
			complete = false;

		if (!writePages(zpr::rewriteAnswerPage(response, bundlePath + "/html"), lists.pages))
			complete = false;

		if (newDesign)
		{
			// A handshake with verifyUpdateDesignEnded, which polls on the main loop. This thread
			// asks for the overlay and waits; the main loop shows it and answers; the files are
			// copied; then the main loop is asked to hide it again. The views are thus touched on
			// the main thread and the files on this one.
			setUpdateState(EUS_WAITING_OVERLAY);
			if (waitWhileUpdateState(EUS_WAITING_OVERLAY))
			{
				for (std::size_t i = 0; i < fetched.size(); ++i)
					if (fetched[i] && !zpr::copyFileAtomic(homePath + "/tmp/" + resources[i], defaultDocumentsPath + "core/" + resources[i]))
						complete = false;
				setUpdateState(EUS_FILES_COPIED);
				if (waitWhileUpdateState(EUS_FILES_COPIED) && b_update_done.load() == EUS_OVERLAY_HIDDEN)
					setUpdateState(EUS_IDLE);
			}
			else
			{
				KY_DEBUG_OUT("[promotion] the update overlay did not show; the new design waits for the next update\n");
				complete = false;
				setUpdateState(EUS_IDLE);
			}
			// The version goes last, so a version on disk always has its files.
			if (complete && zpr::writeFileAtomic(defaultDocumentsPath + "version.txt", version))
				KY_DEBUG_OUT("UPDATE --********>  new version is %s\n", version.c_str());
		}
	}
	ReleaseWhenDowmloadThreadExit();
	// Raised before b_dont_parse is cleared. In the other order, a quit between the two lines
	// would set b_dont_parse again and the next update would return at once.
	b_can_release_zebohtmlViewController = true;
	b_dont_parse = false;
}

// The code becomes a folder name and part of an address, so its form is checked before either is
// built.
bool zebohtmlViewController::downloadGamePaid(const std::string& code)
{
	if (!zpr::isGameCode(code))
		return false;
	const std::string res = defaultDocumentsPath + "core/RES";
	makeDir(res, code);
	makeDir(res + "/" + code, values.language);
	bool ok = true;
	// The download stands to the left of &&, so it runs even when ok is already false. If scr0.jpg
	// fails, scr1.jpg and the rest are still fetched, and the result is false.
	for (const char* name : kPaidGameFiles)
		ok = downloadFileWithName(code, name, res + "/" + code + "/" + values.language + "/", false) && ok;
	return ok;
}

// Free games share one folder, so the code is put in front of the file names to keep them apart.
// Both files are tried before the results are joined.
bool zebohtmlViewController::downloadGameFree(const std::string& code)
{
	if (!zpr::isGameCode(code))
		return false;
	const std::string folder = defaultDocumentsPath + "core/RES/FREE/";
	const bool text = downloadFileWithName(code, code + "_gamedescription_" + values.language + ".txt", folder, true);
	const bool icon = downloadFileWithName(code, code + "_icon.jpg", folder, true);
	return text && icon;
}

// The folder must end with a slash, because the name is appended to it as it stands.
bool zebohtmlViewController::downloadFileWithName(const std::string& code, const std::string& name, const std::string& folder, bool free)
{
	if (!zpr::isPlainFileName(name))
		return false;
	return downloadResFromURL(zpr::gameFileUrl(Settings.resourceHost, code, values.language, name, free), folder + name);
}

bool zebohtmlViewController::downloadResFromURL(const std::string& url, const std::string& path)
{
	host::SHostHttpResponse answer;
	if (!zpr::fetch(Settings, url, "GET", std::string(), zpr::kMaxResourceBytes, answer) || answer.status < 200 || answer.status > 299)
	{
		KY_DEBUG_OUT("[promotion] a file could not be downloaded (status %d)\n", answer.status);
		return false;
	}
	// The kind is judged by the end of the address, not by the content. Anything that does not end
	// in .jpg or .png is held to be text and must be UTF-8.
	const bool picture = promotionEndsWith(url, ".jpg") || promotionEndsWith(url, ".png");
	if (!picture && !zpr::isUtf8(answer.body))
	{
		KY_DEBUG_OUT("[promotion] a downloaded text is not UTF-8; it is not written\n");
		return false;
	}
	if (!zpr::writeFileAtomic(path, answer.body))
		return false;
	// A file that arrived shows that the network works, so the pending page test is called off as
	// well.
	b_bad_network = false;
	onMain([this] { stopPageTest(); });
	return true;
}

// Takes Lock itself, so the caller must not hold it. clear() alone may keep the memory, hence the
// request to shrink.
void zebohtmlViewController::ReleaseWhenDowmloadThreadExit()
{
	std::lock_guard<std::mutex> hold(Lock);
	DownloadThreadResult.clear();
	DownloadThreadResult.shrink_to_fit();
}

void zebohtmlViewController::checkNet()
{
	std::weak_ptr<bool> alive = Alive;
	check_low_network_timer = host::HostMainLoop::Get().scheduleTimer(kLowNetworkSeconds, true, [this, alive](host::HostTimer*) {
		if (alive.lock())
			setNetworkToLoConnectionStatus();
	});
	// -1 stands for "no answer yet". The check on the next line answers 0 at once, so the timer
	// later finds nothing to change and merely stops itself.
	network_status = -1;
	network_status = checkForNetworkAvailability();
}

// Turns an unanswered check into a poor connection. The timer is set to repeat, but its first call
// ends it here.
void zebohtmlViewController::setNetworkToLoConnectionStatus()
{
	if (network_status == -1)
	{
		network_status = 0;
		b_low_network_connection = true;
	}
	host::stopTimer(check_low_network_timer);
}

int zebohtmlViewController::checkForNetworkAvailability()
{
	// Without the reachability query (switched off, see skipReachabilityTest) the connection is
	// taken as poor and never asked about.
	if (skipReachabilityTest || b_low_network_connection)
	{
		b_low_network_connection = true;
		network_status = 0;
		return 0;
	}
	return 0;
}

void zebohtmlViewController::startCheckNetworkConnectionStatusThread() { network_status = checkForNetworkAvailability(); }

// Starts a race between a timer and a hidden web view. If the view finishes first,
// webViewDidFinishLoad stops the timer; if the timer runs out first, setToMalformedNetwork marks
// the network as bad.
void zebohtmlViewController::checkForBadNetwork()
{
	b_malformed_network_test_was_started = true;
	b_bad_network = false;
	std::weak_ptr<bool> alive = Alive;
	host::stopTimer(bad_network_timer);
	bad_network_timer = host::HostMainLoop::Get().scheduleTimer(kPageTestSeconds, false, [this, alive](host::HostTimer*) {
		if (alive.lock())
			setToMalformedNetwork();
	});
	if (testNetwork)
	{
		// The delegate goes first, so the abandoned view reports nothing more here. Its end of
		// load will then not be heard either, so its hold is released by hand.
		testNetwork->setDelegate(nullptr);
		testNetwork->stopLoading();
		releaseLoad(testNetwork.get());
	}
	testNetwork = std::make_shared<host::HostWebView>(host::SHostRect{0, 0, 320, 480});
	testNetwork->hidden = true;
	testNetwork->setDelegate(this);
	const std::string address = Settings.reachabilityHost + "/";
	// Returning here leaves the timer running. The network is then marked bad when it runs out,
	// unless a successful download stops it before.
	if (!zpr::isAllowedAddress(Settings, address))
	{
		KY_DEBUG_OUT("[promotion] the reachability host is not configured for https; the page test only waits\n");
		return;
	}
	host::SHostUrlRequest request;
	request.url = address;
	testNetwork->loadRequest(request);
}

void zebohtmlViewController::setToMalformedNetwork()
{
	if (!b_zebo_is_active.load())
		return;
	b_malformed_network_test_was_started = false;
	b_bad_network = true;
	if (testNetwork)
	{
		testNetwork->stopLoading();
		releaseLoad(testNetwork.get());
	}
	// The user is told only when something was being waited for: a page request or a try to open
	// the deals.
	if (!b_web_request_active.load() && !b_try_to_open_topdeals.load())
		return;
	b_try_to_open_topdeals = false;
	// Until three pages have finished loading, the failure is recorded without an alert.
	if (loading_complete.load() >= 3)
		showNetworkAlert();
}

void zebohtmlViewController::showNetworkAlert()
{
	host::HostBridge::Get().ShowAlert("", zpr::promotionText(zpr::TXT_NO_NETWORK_LIST, _gamelanguage),
		zpr::promotionText(zpr::TXT_OK_LIST, _gamelanguage));
}
