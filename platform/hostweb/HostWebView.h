#ifndef PLATFORM_HOSTWEB_HOSTWEBVIEW_H
#define PLATFORM_HOSTWEB_HOSTWEBVIEW_H

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "hosthttp/HostUrlRequest.h"
#include "hostui/HostView.h"
#include "hostweb/HostWebPage.h"
#include "hostweb/IHostWebViewDelegate.h"

namespace host
{

//! A headless web view (the phone's web view): loads pages over HTTP and from "file://" addresses
//! through the main loop's background work, tells its delegate about every navigation, start,
//! finish and failure on the main thread in the order a phone's web view does (should-start,
//! start, then finish or fail, each at a later turn of the loop), follows redirects (each asked
//! again as type other) and a page's refresh element (a navigation of type other once the page
//! finished), and answers script expressions from the page's variables (HostWebPage). A view held by a shared pointer stays alive
//! while it tells its delegate something, so the delegate may let go of it then. A page's own navigations (a followed link,
//! a refresh) start from the shown page; tests drive them with clickLink and navigate. A new load
//! replaces one in progress; a stopped or replaced load reports nothing more. Main thread only.
class HostWebView : public HostView
{
public:
	static constexpr int kMaxRedirects = 10;
	//! Pages kept for back and forward.
	static constexpr std::size_t kMaxHistory = 100;

	explicit HostWebView(const SHostRect& frame = SHostRect());
	~HostWebView() override;

	const char* kind() const override { return "WebView"; }

	//! Not held: the delegate clears itself before it goes.
	void setDelegate(IHostWebViewDelegate* delegate) { Delegate = delegate; }
	IHostWebViewDelegate* delegate() const { return Delegate; }

	//! Loads a request the application asks for (navigation type other).
	void loadRequest(const SHostUrlRequest& request);
	//! Shows html as if loaded from baseUrl ("about:blank" when empty): asked as a navigation of
	//! type other, then started and finished like a fetched page; relative links and a refresh
	//! resolve against baseUrl.
	void loadHTMLString(const std::string& html, const std::string& baseUrl);
	//! Ends a load in progress without a word to the delegate.
	void stopLoading();
	//! Loads the shown page again (navigation type reload); a page shown from a string is shown
	//! from it again.
	void reload();
	//! The pages shown so far: back and forward go one step (navigation type back-forward).
	bool canGoBack() const { return HistoryIndex > 0; }
	bool canGoForward() const { return HistoryIndex >= 0 && HistoryIndex + 1 < static_cast<int>(History.size()); }
	void goBack();
	void goForward();
	bool isLoading() const { return Loading; }

	//! The shown page's answer to a script expression (HostWebPage::evaluate); empty before a page.
	std::string stringByEvaluatingJavaScriptFromString(const std::string& expression) const;

	//! The request of the shown page (after redirects), or of the load in progress before one.
	const SHostUrlRequest& request() const { return Request; }
	//! The shown page's address; empty before a page.
	const std::string& url() const { return Url; }
	const HostWebPage& page() const { return Page; }

	// A page's own navigations (what a user or the page's script does).
	//! Follows the shown page's link of that index (type link clicked); false when there is none.
	bool clickLink(std::size_t index);
	//! A navigation from the shown page to the address (resolved against it) with that type. A
	//! "file://" address is refused (with a log line) from a page that did not come from a file.
	void navigate(const std::string& address, int navigationType, const std::string& method = "GET", const std::string& body = std::string());

	//! A shown page that holds a <video> element gets one button (its player's play button) among
	//! the web view's subviews; its presses are counted here.
	int videoButtonPresses() const { return VideoPresses; }

	//! reference read against base as a browser reads it, "file://" bases included; empty when
	//! neither is absolute.
	static std::string resolve(const std::string& base, const std::string& reference);
	//! Largest local file a page is read from.
	static constexpr std::size_t kMaxFileBytes = 16u << 20;

protected:
	void describe(std::string& line) const override;

private:
	//! Puts the video button in or out of the view tree for the page's html.
	void placeVideoButton(const std::string& html);
	std::shared_ptr<HostView> VideoButton;
	int VideoPresses = 0;
	struct SHistoryEntry
	{
		SHostUrlRequest request;
		std::shared_ptr<const std::string> html;   // a page shown from a string
	};
	//! html, when given, is shown in place of fetching the request; historyIndex names the entry a
	//! back or forward step shows (-1 for a new page).
	void startNavigation(const SHostUrlRequest& request, int navigationType, int redirects,
		const std::shared_ptr<const std::string>& html = nullptr, int historyIndex = -1);
	//! Asks for the navigation at the main loop's next turn, unless the view stops first.
	void postNavigation(const SHostUrlRequest& request, int navigationType, const std::shared_ptr<const std::string>& html = nullptr,
		int historyIndex = -1);
	void goTo(int historyIndex);
	//! Shows html at the loop's next turn unless the load is replaced or stopped first.
	void postContent(const SHostUrlRequest& request, const std::shared_ptr<const std::string>& html);
	void fetch(const SHostUrlRequest& request, int redirects);
	void failLoad(const std::string& error);
	//! Stops the transfer of the fetch under way, if any: its answer would be dropped anyway.
	void cancelTransfer();
	void showPage(const SHostUrlRequest& request, const std::string& html);

	IHostWebViewDelegate* Delegate = nullptr;
	SHostUrlRequest Request;
	std::string Url;
	HostWebPage Page;
	bool Loading = false;
	//! Bumped by every load that starts and by a stop; an answer of an older load is dropped.
	int Generation = 0;
	//! Bumped by a stop; a navigation asked for before it is dropped.
	int Stops = 0;
	//! Shared with the background fetches, so an answer for a web view that went is dropped.
	std::shared_ptr<HostWebView*> Self;
	//! Raised when the fetch under way is no longer wanted.
	std::shared_ptr<std::atomic<bool>> Cancel;
	std::vector<SHistoryEntry> History;
	int HistoryIndex = -1;
	//! What the load in progress shows: its string and its history entry.
	std::shared_ptr<const std::string> LoadHtml;
	int LoadHistoryIndex = -1;
};

} // namespace host

#endif
