#ifndef PLATFORM_HOSTWEB_HOSTWEBVIEW_H
#define PLATFORM_HOSTWEB_HOSTWEBVIEW_H

#include <memory>
#include <string>

#include "hosthttp/HostUrlRequest.h"
#include "hostui/HostView.h"
#include "hostweb/HostWebPage.h"
#include "hostweb/IHostWebViewDelegate.h"

namespace host
{

//! A headless web view (the phone's web view): loads pages over HTTP through the main loop's
//! background work, tells its delegate about every navigation, start, finish and failure on the
//! main thread, follows redirects (each asked again as type other), and answers script
//! expressions from the page's variables (HostWebPage). A view held by a shared pointer stays alive
//! while it tells its delegate something, so the delegate may let go of it then. A page's own navigations (a followed link,
//! a refresh) start from the shown page; tests drive them with clickLink and navigate. A new load
//! replaces one in progress; a stopped or replaced load reports nothing more. Main thread only.
class HostWebView : public HostView
{
public:
	static constexpr int kMaxRedirects = 10;

	explicit HostWebView(const SHostRect& frame = SHostRect());
	~HostWebView() override;

	const char* kind() const override { return "WebView"; }

	//! Not held: the delegate clears itself before it goes.
	void setDelegate(IHostWebViewDelegate* delegate) { Delegate = delegate; }
	IHostWebViewDelegate* delegate() const { return Delegate; }

	//! Loads a request the application asks for (navigation type other).
	void loadRequest(const SHostUrlRequest& request);
	//! Shows html at once as if loaded from baseUrl (may be empty); no navigation is asked.
	void loadHTMLString(const std::string& html, const std::string& baseUrl);
	//! Ends a load in progress without a word to the delegate.
	void stopLoading();
	//! Loads the shown page again (navigation type reload).
	void reload();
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
	//! A navigation from the shown page to the address (resolved against it) with that type.
	void navigate(const std::string& address, int navigationType, const std::string& method = "GET", const std::string& body = std::string());

	//! A shown page that holds a <video> element gets one button (its player's play button) among
	//! the web view's subviews; its presses are counted here.
	int videoButtonPresses() const { return VideoPresses; }

protected:
	void describe(std::string& line) const override;

private:
	//! Puts the video button in or out of the view tree for the page's html.
	void placeVideoButton(const std::string& html);
	std::shared_ptr<HostView> VideoButton;
	int VideoPresses = 0;
	void startNavigation(const SHostUrlRequest& request, int navigationType, int redirects);
	//! Asks for the navigation at the main loop's next turn, unless the view stops first.
	void postNavigation(const SHostUrlRequest& request, int navigationType);
	void fetch(const SHostUrlRequest& request, int redirects);
	void failLoad(const std::string& error);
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
};

} // namespace host

#endif
