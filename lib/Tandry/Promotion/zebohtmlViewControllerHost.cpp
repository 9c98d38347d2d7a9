// The promotion controller's interface for hosts: the language chooser, the address bar and
// history, the keyboard, the network error paths and the reference a load keeps.
#include "Promotion/zebohtmlViewController.h"

#include "Promotion/PromotionFetch.h"
#include "TandryManager/client/KYDebugOut.h"
#include "hostloop/HostMainLoop.h"

namespace
{
//! Bytes of the reachability host's home page that are read; the page is never shown.
constexpr std::size_t kReachabilityPageBytes = 64u << 10;
} // namespace

void zebohtmlViewController::keyboardNotice(host::E_KEYBOARD_NOTICE notice)
{
	if (notice == host::EKN_WILL_SHOW)
		keyboardWillShow();
	else if (notice == host::EKN_WILL_HIDE)
		keyboardWillHide();
}

void zebohtmlViewController::goBack()
{
	if (zebo_html_webView)
		zebo_html_webView->goBack();
}

void zebohtmlViewController::goForward()
{
	if (zebo_html_webView)
		zebo_html_webView->goForward();
}

void zebohtmlViewController::gotoAddress()
{
	if (!addressBar || !zebo_html_webView)
	{
		KY_DEBUG_OUT("[promotion] no address bar or page view to go to an address with\n");
		return;
	}
	if (addressBar->text().empty())
	{
		KY_DEBUG_OUT("[promotion] the address bar is empty; nothing is loaded\n");
	}
	else
	{
		host::SHostUrlRequest request;
		request.url = addressBar->text();
		zebo_html_webView->loadRequest(request);
	}
	addressBar->resignFirstResponder();
}

void zebohtmlViewController::viewDidAppear()
{
	const std::string& link = zeboProcessState().zeboHtmlLink;
	if (!zebo_html_webView || link.empty())
	{
		KY_DEBUG_OUT("[promotion] no page view or start page to show\n");
		return;
	}
	host::SHostUrlRequest request;
	request.url = "file://" + link;
	zebo_html_webView->loadRequest(request);
	if (addressBar)
		addressBar->setText(link);
}

void zebohtmlViewController::createMMButtons()
{
	zeboProcessState().mmButtonsCreated = true;
	std::weak_ptr<bool> alive = Alive;
	for (int i = 0; i < 6; ++i)
	{
		auto button = std::make_shared<host::HostButton>(host::SHostRect{10.0 + 50.0 * i, 15, 50, 50});
		button->title = promotionLanguageCode(i);
		button->addTarget([this, alive](host::HostButton* pressed) {
			if (alive.lock())
				startZeboHtmlUsingMMButton(pressed);
		});
		if (lang_buttons[static_cast<std::size_t>(i)])
			lang_buttons[static_cast<std::size_t>(i)]->removeFromSuperview();
		lang_buttons[static_cast<std::size_t>(i)] = button;
		view()->addSubview(button);
	}
}

void zebohtmlViewController::startZeboHtmlUsingMMButton(host::HostButton* sender)
{
	int language = 0;
	for (std::size_t i = 0; i < lang_buttons.size(); ++i)
	{
		if (!lang_buttons[i])
			continue;
		if (lang_buttons[i].get() == sender)
			language = static_cast<int>(i);
		lang_buttons[i]->removeFromSuperview();
	}
	startZeboHtmlWithLanguage(language);
}

void zebohtmlViewController::showAlertWhenNetworkDown()
{
	host::SHostHttpResponse response;
	if (!tandry::promotion::fetch(Settings, Settings.reachabilityHost + "/", "GET", std::string(), kReachabilityPageBytes, response))
		showNetworkAlert();
}

void zebohtmlViewController::netErrorMethod()
{
	if (connection_was_ok)
		return;
	showNetworkAlert();
	host::stopTimer(zebohtml_timer);
	removeAllWidgetsFromSuperview();
	b_is_in_mm = true;
}

void zebohtmlViewController::holdForLoad(host::HostWebView* webView)
{
	LoadingViews.insert(webView);
	if (!LoadHold)
		LoadHold = weak_from_this().lock();
}

void zebohtmlViewController::releaseLoad(host::HostWebView* webView)
{
	LoadingViews.erase(webView);
	if (!LoadingViews.empty() || !LoadHold)
		return;
	// Dropped at the loop's next turn: the last reference may be this one, and the web view that
	// tells us is still inside its call.
	host::HostMainLoop::Get().post([hold = std::move(LoadHold)] {});
	LoadHold.reset();
}
