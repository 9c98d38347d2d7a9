// The hub's request filter, its page events, the watchdogs and the page-load spinner.
#include <strings.h>

#include "Hub/BadgeNumber.h"
#include "Hub/InteractViewController.h"
#include "Hub/TandryHubCommands.h"
#include "Hub/TandryHubTexts.h"
#include "Hub/tandryViewController.h"
#include "TandryManager/TandryState.h"
#include "TandryManager/client/KYApiStrings.h"
#include "TandryManager/client/KYDebugOut.h"
#include "hosthttp/HostUrl.h"
#include "hostloop/HostMainLoop.h"

using tandry::hubText;

bool tandryViewController::webViewShouldStartLoadWithRequest(host::HostWebView* webView, const host::SHostUrlRequest& request, int navigationType)
{
	bNoBackground = 0;
	host::stopTimer(connectionTimer);
	connectionTimer = host::HostMainLoop::Get().scheduleTimer(kWatchdogSeconds, true, [this](host::HostTimer* timer) { showHTTPNotConnected(timer); });
	if (popup_AnimState != 0)
		cancelPopupMessages();
	browser_haveActivity = 1;
	const std::string& address = request.url;

	const TandryHubCommands::SMarkers markers = TandryHubCommands::readMarkers(address);
	if (markers.transition >= 0)
		nTransition = markers.transition;
	if (markers.pagesToRemove >= 0)
		nPagesToRemove = markers.pagesToRemove;
	if (markers.noBackground)
		bNoBackground = 1;

	const TandryHubCommands::E_COMMAND command = TandryHubCommands::classify(address, settings.serviceBase);
	if (command != TandryHubCommands::EC_NONE && !TandryHubCommands::mayCommand(request.originUrl, settings.serviceBase))
	{
		KY_DEBUG_OUT("[tandryViewController] a page of another site asked for the command %s; refused\n", TandryHubCommands::kCommandNames[command]);
		return false;
	}

	switch (command)
	{
	case TandryHubCommands::EC_CHOOSE_PHOTO:
	case TandryHubCommands::EC_USER_CAMERA:
		openAvatarChooser(command == TandryHubCommands::EC_USER_CAMERA);
		return false;
	case TandryHubCommands::EC_LOGOUT:
		logoutFromService();
		break;
	case TandryHubCommands::EC_UPLOAD:
		uploadSaveFile(saveFileName);
		return false;
	case TandryHubCommands::EC_DOWNLOAD:
		downloadSaveFile(saveFileName);
		return false;
	case TandryHubCommands::EC_FACEBOOK_LOGIN:
	case TandryHubCommands::EC_FACEBOOK_LOGOUT:
		facebookLogin(command == TandryHubCommands::EC_FACEBOOK_LOGIN);
		return false;
	case TandryHubCommands::EC_FACEBOOK_INVITE:
	{
		const std::string invite = webView->stringByEvaluatingJavaScriptFromString("strFacebookInvite");
		if (!invite.empty())
			setFaceBookStatus(invite);
		return false;
	}
	default:
		break;
	}

	isStillConnected = !connection_was_ok;
	startActivityTimer();

	if (navigationType != host::EHNT_LINK_CLICKED)
	{
		if (!settings.storePrefix.empty() && address.compare(0, settings.storePrefix.size(), settings.storePrefix) == 0 && application != nullptr)
			application->OpenURL(address);
		return true;
	}
	switch (command)
	{
	case TandryHubCommands::EC_SHOW_INVITE_EMAIL:
		sendMail(1, "1", address);
		isStillConnected = true;
		return false;
	case TandryHubCommands::EC_EMAIL_SEARCH:
		sendMails();
		isStillConnected = true;
		return false;
	case TandryHubCommands::EC_FACEBOOK_SEARCH:
		getFacebookFriends();
		isStillConnected = true;
		return false;
	default:
		break;
	}
	if (bIsInTandry && !webViews.empty())
		followLink(address);
	return false;
}

void tandryViewController::webViewDidFinishLoad(host::HostWebView* webView)
{
	if (!bIsInTandry)
		return;
	stopActivityTimer();
	connection_was_ok = true;
	isStillConnected = true;
	m_titleLabel->text = webView->stringByEvaluatingJavaScriptFromString("document.title");
	pageShown(webView);

	if (webView->url().find(searchFriendsPrefix()) != std::string::npos)
	{
		int count = KY_API_ATOI(webView->stringByEvaluatingJavaScriptFromString("iIdsNo").c_str());
		if (count > 0)
		{
			m_contentView->addSubview(m_facebookFriendsButton);
			m_contentView->addSubview(m_facebookFriendsLabel);
			if (count > kMaxNotFoundIds)
			{
				KY_DEBUG_OUT("[tandryViewController] the page lists %d ids; the first %d are read\n", count, kMaxNotFoundIds);
				count = kMaxNotFoundIds;
			}
			m_IdsFromFBFriends.clear();
			for (int i = 0; i < count; ++i)
				m_IdsFromFBFriends.push_back(webView->stringByEvaluatingJavaScriptFromString("aNotFoundIds[" + std::to_string(i) + "]"));
		}
	}

	if (TandryHubCommands::isServicePage(webView->url(), settings.serviceBase))
		readLoginVariables(webView);
	else if (!webView->stringByEvaluatingJavaScriptFromString("sUserUid").empty() || !webView->stringByEvaluatingJavaScriptFromString("strPassword").empty() ||
			 !webView->stringByEvaluatingJavaScriptFromString("strFacebookMessage").empty())
		KY_DEBUG_OUT("[tandryViewController] a page of another site set login, user or post variables; they are ignored\n");

	if (inboxBadge)
		inboxBadge->drawWithCount(KY_API_ATOI(webView->stringByEvaluatingJavaScriptFromString("iInboxMessages").c_str()));
	if (gamesBadge)
		gamesBadge->drawWithCount(KY_API_ATOI(webView->stringByEvaluatingJavaScriptFromString("iGamesMessages").c_str()));
	if (friendsBadge)
		friendsBadge->drawWithCount(KY_API_ATOI(webView->stringByEvaluatingJavaScriptFromString("iFriendsMessages").c_str()));

	const std::string invited = webView->stringByEvaluatingJavaScriptFromString("bHasSentInvitation");
	if (!invited.empty() && strcasecmp(invited.c_str(), "1") == 0 && interactViewController)
	{
		autoStartGame(1, interactViewController->userNameString.c_str());
		quitTANDRY(nullptr);
	}

	bNoBackground = 0;
	nPagesToRemove = 0;
	browser_haveActivity = 0;
}

void tandryViewController::readLoginVariables(host::HostWebView* page)
{
	const std::string uid = page->stringByEvaluatingJavaScriptFromString("sUserUid");
	if (!uid.empty() && TandryStateTANDRY::Singleton != nullptr)
	{
		TandryStateTANDRY* state = TandryStateTANDRY::Singleton;
		state->setUserUid(uid.c_str());
		state->setUserNumber(page->stringByEvaluatingJavaScriptFromString("iUserId").c_str());
		state->SetTrophyJob();
	}

	std::string password = page->stringByEvaluatingJavaScriptFromString("strPassword");
	if (!password.empty())
	{
		mPassword = password;
		mUsername = page->stringByEvaluatingJavaScriptFromString("strUserName");
		bAutologin = KY_API_ATOI(page->stringByEvaluatingJavaScriptFromString("blnRememberMe").c_str()) == 1 ? 1 : 0;
		SaveUserInfo(bAutologin != 0, mUsername.c_str(), mPassword.c_str());
		wipe(password);
	}

	const std::string status = page->stringByEvaluatingJavaScriptFromString("strFacebookMessage");
	if (!status.empty())
		setFaceBookStatus(status);
}

void tandryViewController::webViewDidFailLoadWithError(host::HostWebView* webView, const std::string& error)
{
	if (application != nullptr)
		application->activityIndicatorShown = false;
}

void tandryViewController::showHTTPErrorConnection(host::HostTimer* timer)
{
	if (connection_was_ok)
		return;
	releaseAllObjectsFromSuperview();
	showAlert(hubText(tandry::TXT_TANDRY_NET_ERROR));
}

void tandryViewController::showHTTPNotConnected(host::HostTimer* timer)
{
	if (isStillConnected)
		return;
	stopActivityTimer();
	isStillConnected = true;
	showAlert(hubText(tandry::TXT_TANDRY_NET_ERROR));
}

void tandryViewController::stopActivityTimer()
{
	if (activityIndicator)
		activityIndicator->stopAnimating();
}

void tandryViewController::startActivityTimer()
{
	stopActivityTimer();
	host::stopTimer(activityNotificationTimer);
	activityNotificationTimer =
		host::HostMainLoop::Get().scheduleTimer(kSpinnerDelaySeconds, false, [this](host::HostTimer* timer) { startActivityNotificationMethod(timer); });
}

void tandryViewController::startActivityNotificationMethod(host::HostTimer* timer)
{
	if (browser_haveActivity && activityIndicator)
		activityIndicator->startAnimating();
}

void tandryViewController::ConnectionReceivedResponse() { receivedData = std::make_unique<std::string>(); }

void tandryViewController::connectionDidReceiveData(const std::string& bytes)
{
	if (receivedData)
		receivedData->append(bytes);
}

void tandryViewController::connectionDidFinishLoading()
{
	// The service's answer to a background post is not used.
	receivedData.reset();
}
