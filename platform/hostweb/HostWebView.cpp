#include "hostweb/HostWebView.h"

#include "hosthttp/HostHttpClient.h"
#include "hosthttp/HostUrl.h"
#include "hostloop/HostMainLoop.h"
#include "hostui/HostButton.h"

namespace host
{

HostWebView::HostWebView(const SHostRect& frame) : HostView(frame), Self(std::make_shared<HostWebView*>(this)) {}

HostWebView::~HostWebView() { *Self = nullptr; }

void HostWebView::postNavigation(const SHostUrlRequest& request, int navigationType)
{
	std::shared_ptr<HostWebView*> self = Self;
	const int stops = Stops;
	HostMainLoop::Get().post([self, stops, request, navigationType] {
		HostWebView* view = *self;
		if (view == nullptr || view->Stops != stops)
			return;
		// The delegate may let go of the view while it is told about the navigation.
		const std::shared_ptr<HostView> keep = view->weak_from_this().lock();
		view->startNavigation(request, navigationType, 0);
	});
}

void HostWebView::loadRequest(const SHostUrlRequest& request)
{
	SHostUrlRequest fromApplication = request;
	fromApplication.originUrl.clear();
	if (Url.empty())
		Request = fromApplication;
	postNavigation(fromApplication, EHNT_OTHER);
}

void HostWebView::navigate(const std::string& address, int navigationType, const std::string& method, const std::string& body)
{
	SHostUrlRequest request;
	request.url = Url.empty() ? address : HostUrl::resolve(Url, address);
	request.method = method;
	request.body = body;
	request.originUrl = Url;
	postNavigation(request, navigationType);
}

bool HostWebView::clickLink(std::size_t index)
{
	if (index >= Page.links().size())
		return false;
	navigate(Page.links()[index], EHNT_LINK_CLICKED);
	return true;
}

void HostWebView::reload()
{
	if (Url.empty())
		return;
	SHostUrlRequest again = Request;
	again.originUrl = Url;
	postNavigation(again, EHNT_RELOAD);
}

void HostWebView::stopLoading()
{
	++Stops;
	++Generation;
	Loading = false;
}

void HostWebView::startNavigation(const SHostUrlRequest& request, int navigationType, int redirects)
{
	const int before = Generation;
	if (Delegate != nullptr && !Delegate->webViewShouldStartLoadWithRequest(this, request, navigationType))
	{
		if (redirects > 0 && before == Generation)
			failLoad("the redirect to " + HostUrl::withoutQuery(request.url) + " was refused");
		return;
	}
	if (before != Generation && redirects > 0)
		return;   // the delegate stopped or replaced this load while it was asked
	const int generation = ++Generation;
	Loading = true;
	if (redirects == 0 && Delegate != nullptr)
	{
		Delegate->webViewDidStartLoad(this);
		if (generation != Generation)
			return;
	}
	fetch(request, redirects);
}

void HostWebView::fetch(const SHostUrlRequest& request, int redirects)
{
	std::shared_ptr<HostWebView*> self = Self;
	const int generation = Generation;
	HostMainLoop::Get().runInBackground([self, generation, request, redirects]() -> HostMainLoop::Task {
		auto response = std::make_shared<SHostHttpResponse>();
		const bool answered = HostHttpClient::fetch(request, *response);
		return [self, generation, request, redirects, answered, response] {
			HostWebView* view = *self;
			if (view == nullptr || view->Generation != generation)
				return;
			const std::shared_ptr<HostView> keep = view->weak_from_this().lock();
			if (!answered)
			{
				view->failLoad(response->error);
				return;
			}
			const std::string location = response->header("Location");
			if (response->status >= 300 && response->status < 400 && !location.empty())
			{
				if (redirects >= kMaxRedirects)
				{
					view->failLoad("too many redirects from " + HostUrl::withoutQuery(request.url));
					return;
				}
				SHostUrlRequest next;
				next.url = HostUrl::resolve(request.url, location);
				next.headers = request.headers;
				next.timeoutSeconds = request.timeoutSeconds;
				next.originUrl = request.url;
				if (response->status == 307 || response->status == 308)
				{
					next.method = request.method;
					next.body = request.body;
				}
				view->startNavigation(next, EHNT_OTHER, redirects + 1);
				return;
			}
			view->showPage(request, response->body);
		};
	});
}

void HostWebView::failLoad(const std::string& error)
{
	Loading = false;
	if (Delegate != nullptr)
		Delegate->webViewDidFailLoadWithError(this, error);
}

void HostWebView::showPage(const SHostUrlRequest& request, const std::string& html)
{
	Loading = false;
	Request = request;
	Url = request.url;
	Page = HostWebPage::parse(html);
	placeVideoButton(html);
	const int generation = Generation;
	if (Delegate != nullptr)
		Delegate->webViewDidFinishLoad(this);
	if (generation == Generation && !Page.refreshUrl().empty())
		navigate(Page.refreshUrl(), EHNT_OTHER);
}

void HostWebView::loadHTMLString(const std::string& html, const std::string& baseUrl)
{
	++Generation;
	SHostUrlRequest request;
	request.url = baseUrl;
	Loading = false;
	Request = request;
	Url = baseUrl;
	Page = HostWebPage::parse(html);
	placeVideoButton(html);
}

void HostWebView::placeVideoButton(const std::string& html)
{
	if (VideoButton)
	{
		VideoButton->removeFromSuperview();
		VideoButton.reset();
	}
	if (html.find("<video") == std::string::npos)
		return;
	auto button = std::make_shared<HostButton>(SHostRect{0, 0, 320, 240});
	std::shared_ptr<HostWebView*> self = Self;
	button->addTarget([self](HostButton*) {
		if (*self != nullptr)
			++(*self)->VideoPresses;
	});
	VideoButton = button;
	addSubview(button);
}

std::string HostWebView::stringByEvaluatingJavaScriptFromString(const std::string& expression) const
{
	return Page.evaluate(expression);
}

void HostWebView::describe(std::string& line) const
{
	line += " url=" + (Url.empty() ? std::string("none") : HostUrl::withoutQuery(Url));
	if (Loading)
		line += " loading";
	HostView::describe(line);
}

} // namespace host
