#include "hostweb/HostWebView.h"

#include <cstdio>
#include <fstream>

#include "hosthttp/HostHttpClient.h"
#include "hosthttp/HostUrl.h"
#include "hostloop/HostMainLoop.h"
#include "hostui/HostButton.h"

namespace host
{

namespace
{
const char kFileScheme[] = "file://";

bool isFileAddress(const std::string& url) { return url.compare(0, sizeof(kFileScheme) - 1, kFileScheme) == 0; }

// "scheme:" before any '/', '?' or '#'.
bool hasScheme(const std::string& reference)
{
	const std::size_t colon = reference.find(':');
	if (colon == std::string::npos || colon == 0 || reference.find_first_of("/?#") < colon)
		return false;
	for (std::size_t i = 0; i < colon; ++i)
	{
		const char c = reference[i];
		const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
		if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')))
			return false;
	}
	return true;
}

int hexValue(char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	if (c >= 'A' && c <= 'F')
		return c - 'A' + 10;
	return -1;
}

// The local path of a "file://" address: query and fragment cut, %XX decoded; empty when it
// names no absolute path or decodes to a NUL.
std::string localPath(const std::string& url)
{
	const std::string raw = HostUrl::withoutQuery(url.substr(sizeof(kFileScheme) - 1));
	const std::size_t slash = raw.find('/');   // "file://localhost/..." names the same path
	if (slash == std::string::npos)
		return std::string();
	std::string path;
	for (std::size_t i = slash; i < raw.size(); ++i)
	{
		if (raw[i] == '%' && i + 2 < raw.size() && hexValue(raw[i + 1]) >= 0 && hexValue(raw[i + 2]) >= 0)
		{
			path += static_cast<char>(hexValue(raw[i + 1]) * 16 + hexValue(raw[i + 2]));
			i += 2;
		}
		else
		{
			path += raw[i];
		}
	}
	return path.find('\0') == std::string::npos ? path : std::string();
}

// Reads a local page as a fetch would answer it.
bool readLocalPage(const SHostUrlRequest& request, SHostHttpResponse& response)
{
	const std::string path = localPath(request.url);
	std::ifstream in(path, std::ios::binary);
	if (path.empty() || !in)
	{
		response.error = "no file at " + HostUrl::withoutQuery(request.url);
		return false;
	}
	std::string body;
	char buffer[16384];
	while (in.read(buffer, sizeof(buffer)) || in.gcount() > 0)
	{
		body.append(buffer, static_cast<std::size_t>(in.gcount()));
		if (body.size() > HostWebView::kMaxFileBytes)
		{
			response.error = "the file " + HostUrl::withoutQuery(request.url) + " is too large for a page";
			return false;
		}
	}
	response.status = 200;
	response.body = std::move(body);
	return true;
}
} // namespace

std::string HostWebView::resolve(const std::string& base, const std::string& reference)
{
	if (hasScheme(reference))
		return reference;
	if (!isFileAddress(base))
		return HostUrl::resolve(base, reference);
	const std::string unfragmented = base.substr(0, base.find('#'));
	const std::string rest = HostUrl::withoutQuery(base.substr(sizeof(kFileScheme) - 1));
	const std::size_t slash = rest.find('/');
	const std::string site = kFileScheme + rest.substr(0, slash == std::string::npos ? rest.size() : slash);
	const std::string path = slash == std::string::npos ? std::string("/") : rest.substr(slash);
	if (reference.rfind("//", 0) == 0)
		return "file:" + reference;
	if (reference.empty())
		return unfragmented;
	if (reference[0] == '#')
		return unfragmented + reference;
	if (reference[0] == '?')
		return site + path + reference;
	const std::size_t tail = reference.find_first_of("?#");
	const std::string suffix = tail == std::string::npos ? std::string() : reference.substr(tail);
	const std::string target = reference.substr(0, tail);
	if (target[0] == '/')
		return site + HostUrl::removeDotSegments(target) + suffix;
	return site + HostUrl::removeDotSegments(path.substr(0, path.rfind('/') + 1) + target) + suffix;
}

HostWebView::HostWebView(const SHostRect& frame) : HostView(frame), Self(std::make_shared<HostWebView*>(this)) {}

HostWebView::~HostWebView()
{
	*Self = nullptr;
	cancelTransfer();
}

void HostWebView::cancelTransfer()
{
	if (Cancel)
		Cancel->store(true);
	Cancel.reset();
}

void HostWebView::postNavigation(const SHostUrlRequest& request, int navigationType, const std::shared_ptr<const std::string>& html,
	int historyIndex)
{
	std::shared_ptr<HostWebView*> self = Self;
	const int stops = Stops;
	HostMainLoop::Get().post([self, stops, request, navigationType, html, historyIndex] {
		HostWebView* view = *self;
		if (view == nullptr || view->Stops != stops)
			return;
		// The delegate may let go of the view while it is told about the navigation.
		const std::shared_ptr<HostView> keep = view->weak_from_this().lock();
		view->startNavigation(request, navigationType, 0, html, historyIndex);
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
	request.url = Url.empty() ? address : resolve(Url, address);
	if (isFileAddress(request.url) && !Url.empty() && !isFileAddress(Url))
	{
		std::fprintf(stderr, "[host] a page from %s may not open a local file\n", HostUrl::withoutQuery(Url).c_str());
		return;
	}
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
	if (Url.empty() || HistoryIndex < 0)
		return;
	SHostUrlRequest again = Request;
	again.originUrl = Url;
	postNavigation(again, EHNT_RELOAD, History[static_cast<std::size_t>(HistoryIndex)].html, HistoryIndex);
}

void HostWebView::goTo(int historyIndex)
{
	const SHistoryEntry& entry = History[static_cast<std::size_t>(historyIndex)];
	SHostUrlRequest request = entry.request;
	request.originUrl = Url;
	postNavigation(request, EHNT_BACK_FORWARD, entry.html, historyIndex);
}

void HostWebView::goBack()
{
	if (canGoBack())
		goTo(HistoryIndex - 1);
}

void HostWebView::goForward()
{
	if (canGoForward())
		goTo(HistoryIndex + 1);
}

void HostWebView::stopLoading()
{
	++Stops;
	++Generation;
	cancelTransfer();
	Loading = false;
}

void HostWebView::startNavigation(const SHostUrlRequest& request, int navigationType, int redirects,
	const std::shared_ptr<const std::string>& html, int historyIndex)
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
	cancelTransfer();
	Loading = true;
	if (redirects == 0)
	{
		LoadHtml = html;
		LoadHistoryIndex = historyIndex < static_cast<int>(History.size()) ? historyIndex : -1;
	}
	if (redirects == 0 && Delegate != nullptr)
	{
		Delegate->webViewDidStartLoad(this);
		if (generation != Generation)
			return;
	}
	if (html)
		postContent(request, html);
	else
		fetch(request, redirects);
}

void HostWebView::postContent(const SHostUrlRequest& request, const std::shared_ptr<const std::string>& html)
{
	std::shared_ptr<HostWebView*> self = Self;
	const int generation = Generation;
	HostMainLoop::Get().post([self, generation, request, html] {
		HostWebView* view = *self;
		if (view == nullptr || view->Generation != generation)
			return;
		const std::shared_ptr<HostView> keep = view->weak_from_this().lock();
		view->showPage(request, *html);
	});
}

void HostWebView::fetch(const SHostUrlRequest& request, int redirects)
{
	std::shared_ptr<HostWebView*> self = Self;
	const int generation = Generation;
	Cancel = std::make_shared<std::atomic<bool>>(false);
	SHostUrlRequest sent = request;
	sent.cancel = Cancel;
	HostMainLoop::Get().runInBackground([self, generation, request, sent, redirects]() -> HostMainLoop::Task {
		auto response = std::make_shared<SHostHttpResponse>();
		const bool answered = isFileAddress(request.url) ? readLocalPage(request, *response) : HostHttpClient::fetch(sent, *response);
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
	if (LoadHistoryIndex >= 0)
	{
		HistoryIndex = LoadHistoryIndex;
	}
	else
	{
		History.resize(static_cast<std::size_t>(HistoryIndex + 1));
		History.push_back(SHistoryEntry{request, LoadHtml});
		if (History.size() > kMaxHistory)
			History.erase(History.begin());
		HistoryIndex = static_cast<int>(History.size()) - 1;
	}
	LoadHtml.reset();
	LoadHistoryIndex = -1;
	const int generation = Generation;
	if (Delegate != nullptr)
		Delegate->webViewDidFinishLoad(this);
	if (generation != Generation || Page.refreshUrl().empty())
		return;
	if (Page.refreshSeconds() <= 0)
	{
		navigate(Page.refreshUrl(), EHNT_OTHER);
		return;
	}
	// A later load or a stop cancels a waiting refresh.
	std::shared_ptr<HostWebView*> self = Self;
	const int stops = Stops;
	const std::string target = Page.refreshUrl();
	HostMainLoop::Get().scheduleTimer(Page.refreshSeconds(), false, [self, stops, generation, target](HostTimer*) {
		HostWebView* view = *self;
		if (view != nullptr && view->Stops == stops && view->Generation == generation)
			view->navigate(target, EHNT_OTHER);
	});
}

void HostWebView::loadHTMLString(const std::string& html, const std::string& baseUrl)
{
	SHostUrlRequest request;
	request.url = baseUrl.empty() ? std::string("about:blank") : baseUrl;
	if (Url.empty())
		Request = request;
	postNavigation(request, EHNT_OTHER, std::make_shared<const std::string>(html));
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
