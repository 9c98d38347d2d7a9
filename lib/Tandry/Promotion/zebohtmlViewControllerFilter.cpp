// The promotion controller's link filter and page events.
#include "Promotion/zebohtmlViewController.h"

#include "Promotion/PromotionResponse.h"
#include "TandryManager/client/KYDebugOut.h"
#include "bridge/HostBridge.h"

namespace
{
// An empty prefix matches nothing. Without that test compare would match at length zero, and a
// redirect or store prefix left empty in Settings would turn every address into a redirect or
// store link.
bool filterStartsWith(const std::string& text, const std::string& prefix)
{
	return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

// The size test comes first because text.size() - length is unsigned and would wrap for a text
// shorter than the tail.
bool filterEndsWith(const std::string& text, const char* tail)
{
	const std::size_t length = std::char_traits<char>::length(tail);
	return text.size() >= length && text.compare(text.size() - length, length, tail) == 0;
}

//! A page of the web rather than of the promotion's own files.
bool isWebAddress(const std::string& url) { return filterStartsWith(url, "http://") || filterStartsWith(url, "https://"); }
} // namespace

// Returns true to let the web view load the request and false to stop it. The order of the tests
// matters: the network alert comes before the video block, and a redirect is handled before clicks
// and store links.
bool zebohtmlViewController::webViewShouldStartLoadWithRequest(host::HostWebView* webView, const host::SHostUrlRequest& request,
	int navigationType)
{
	SZeboProcessState& process = zeboProcessState();
	std::string url = request.url;
	tandry::promotion::replaceAll(url, "&udid=TEST&f=&", "&");
	const bool deals = isWebAddress(url) || filterEndsWith(url, "topdeals_EN.htm");
	if (deals)
		b_try_to_open_topdeals = true;
	const bool redirect = filterStartsWith(url, Settings.redirectPrefix);
	// A redirect is exempt, so the promotion can still be left on a bad network. The topdeals flag
	// is cleared because the user has now been told; left set, it would let setToMalformedNetwork
	// alert again.
	if (b_bad_network.load() && !redirect && deals)
	{
		showNetworkAlert();
		b_try_to_open_topdeals = false;
		return false;
	}
	if (process.webAccessBlocked)
		return false;
	b_web_request_active = true;
	// A new video address shuts out further requests until the timer calls restoreWebAccessMethod.
	// This first request itself goes on through the tests below.
	if (url.find("youtube=1") != std::string::npos && url != process.lastRequestedURL)
	{
		process.webAccessBlocked = true;
		host::stopTimer(restore_web_access);
		restore_web_access = schedule(kVideoBlockSeconds, false, &zebohtmlViewController::restoreWebAccessMethod);
	}
	process.lastRequestedURL = url;
	const bool store = filterStartsWith(url, Settings.storePrefix1) || filterStartsWith(url, Settings.storePrefix2);
	// While a page is still loading, its ordinary requests pass straight through; redirects and
	// store links are handled even then.
	if (!process.pageLoadFinished && !redirect && !store)
		return true;
	process.pageLoadFinished = true;
	checkForNetworkAvailability();
	if (redirect)
	{
		quitZeboHtml();
		return false;
	}
	// The click is refused and the shortened address loaded in its place. A clicked store link
	// leaves here too, before OpenURL.
	if (navigationType == host::EHNT_LINK_CLICKED && webView != nullptr)
	{
		host::SHostUrlRequest again;
		again.url = url;
		webView->loadRequest(again);
		return false;
	}
	if (store)
		host::HostBridge::Get().OpenURL(url);
	return true;
}

void zebohtmlViewController::restoreWebAccessMethod()
{
	SZeboProcessState& process = zeboProcessState();
	process.webAccessBlocked = false;
	// No requested video address equals a single space, so asking for the same video again starts
	// a new block.
	process.lastRequestedURL = " ";
}

void zebohtmlViewController::webViewDidStartLoad(host::HostWebView* webView)
{
	holdForLoad(webView);
	if (activityIndicator)
		activityIndicator->startAnimating();
	zeboProcessState().pageLoadFinished = false;
}

void zebohtmlViewController::webViewDidFinishLoad(host::HostWebView* webView)
{
	b_web_request_active = false;
	if (b_zebo_is_active.load() && activityIndicator)
		activityIndicator->stopAnimating();
	// The hidden test view shares this delegate. Its page arriving proves the network, so the
	// timer that would call setToMalformedNetwork is stopped.
	if (webView != nullptr && webView == testNetwork.get())
	{
		b_bad_network = false;
		if (b_malformed_network_test_was_started.load())
			stopPageTest();
	}
	zeboProcessState().pageLoadFinished = true;
	connection_was_ok = true;
	// Equality, not "at least", keeps later pages from asking for another update.
	if (++webview_load_times == 2)
		startUpdateThread();
	if (webView != nullptr && webView->stringByEvaluatingJavaScriptFromString("IsVideoButtonPlayed") == "true")
	{
		const std::shared_ptr<host::HostButton> button = findButtonInView(webView->shared_from_this());
		yb_button = button;
		if (button)
		{
			host::stopTimer(can_press_play_video_button_timer);
			can_press_play_video_button_timer = schedule(kVideoPressSeconds, false, &zebohtmlViewController::touchYoutubeMoviePlayButton);
		}
	}
	++loading_complete;
	releaseLoad(webView);
}

void zebohtmlViewController::webViewDidFailLoadWithError(host::HostWebView* webView, const std::string& error)
{
	KY_DEBUG_OUT("[promotion] a page did not load: %s\n", error.c_str());
	host::HostBridge::Get().activityIndicatorShown = false;
	releaseLoad(webView);
}

// Depth first: the view itself is tested, then its subviews in order, and the first button found
// wins.
std::shared_ptr<host::HostButton> zebohtmlViewController::findButtonInView(const std::shared_ptr<host::HostView>& view)
{
	if (!view)
		return nullptr;
	if (std::string(view->kind()) == "Button")
		return std::dynamic_pointer_cast<host::HostButton>(view);
	for (const std::shared_ptr<host::HostView>& child : view->subviews())
		if (std::shared_ptr<host::HostButton> found = findButtonInView(child))
			return found;
	return nullptr;
}

void zebohtmlViewController::touchYoutubeMoviePlayButton()
{
	// The button is held weakly, so one that went away during the delay is not pressed.
	if (const std::shared_ptr<host::HostButton> button = yb_button.lock())
		button->sendActions();
}
