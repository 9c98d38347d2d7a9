#include "Hub/tandryViewController.h"

#include <cctype>
#include <mutex>

#include "Hub/BadgeNumber.h"
#include "Hub/ChooseAvatarViewController.h"
#include "Hub/FaceBookFriendsTableViewController.h"
#include "Hub/FaceBookSessionViewController.h"
#include "Hub/InteractViewController.h"
#include "Hub/SendMailViewController.h"
#include "Hub/SendSmsViewController.h"
#include "Hub/TandryHubTexts.h"
#include "TandryManager/TandryState.h"
#include "TandryManager/client/KYApiStrings.h"
#include "TandryManager/client/KYDebugOut.h"
#include "hostdevice/HostDevice.h"
#include "hostloop/HostMainLoop.h"

namespace tandry
{
int _gamelanguage = 0;
std::string urlAddressTandry;
} // namespace tandry

using tandry::hubText;

namespace
{
const host::SHostColor kBackground{0.43, 0.58, 0.65, 1.0};
const host::SHostColor kClear{0, 0, 0, 0};
const host::SHostColor kClearWhite{1, 1, 1, 0};
const host::SHostColor kWhite{1, 1, 1, 1};
const host::SHostColor kGrey{0.5, 0.7, 0.8, 1.0};
constexpr int kPortrait = 1;

std::recursive_mutex& classLock()
{
	static std::recursive_mutex lock;
	return lock;
}
tandryViewController* gInstance = nullptr;

std::shared_ptr<host::HostImageView> imageView(const host::SHostRect& frame, const char* image)
{
	auto view = std::make_shared<host::HostImageView>(frame);
	view->image = tandryViewController::loadImageFromRes(image);
	return view;
}

std::shared_ptr<host::HostImageView> centredImageView(const char* image, double x, double y)
{
	auto view = std::make_shared<host::HostImageView>(tandryViewController::loadImageFromRes(image));
	view->setCenter({x, y});
	return view;
}

std::shared_ptr<host::HostButton> button(const host::SHostRect& frame, const char* image, const char* pressed, host::HostButton::Action action)
{
	auto view = std::make_shared<host::HostButton>(frame);
	view->image = tandryViewController::loadImageFromRes(image);
	view->highlightedImage = tandryViewController::loadImageFromRes(pressed);
	view->addTarget(std::move(action));
	return view;
}

std::shared_ptr<host::HostLabel> label(const host::SHostRect& frame, const std::string& text, double size, const host::SHostColor& color,
									   const host::SHostColor& background)
{
	auto view = std::make_shared<host::HostLabel>(frame);
	view->setBackgroundColor(background);
	view->text = text;
	view->bold = true;
	view->fontSize = size;
	view->textColor = color;
	view->textAlignment = host::HostLabel::EA_CENTER;
	return view;
}

template <typename T>
void drop(std::shared_ptr<T>& view)
{
	if (view)
		view->removeFromSuperview();
	view.reset();
}

template <typename T>
void dropScreen(std::shared_ptr<T>& controller)
{
	if (controller && controller->isViewLoaded())
		controller->view()->removeFromSuperview();
	controller.reset();
}
} // namespace

tandryViewController::tandryViewController() = default;

tandryViewController::~tandryViewController() = default;

tandryViewController* tandryViewController::allocWithZone()
{
	std::lock_guard<std::recursive_mutex> hold(classLock());
	if (gInstance != nullptr)
		return nullptr;
	gInstance = new tandryViewController();
	return gInstance;
}

tandryViewController* tandryViewController::sharedSingleton()
{
	std::lock_guard<std::recursive_mutex> hold(classLock());
	if (gInstance == nullptr)
		allocWithZone();
	return gInstance;
}

void tandryViewController::loadView()
{
	setView(std::make_shared<host::HostView>(host::SHostRect{0, 0, 320, 480}));
	host::HostBridge::Get().SetStatusBarHidden(true);
}

bool tandryViewController::isFW3() const
{
	const std::string version = host::HostDevice::systemVersion();
	return !version.empty() && std::isdigit(static_cast<unsigned char>(version[0])) && version[0] - '0' > 2;
}

void tandryViewController::startTANDRY(int language, const std::shared_ptr<host::HostView>& hostView, host::HostBridge* app)
{
	startTANDRY(language, hostView, app, std::string());
}

void tandryViewController::startTANDRY(int language, const std::shared_ptr<host::HostView>& hostView, host::HostBridge* app, const std::string& token)
{
	// A second opening would build a second screen over the first and lose the first one's timers.
	if (bIsInTandry)
	{
		KY_DEBUG_OUT("[tandryViewController] the hub is open already; not opened again\n");
		return;
	}
	if (language < 0 || language >= tandry::kHubLanguageCount)
		KY_DEBUG_OUT("[tandryViewController] hub language %d is not 0 to 7; English texts are shown\n", language);
	tandry::_gamelanguage = language;
	bIsInTandry = true;
	startTandryManager();

	if (hostView)
		hostView->addSubview(view());
	deviceToken = token;
	application = app != nullptr ? app : &host::HostBridge::Get();

	if (!fakeWebView)
	{
		fakeWebView = std::make_shared<host::HostWebView>();
		fakeWebView->loadHTMLString("<html><body>Fake</body></html>", std::string());
	}

	connection_was_ok = false;
	tandry_timer = host::HostMainLoop::Get().scheduleTimer(kWatchdogSeconds, true, [this](host::HostTimer* timer) { showHTTPErrorConnection(timer); });

	orientationBefore = application->statusBarOrientation;
	application->SetStatusBarOrientation(kPortrait, false);

	// What an earlier opening left pending is not carried into this one.
	nPagesToRemove = 0;
	bNoBackground = 0;
	browser_haveActivity = 0;
	showCloseButton = false;

	wipe(mPassword);
	mUsername.clear();
	bAutologin = 0;
	char user[kUserBufferSize];
	char password[kPasswordBufferSize];
	KY_API_MEMSET(user, 0, sizeof(user));
	KY_API_MEMSET(password, 0, sizeof(password));
	ReadUserInfo(user, sizeof(user), password, sizeof(password));
	if (KY_API_STRLEN(user) != 0)
		mUsername = user;
	if (password[0] != '\0')
		mPassword = password;
	KY_API_MEMSET(password, 0, sizeof(password));
	bAutologin = mPassword.empty() ? 0 : 1;

	buildScreen();

	auto first = newPage(host::SHostRect{0, 44, 320, 374});
	m_contentView->addSubview(first);
	tandry::urlAddressTandry = templateAddress("/tandry/?");
	getTANDRYLink();
	host::SHostUrlRequest request;
	request.url = tandry::urlAddressTandry;
	first->loadRequest(request);
	webPagesTitles.clear();
	webViews.assign(1, first);

	blankView = imageView(host::SHostRect{0, 44, 320, 374}, "background_loading.png");
	nTransition = 1;
	img_activityIndicatorLoading = loadImageFromRes("loading_but.png");

	activityIndicator = std::make_shared<host::HostActivityIndicator>(host::HostActivityIndicator::ES_WHITE_LARGE);
	view()->addSubview(activityIndicator);
	activityIndicator->setFrame(host::SHostRect{142, 192, 36, 36});
}

void tandryViewController::buildScreen()
{
	m_subVC = std::make_unique<host::HostViewController>();
	m_subVC->view()->setBackgroundColor(kBackground);
	view()->addSubview(m_subVC->view());
	const std::shared_ptr<host::HostView>& container = m_subVC->view();

	m_contentView = std::make_shared<host::HostView>(host::SHostRect{0, 0, 320, 418});
	m_contentView->setBackgroundColor(kBackground);
	container->addSubview(m_contentView);
	m_headerGrayBarView = imageView({0, 0, 320, 44}, "footer.png");
	m_contentView->addSubview(m_headerGrayBarView);
	m_headerView = imageView({0, 0, 320, 44}, "header.png");
	m_contentView->addSubview(m_headerView);
	m_footerView = imageView({0, 418, 320, 62}, "footer.png");
	container->addSubview(m_footerView);

	m_titleLabel = label({70, 7, 180, 30}, hubText(tandry::TXT_PAGE_TITLE), 18, kWhite, kClear);
	m_titleLabel->adjustsFontSizeToFitWidth = true;
	m_contentView->addSubview(m_titleLabel);

	m_recommendGameButton = button({259, 4, 61, 34}, "recommend.png", "recommend_on.png", [this](host::HostButton* b) { recommendGame(b); });
	m_facebookFriendsButton = button({259, 4, 61, 34}, "interact.png", "interact_on.png", [this](host::HostButton* b) { viewFacebookFriends(b); });
	m_facebookFriendsLabel = label({262, 4, 55, 34}, "FBFriends", 14, kWhite, kClearWhite);
	m_interactFriendButton = button({259, 4, 61, 34}, "interact_new.png", "interact_new_on.png", [this](host::HostButton* b) { friendInteract(b); });

	m_backButton = button({0, 4, 72, 33}, "back_button.png", "back_button_on.png", [this](host::HostButton* b) { goBack(b); });
	m_backButton->hidden = true;
	m_backButton->enabled = false;
	m_contentView->addSubview(m_backButton);
	back_button_label = label({10, 4, 60, 33}, " Home ", 14, kWhite, kClearWhite);
	back_button_label->hidden = true;
	m_contentView->addSubview(back_button_label);
	m_closeButton = button({255, 2, 70, 35}, "back.png", "back_on.png", [this](host::HostButton* b) { quitTANDRY(b); });
	showCloseButton = true;
	m_contentView->addSubview(m_closeButton);

	m_EditButton = button({255, 2, 70, 35}, "interact.png", "interact_on.png", [this](host::HostButton* b) { openLink(b); });
	m_EditLabel = label({255, 2, 70, 35}, hubText(tandry::TXT_EDIT), 14, kWhite, kClearWhite);
	m_AddFriends = button({255, 2, 70, 35}, "add.png", "add_on.png", [this](host::HostButton* b) { openLink(b); });
	m_NewMessage = button({255, 2, 70, 35}, "inbox-new_msg.png", "inbox-new_msg_on.png", [this](host::HostButton* b) { sendNewMessage(b); });
	m_infoButton = button({0, 2, 70, 35}, "info.png", "info_on.png", [this](host::HostButton* b) { openLink(b); });

	unselectedImage.clear();
	buildTab(0, 46, "home.png", 3, hubText(tandry::TXT_FOOTER_HOME), true);
	buildTab(1, 122, "inbox.png", 10, hubText(tandry::TXT_FOOTER_INBOX), false);
	buildTab(2, 198, "friends.png", 6, hubText(tandry::TXT_FOOTER_FRIENDS), false);
	buildTab(3, 274, "games.png", 8, hubText(tandry::TXT_FOOTER_GAMES), false);
	nCurrentPage = 0;
}

void tandryViewController::buildTab(int tab, double centreX, const char* icon, double iconTop, const char* text, bool white)
{
	const std::shared_ptr<host::HostView>& container = m_subVC->view();
	auto background = centredImageView("unselected.png", centreX, 449);
	background->hidden = tab == 0;
	container->addSubview(background);
	unselectedImage.push_back(background);
	if (tab == 0)
	{
		selectedImage = centredImageView("selected.png", centreX, 449);
		container->addSubview(selectedImage);
	}

	auto tabButton = std::make_shared<host::HostButton>(host::SHostRect{0, 0, 62, 56});
	tabButton->setCenter({centreX, 449});
	tabButton->setBackgroundColor(kClear);
	tabButton->addTarget([this](host::HostButton* b) { footerActionMethod(b); });
	auto iconView = std::make_shared<host::HostImageView>(loadImageFromRes(icon));
	iconView->setFrame({31 - iconView->frame().width / 2, iconTop, iconView->frame().width, iconView->frame().height});
	tabButton->addSubview(iconView);
	container->addSubview(tabButton);

	auto tabLabel = label({0, 0, 62, 15}, text, 10, white ? kWhite : kGrey, kClear);
	tabLabel->setCenter({centreX, 469});
	container->addSubview(tabLabel);

	std::shared_ptr<BadgeNumber> badge;
	if (tab != 0)
	{
		badge = std::make_shared<BadgeNumber>(host::SHostRect{0, 0, 62, 56});
		badge->bRed = tab == 1 ? 1 : 0;
		badge->topRightX = 62;
		badge->onButton = tabButton;
		badge->drawWithCount(0);
		tabButton->addSubview(badge);
	}
	switch (tab)
	{
	case 0: m_homeButton = tabButton, m_homeView = iconView, m_homeLabel = tabLabel; break;
	case 1: m_inboxButton = tabButton, m_inboxView = iconView, m_inboxLabel = tabLabel, inboxBadge = badge; break;
	case 2: m_friendsButton = tabButton, m_friendsView = iconView, m_friendsLabel = tabLabel, friendsBadge = badge; break;
	default: m_gamesButton = tabButton, m_gamesView = iconView, m_gamesLabel = tabLabel, gamesBadge = badge; break;
	}
}

void tandryViewController::quitTANDRY(void* sender) { releaseAllObjectsFromSuperview(); }

void tandryViewController::releaseAllObjectsFromSuperview()
{
	if (!webViews.empty())
	{
		KY_DEBUG_OUT("%d \n", static_cast<int>(webViews.size()));
		// No page of this opening may report to the hub once it has closed.
		for (auto& page : webViews)
		{
			page->setDelegate(nullptr);
			page->stopLoading();
		}
		webViews.front()->removeFromSuperview();
		webViews.clear();
	}
	for (auto& background : unselectedImage)
		background->removeFromSuperview();
	unselectedImage.clear();

	drop(m_closeButton);
	drop(inboxBadge);
	drop(friendsBadge);
	drop(gamesBadge);
	drop(blankView);
	if (m_subVC && m_subVC->isViewLoaded())
		m_subVC->view()->removeFromSuperview();
	m_subVC.reset();
	drop(m_headerView);
	drop(m_headerGrayBarView);
	drop(m_footerView);
	drop(m_titleLabel);
	drop(m_contentView);
	drop(m_backButton);
	drop(m_facebookFriendsButton);
	drop(m_facebookFriendsLabel);
	drop(m_interactFriendButton);
	drop(selectedImage);
	drop(m_inboxButton);
	drop(m_friendsButton);
	drop(m_gamesButton);
	drop(m_homeButton);
	drop(m_inboxView);
	drop(m_friendsView);
	drop(m_gamesView);
	drop(m_homeView);
	drop(m_inboxLabel);
	drop(m_friendsLabel);
	drop(m_gamesLabel);
	drop(m_homeLabel);
	drop(m_recommendGameButton);
	drop(m_EditButton);
	drop(m_EditLabel);
	drop(m_AddFriends);
	drop(m_NewMessage);
	drop(m_infoButton);
	drop(back_button_label);
	drop(back_button_view);
	drop(activityIndicator);
	saveFileName.clear();

	m_IdsFromFBFriends.clear();

	dropScreen(avatarViewController);
	dropScreen(interactViewController);
	dropScreen(faceBookViewController);
	dropScreen(facebookFriendsTableView);
	dropScreen(sendMailViewController);
	dropScreen(smsController);

	webPagesTitles.clear();
	receivedData.reset();

	for (auto* timer : {&tandry_timer, &connectionTimer, &activityNotificationTimer})
		host::stopTimer(*timer);

	if (isViewLoaded())
		view()->removeFromSuperview();
	bIsInTandry = false;

	if (TandryStateTANDRY::Singleton != nullptr)
		TandryStateTANDRY::Singleton->SetQuit(true);
	// The loop ends within one pass once it sees the flag; a next opening starts a fresh one.
	if (m_worker.joinable())
		m_worker.join();

	deviceToken.clear();
	mUsername.clear();
	wipe(mPassword);

	if (application != nullptr)
		application->SetStatusBarOrientation(orientationBefore, false);
}

void tandryViewController::wipe(std::string& secret)
{
	for (char& c : secret)
		c = '\0';
	secret.clear();
}

void autoStartGame(int mode, const char* userName) {}
