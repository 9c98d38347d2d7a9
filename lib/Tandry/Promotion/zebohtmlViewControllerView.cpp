// The promotion controller's page: start, page view, redirect page, update overlay and quit.
#include "Promotion/zebohtmlViewController.h"

#include "Promotion/PromotionFiles.h"
#include "Promotion/PromotionTexts.h"
#include "TandryManager/client/KYDebugOut.h"
#include "bridge/HostBridge.h"
#include "hostloop/HostMainLoop.h"
#include "hostui/HostWindow.h"

namespace
{
const host::SHostColor kPromotionOrange{1, 0.5, 0, 1};
const host::SHostColor kPromotionGray{0.5, 0.5, 0.5, 1};
// The root, the page container, the web view and the dimming view all use this frame.
const host::SHostRect kPromotionScreen{0, 0, 320, 480};
} // namespace

// One state for the whole process, built on first use. It outlives the controllers, so what it
// holds carries over from one to the next until resetProcessState.
SZeboProcessState& zeboProcessState()
{
	static SZeboProcessState state;
	return state;
}

// The running updates are not reset, since their threads still have to count themselves out. "x"
// is a last address that no video request equals, so the first video starts a block.
void zebohtmlViewController::resetProcessState()
{
	SZeboProcessState& state = zeboProcessState();
	state.zeboHtmlInitDone = false;
	state.pageLoadFinished = true;
	state.webAccessBlocked = false;
	state.lastRequestedURL = "x";
	state.zeboHtmlLink.clear();
	state.mmButtonsCreated = false;
}

// The timer captures a bare this, which does not keep the controller alive. The weak Alive token
// is tested before the call, so a timer that fires after the controller is gone does nothing.
std::shared_ptr<host::HostTimer> zebohtmlViewController::schedule(double seconds, bool repeats, void (zebohtmlViewController::*method)())
{
	std::weak_ptr<bool> alive = Alive;
	return host::HostMainLoop::Get().scheduleTimer(seconds, repeats, [this, alive, method](host::HostTimer*) {
		if (alive.lock())
			(this->*method)();
	});
}

// Called through zeboHtmlInitDone, so it runs once until the process state is reset, whichever of
// loadView and startZeboHtmlWithLanguage comes first.
void zebohtmlViewController::zeboHtmlInit()
{
	loading_complete = 0;
	b_can_release_zebohtmlViewController = false;
	b_try_to_open_topdeals = false;
	checkNet();
}

void zebohtmlViewController::loadView()
{
	host::HostBridge& bridge = host::HostBridge::Get();
	bridge.SetStatusBarOrientation(1, false);
	loading_complete = 0;
	SZeboProcessState& process = zeboProcessState();
	if (!process.zeboHtmlInitDone)
	{
		zeboHtmlInit();
		process.zeboHtmlInitDone = true;
	}
	// startZeboHtml builds the page only while this is true.
	b_is_in_mm = true;
	webview_load_times = 0;
	auto root = std::make_shared<host::HostView>(kPromotionScreen);
	bridge.SetStatusBarHidden(true);
	root->setBackgroundColor(kPromotionOrange);
	setView(root);
	keyboard_is_shown = false;
	b_bad_network = false;
	b_web_request_active = false;
}

// Starts the promotion in one language. The copying runs on its own thread while two timers poll:
// verifySaveDone goes on to startZeboHtml, and verifyUpdateDesignEnded serves the update's
// overlay.
void zebohtmlViewController::startZeboHtmlWithLanguage(int language)
{
	host::HostBridge::Get().SetStatusBarOrientation(1, false);
	loading_complete = 0;
	b_zebo_is_active = true;
	SZeboProcessState& process = zeboProcessState();
	if (!process.zeboHtmlInitDone)
	{
		zeboHtmlInit();
		process.zeboHtmlInitDone = true;
	}
	setLanguage(language);
	b_thread_done = false;
	// The new root takes the old one's place, so a root the host put into its window stays there.
	auto root = std::make_shared<host::HostView>(kPromotionScreen);
	root->setBackgroundColor(kPromotionGray);
	if (isViewLoaded())
	{
		const std::shared_ptr<host::HostView> old = view();
		if (host::HostView* parent = old->superview())
		{
			old->removeFromSuperview();
			parent->addSubview(root);
		}
	}
	setView(root);
	copyResToDocumentsFolderIndicator = std::make_shared<host::HostActivityIndicator>(host::HostActivityIndicator::ES_WHITE_LARGE);
	copyResToDocumentsFolderIndicator->setFrame(host::SHostRect{0, 440, 32, 32});
	root->addSubview(copyResToDocumentsFolderIndicator);
	copyResToDocumentsFolderIndicator->startAnimating();
	// Must follow setLanguage, because the list's name contains the language, and must come before
	// startCopyThread, which acts on the first-run flag found here.
	getDefaultDocumentsPath();
	startCopyThread();
	host::stopTimer(zebohtml_timer);
	host::stopTimer(update_end_timer);
	zebohtml_timer = schedule(kPollSeconds, true, &zebohtmlViewController::verifySaveDone);
	update_end_timer = schedule(kPollSeconds, true, &zebohtmlViewController::verifyUpdateDesignEnded);
	b_update_done = EUS_IDLE;
}

// The copy thread only sets a flag, and this poll picks it up on the main loop, where the views
// may be changed. The timer is stopped first, so the page is started once.
void zebohtmlViewController::verifySaveDone()
{
	if (!b_thread_done.load())
		return;
	host::stopTimer(zebohtml_timer);
	if (copyResToDocumentsFolderIndicator)
		copyResToDocumentsFolderIndicator->stopAnimating();
	startZeboHtml();
}

void zebohtmlViewController::getZeboHtmlLink()
{
	zeboProcessState().zeboHtmlLink = bundlePath + "/index.htm?from=ZBPR&op=IPHO&spec_cat=BS&lg=EN";
}

// Builds the page and starts its first load. When the page already stands, b_is_in_mm is false and
// it returns early, so no second one is laid over it.
void zebohtmlViewController::startZeboHtml()
{
	host::HostKeyboard::Get().addObserver(this);
	connection_was_ok = true;
	if (!b_is_in_mm)
		return;
	m_subVC = std::make_shared<host::HostView>(kPromotionScreen);
	if (!zebo_html_webView)
		zebo_html_webView = std::make_shared<host::HostWebView>(kPromotionScreen);
	m_subVC->addSubview(zebo_html_webView);
	m_subVC->setBackgroundColor(kPromotionGray);
	getZeboHtmlLink();
	// On a first run the pages must be written before loadRedirectPage reads one of them from the
	// documents folder.
	if (b_running_first_time)
		makeHTMLFromBoundle(bundleResponsePath());
	// Set before the first load, so that its start and finish are reported here and counted.
	zebo_html_webView->setDelegate(this);
	loadRedirectPage();
	checkForBadNetwork();
	activityIndicator = std::make_shared<host::HostActivityIndicator>(host::HostActivityIndicator::ES_WHITE_LARGE);
	activityIndicator->setFrame(host::SHostRect{145, 215, 32, 32});
	activityIndicator->hidden = false;
	m_subVC->addSubview(activityIndicator);
	view()->addSubview(m_subVC);
	b_is_in_mm = false;
	// The dimming view and the label are made hidden; verifyUpdateDesignEnded shows them while new
	// design files are copied.
	m_imgBlackView = std::make_shared<host::HostImageView>(kPromotionScreen);
	m_imgBlackView->image = host::MakeHostImage("black", 64, 64);
	m_imgBlackView->alpha = 0.3;
	m_imgBlackView->hidden = true;
	m_subVC->addSubview(m_imgBlackView);
	m_updateDesignLabel = std::make_shared<host::HostLabel>(host::SHostRect{0, 200, 320, 50});
	m_updateDesignLabel->bold = true;
	m_updateDesignLabel->fontSize = 20;
	m_updateDesignLabel->adjustsFontSizeToFitWidth = true;
	m_updateDesignLabel->textAlignment = host::HostLabel::EA_CENTER;
	m_updateDesignLabel->text = tandry::promotion::promotionText(tandry::promotion::TXT_UPDATING_LIST, _gamelanguage);
	m_updateDesignLabel->textColor = host::SHostColor{1, 1, 1, 1};
	m_updateDesignLabel->hidden = true;
	m_subVC->addSubview(m_updateDesignLabel);
}

// A missing or unreadable page becomes empty text and is still loaded, so the load callbacks can
// run as usual. The file's own address goes along as the base for relative links.
void zebohtmlViewController::loadRedirectPage()
{
	if (!zebo_html_webView)
		return;
	const std::string path = defaultDocumentsPath + "core/redir.htm";
	std::string html;
	if (!tandry::promotion::readWholeFile(path, html, tandry::promotion::kMaxAnswerBytes) || !tandry::promotion::isUtf8(html))
	{
		KY_DEBUG_OUT("[promotion] the redirect page is missing; an empty page is shown\n");
		html.clear();
	}
	zebo_html_webView->loadHTMLString(tandry::promotion::fillRedirectPage(html, values), "file://" + path);
}

void zebohtmlViewController::refreshWebView()
{
	if (!b_zebo_is_active.load())
		return;
	loadRedirectPage();
	checkForBadNetwork();
}

// The main loop's half of the handshake in parseResponse. It shows the overlay when the update
// asks for it and hides it once the files are copied. The timer ends after the hiding, so one
// start of the promotion serves one overlay.
void zebohtmlViewController::verifyUpdateDesignEnded()
{
	if (b_update_done.load() == EUS_WAITING_OVERLAY)
	{
		if (m_imgBlackView)
			m_imgBlackView->hidden = false;
		if (m_updateDesignLabel)
			m_updateDesignLabel->hidden = false;
		overlayShown();
	}
	else if (b_update_done.load() == EUS_FILES_COPIED)
	{
		if (m_imgBlackView)
			m_imgBlackView->hidden = true;
		if (m_updateDesignLabel)
			m_updateDesignLabel->hidden = true;
		overlayHidden();
		host::stopTimer(update_end_timer);
	}
}

// Does nothing until two loads have finished. After that the promotion is marked inactive, the
// page is taken down, and either the language buttons return or the whole view goes.
void zebohtmlViewController::quitZeboHtml()
{
	if (loading_complete.load() < 2)
		return;
	b_zebo_is_active = false;
	// Wakes whoever waits on StateChanged, so that an update thread can notice the quit without
	// sitting out its wait.
	StateChanged.notify_all();
	if (keyboard_is_shown)
		return;
	KY_DEBUG_OUT("Quitting ZEBO...\n");
	removeAllWidgetsFromSuperview();
	webview_load_times = 0;
	b_is_in_mm = true;
	if (zeboProcessState().mmButtonsCreated)
		createMMButtons();
	else if (isViewLoaded())
		view()->removeFromSuperview();
	// The update has not reached its end, so one that has not begun parsing is told not to. One
	// already under way sees the inactive flag instead.
	if (!b_can_release_zebohtmlViewController.load())
		b_dont_parse = true;
}

// Each pointer is reset after its view is removed, so a second call finds nothing to do and the
// next startZeboHtml makes a new web view.
void zebohtmlViewController::removeAllWidgetsFromSuperview()
{
	if (m_backButton)
	{
		m_backButton->removeFromSuperview();
		m_backButton.reset();
	}
	if (activityIndicator)
	{
		activityIndicator->removeFromSuperview();
		activityIndicator.reset();
	}
	if (zebo_html_webView)
	{
		zebo_html_webView->removeFromSuperview();
		// With the delegate gone, the stopped load cannot call back. That also means its end is
		// not reported, so releaseLoad is called by hand, and before the reset, while the pointer
		// is still there.
		zebo_html_webView->setDelegate(nullptr);
		zebo_html_webView->stopLoading();
		releaseLoad(zebo_html_webView.get());
		zebo_html_webView.reset();
	}
	if (m_subVC)
	{
		m_subVC->removeFromSuperview();
		m_subVC.reset();
	}
}

bool zebohtmlViewController::viewHasWindow()
{
	if (!isViewLoaded())
		return false;
	// The view counts as shown when the top of its chain of parents is a window, not merely when
	// it has a parent.
	return dynamic_cast<const host::HostWindow*>(view()->root()) != nullptr;
}
