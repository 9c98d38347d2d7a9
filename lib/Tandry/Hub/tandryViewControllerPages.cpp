// The service's page addresses and the page stack of the hub.
#include <strings.h>

#include <cstdio>

#include "Hub/BadgeNumber.h"
#include "Hub/TandryHubCommands.h"
#include "Hub/TandryHubLink.h"
#include "Hub/TandryHubTexts.h"
#include "Hub/tandryViewController.h"
#include "TandryManager/client/KYApiStrings.h"
#include "TandryManager/client/KYDebugOut.h"
#include "hostdevice/HostDevice.h"
#include "hostloop/HostMainLoop.h"

using tandry::hubText;

namespace
{
const host::SHostColor kPageBackground{0.43, 0.58, 0.65, 1.0};
const host::SHostColor kPageWhite{1, 1, 1, 1};
const host::SHostColor kPageGrey{0.5, 0.7, 0.8, 1.0};

std::string deviceModel()
{
	std::size_t size = 0;
	if (host::HostDevice::sysctlByName("hw.machine", nullptr, &size) != 0 || size == 0)
		return std::string();
	std::string model(size, '\0');
	if (host::HostDevice::sysctlByName("hw.machine", &model[0], &size) != 0)
		return std::string();
	model.resize(model.find('\0') == std::string::npos ? model.size() : model.find('\0'));
	return model;
}
} // namespace

std::string tandryViewController::templateAddress(const char* path) const
{
	return settings.serviceBase + path + TandryHubLink::kQueryTemplate;
}

std::string tandryViewController::searchFriendsPrefix() const { return settings.serviceBase + "/tandry/friends/sear"; }

void tandryViewController::getTANDRYLink()
{
	const TandryHubLink::SValues values = {
		{"VERSION", "1.0.0"},
		{"FROM", "TEST"},
		{"LANG", hubText(tandry::TXT_TANDRY_LANGUAGES)},
		{"COUNTRY", host::HostDevice::currentLocaleCountry()},
		{"DEVICE", deviceModel()},
		{"FIRMWARE", host::HostDevice::systemVersion()},
		{"UDIDPHONE", host::HostDevice::uniqueIdentifier()},
		{"VRNGAME", std::to_string(m_vrn)},
		{"DEV_TOKEN", deviceToken},
		{"USER_NAME", mUsername},
		{"PASSWORD", mPassword},
		{"AUTOLOGIN", std::to_string(static_cast<int>(bAutologin))},
	};
	tandry::urlAddressTandry = TandryHubLink::fill(tandry::urlAddressTandry, values);
}

std::shared_ptr<host::HostWebView> tandryViewController::newPage(const host::SHostRect& frame)
{
	auto page = std::make_shared<host::HostWebView>(frame);
	page->setBackgroundColor(kPageBackground);
	page->setDelegate(this);
	return page;
}

void tandryViewController::gotoUrlAddress(bool clearStack)
{
	bNoBackground = 0;
	startActivityTimer();
	if (popup_AnimState != 0)
		cancelPopupMessages();

	browser_haveActivity = 1;
	host::SHostUrlRequest request;
	request.url = tandry::urlAddressTandry;

	if (!webViews.empty())
	{
		webViews.back()->setDelegate(nullptr);
		webPagesTitles.push_back(webViews.back()->stringByEvaluatingJavaScriptFromString("document.title"));
	}
	auto page = newPage(host::SHostRect{0, 44, 320, 374});
	page->loadRequest(request);

	if (clearStack && !webViews.empty())
	{
		webViews.back()->setDelegate(nullptr);
		webViews.back()->stopLoading();
		webViews.back()->removeFromSuperview();
		webViews.clear();
		webPagesTitles.clear();
	}
	webViews.push_back(page);
	if (blankView)
		view()->addSubview(blankView);
}

void tandryViewController::followLink(const std::string& address)
{
	const std::shared_ptr<host::HostWebView> current = webViews.back();
	current->setDelegate(nullptr);
	current->stopLoading();
	webPagesTitles.push_back(current->stringByEvaluatingJavaScriptFromString("document.title"));
	auto page = newPage(current->frame());
	host::SHostUrlRequest request;
	request.url = address;
	page->loadRequest(request);
	webViews.push_back(page);
}

void tandryViewController::addPushTransition(host::HostView* layer, const char* timing)
{
	static const char* const kSubtypes[] = {"", "fromRight", "fromLeft", "fromTop", "fromBottom"};
	host::SHostTransition transition;
	transition.type = "push";
	transition.duration = 0.3;
	transition.timing = timing;
	transition.subtype = nTransition >= 1 && nTransition <= 4 ? kSubtypes[nTransition] : "";
	layer->addAnimation(transition, "SwitchToView1");
}

void tandryViewController::removeContextControls(bool closeButtonToo)
{
	for (auto* control : {&m_EditButton, &m_AddFriends, &m_NewMessage, &m_interactFriendButton, &m_recommendGameButton, &m_infoButton})
		if (*control)
			(*control)->removeFromSuperview();
	if (m_EditLabel)
		m_EditLabel->removeFromSuperview();
	if (closeButtonToo && m_closeButton)
		m_closeButton->removeFromSuperview();
}

void tandryViewController::removeFacebookFriendsButtonFor(host::HostWebView* page)
{
	if (page->url().find(searchFriendsPrefix()) == std::string::npos ||
		KY_API_ATOI(page->stringByEvaluatingJavaScriptFromString("iIdsNo").c_str()) <= 0)
		return;
	if (m_facebookFriendsButton)
		m_facebookFriendsButton->removeFromSuperview();
	if (m_facebookFriendsLabel)
		m_facebookFriendsLabel->removeFromSuperview();
}

std::string tandryViewController::contextButtonOf(host::HostWebView* page) const
{
	// The sheet behind a context button reads the page's variables, so only the service's own
	// pages may name one.
	if (TandryHubCommands::isServicePage(page->url(), settings.serviceBase))
		return page->stringByEvaluatingJavaScriptFromString("sButton");
	if (!page->stringByEvaluatingJavaScriptFromString("sButton").empty())
		KY_DEBUG_OUT("[tandryViewController] a page of another site named a context button; it is ignored\n");
	return std::string();
}

void tandryViewController::showContextControl(const std::string& sButton)
{
	if (!m_contentView)
		return;
	struct SControls
	{
		const char* sButton;
		std::shared_ptr<host::HostView> first;
		std::shared_ptr<host::HostView> second;
	};
	const SControls table[] = {
		{"edit-account", m_EditButton, m_EditLabel},
		{"add-friend", m_AddFriends, nullptr},
		{"send-message", m_NewMessage, nullptr},
		{"interact-friend", m_interactFriendButton, nullptr},
		{"close-window", m_closeButton, m_infoButton},
		{"login", m_closeButton, nullptr},
		{"recommend-game", m_recommendGameButton, nullptr},
	};
	for (const SControls& entry : table)
	{
		if (strcasecmp(sButton.c_str(), entry.sButton) != 0)
			continue;
		for (const auto& control : {entry.first, entry.second})
			if (control)
				m_contentView->addSubview(control);
		return;
	}
}

void tandryViewController::webViewDidStartLoad(host::HostWebView* webView)
{
	if (!bIsInTandry)
		return;
	removeContextControls(!showCloseButton);
	showCloseButton = false;

	host::HostWebView* old = webView;
	if (webViews.size() < 2)
	{
		if (activityIndicator)
			activityIndicator->startAnimating();
	}
	else
	{
		old = webViews[webViews.size() - 2].get();
		removeFacebookFriendsButtonFor(old);
	}
	host::HostView* superview = old->superview();
	if (!bNoBackground)
	{
		old->removeFromSuperview();
		if (superview != nullptr && blankView)
			superview->addSubview(blankView);
	}
	if (webViews.size() >= 2 && nTransition != 0 && superview != nullptr)
		addPushTransition(superview, "linear");
	nTransition = 1;
	if (activityIndicator)
		view()->addSubview(activityIndicator);
}

void tandryViewController::pageShown(host::HostWebView* page)
{
	if (blankView)
		blankView->removeFromSuperview();
	for (auto& entry : webViews)
		if (entry.get() == page)
			m_contentView->addSubview(entry);

	if (!webPagesTitles.empty())
	{
		for (int k = 0; k < nPagesToRemove && (webViews.size() >= 2 || !webPagesTitles.empty()); ++k)
		{
			if (webViews.size() >= 2)
			{
				webViews[webViews.size() - 2]->removeFromSuperview();
				webViews.erase(webViews.end() - 2);
			}
			if (!webPagesTitles.empty())
				webPagesTitles.pop_back();
		}
	}
	const bool back = !webPagesTitles.empty();
	if (back)
		back_button_label->text = webPagesTitles.back();
	back_button_label->hidden = !back;
	m_backButton->hidden = !back;
	m_backButton->enabled = back;
	showContextControl(contextButtonOf(page));
}

void tandryViewController::goBack(void* sender)
{
	nPagesToRemove = 0;
	bNoBackground = 0;
	isStillConnected = true;
	if (popup_AnimState != 0)
	{
		popup_AnimState = 7;   // the banner fades out fast instead
		return;
	}
	if (webViews.size() < 2 || !bIsInTandry)
		return;
	if (activityIndicator)
		activityIndicator->stopAnimating();
	nTransition = 2;

	const std::shared_ptr<host::HostWebView> current = webViews.back();
	removeFacebookFriendsButtonFor(current.get());
	current->stopLoading();
	current->setDelegate(nullptr);
	host::HostView* takeAway = blankView && blankView->superview() != nullptr ? static_cast<host::HostView*>(blankView.get()) : current.get();
	host::HostView* superview = takeAway->superview() != nullptr ? takeAway->superview() : m_contentView.get();
	takeAway->removeFromSuperview();

	const std::shared_ptr<host::HostWebView> under = webViews[webViews.size() - 2];
	under->setDelegate(this);
	superview->addSubview(under);
	webViews.pop_back();

	addPushTransition(superview, "easeInEaseOut");
	nTransition = 1;

	if (!webPagesTitles.empty())
		m_titleLabel->text = webPagesTitles.back();
	const bool back = webPagesTitles.size() > 1;
	if (back)
		back_button_label->text = webPagesTitles[webPagesTitles.size() - 2];
	back_button_label->hidden = !back;
	m_backButton->hidden = !back;
	m_backButton->enabled = back;

	removeContextControls(true);
	showContextControl(contextButtonOf(under.get()));
	if (!webPagesTitles.empty())
		webPagesTitles.pop_back();
}

void tandryViewController::footerActionMethod(host::HostView* sender)
{
	connection_was_ok = true;
	if (!bIsInTandry)
		return;
	back_button_label->hidden = true;
	m_backButton->hidden = true;
	m_backButton->enabled = false;
	removeContextControls(true);
	m_facebookFriendsButton->removeFromSuperview();
	m_facebookFriendsLabel->removeFromSuperview();

	struct STab
	{
		host::HostButton* button;
		const char* path;
	};
	const STab tabs[] = {
		{m_homeButton.get(), "/tandry/?"},
		{m_inboxButton.get(), "/tandry/messages/?"},
		{m_friendsButton.get(), "/tandry/friends/?"},
		{m_gamesButton.get(), "/tandry/games/?"},
	};
	int tab = 0;
	for (int i = 0; i < 4; ++i)
	{
		if (sender == nullptr || sender != tabs[i].button)
			continue;
		tab = i;
		if (i == 0)
		{
			m_contentView->addSubview(m_closeButton);
			showCloseButton = true;
		}
		else
		{
			nTransition = 0;
		}
		tandry::urlAddressTandry = templateAddress(tabs[i].path);
		getTANDRYLink();
		gotoUrlAddress(true);
	}

	for (auto& background : unselectedImage)
		background->hidden = false;
	unselectedImage[static_cast<std::size_t>(tab)]->hidden = true;

	if (tab == nCurrentPage)
		return;
	resetButtonsImage(nCurrentPage);
	const std::shared_ptr<host::HostImageView> icons[] = {m_homeView, m_inboxView, m_friendsView, m_gamesView};
	const char* const iconNames[] = {"home.png", "inbox.png", "friends.png", "games.png"};
	icons[tab]->image = loadImageFromRes(iconNames[tab]);
	selectedImage->setCenter(tabs[tab].button->center());
	const std::shared_ptr<host::HostLabel> labels[] = {m_homeLabel, m_inboxLabel, m_friendsLabel, m_gamesLabel};
	labels[tab]->textColor = kPageWhite;
	const char* const* texts[] = {tandry::TXT_FOOTER_HOME, tandry::TXT_FOOTER_INBOX, tandry::TXT_FOOTER_FRIENDS, tandry::TXT_FOOTER_GAMES};
	const int language = tandry::_gamelanguage >= 0 && tandry::_gamelanguage < tandry::kHubLanguageCount ? tandry::_gamelanguage : 0;
	m_titleLabel->text = texts[tab][language];
	nCurrentPage = tab;
}

void tandryViewController::resetButtonsImage(int tab)
{
	const std::shared_ptr<host::HostLabel> labels[] = {m_homeLabel, m_inboxLabel, m_friendsLabel, m_gamesLabel};
	if (tab >= 0 && tab < 4 && labels[tab])
		labels[tab]->textColor = kPageGrey;
}

void tandryViewController::openLink(host::HostView* sender)
{
	const char* path = nullptr;
	if (sender != nullptr && sender == m_EditButton.get())
		path = "/tandry/account/edit/?";
	else if (sender != nullptr && sender == m_AddFriends.get())
		path = "/tandry/friends/add-friends/?";
	else if (sender != nullptr && sender == m_infoButton.get())
		path = "/tandry/info/?";
	if (path == nullptr)
		return;
	nTransition = 3;
	tandry::urlAddressTandry = templateAddress(path);
	getTANDRYLink();
	gotoUrlAddress(false);
	sender->removeFromSuperview();
}

void tandryViewController::reloadHomePage() { footerActionMethod(m_homeButton.get()); }

void tandryViewController::reloadCurrentWebView()
{
	if (!webViews.empty())
		webViews.back()->reload();
}

void tandryViewController::reloadPage()
{
	host::HostMainLoop::Get().post([this] { reloadCurrentWebView(); });
}

void tandryViewController::viewDidAppear()
{
	if (webViews.empty())
		return;
	host::SHostUrlRequest request;
	request.url = tandry::urlAddressTandry;
	webViews.back()->loadRequest(request);
}
