// The hub's Facebook actions: the Facebook screen in its modes, the friends list, and the
// Facebook data sent to the service.
#include <algorithm>

#include "Hub/FaceBookFriendsTableViewController.h"
#include "Hub/FaceBookSessionViewController.h"
#include "Hub/TandryHubForm.h"
#include "Hub/tandryViewController.h"
#include "hosthttp/HostUrlConnection.h"

namespace
{
constexpr double kFacebookRequestSeconds = 10.0;

void setModes(FaceBookSessionViewController& screen, bool searchFriends, bool setStatus, bool login, bool logout)
{
	screen.m_bSearchFriends = searchFriends;
	screen.m_bSetStatus = setStatus;
	screen.m_bLogin = login;
	screen.m_bLogout = logout;
}
} // namespace

FaceBookSessionViewController& tandryViewController::facebookScreen()
{
	if (!faceBookViewController)
		faceBookViewController = std::make_shared<FaceBookSessionViewController>();
	return *faceBookViewController;
}

void tandryViewController::showFacebookScreen()
{
	openScreen(*faceBookViewController);
	faceBookViewController->initView();
}

void tandryViewController::getFacebookFriends()
{
	FaceBookSessionViewController& screen = facebookScreen();
	screen.resumeSession();
	browser_haveActivity = 0;
	setModes(screen, true, false, false, false);
	showFacebookScreen();
}

void tandryViewController::setFaceBookStatus(const std::string& text)
{
	FaceBookSessionViewController& screen = facebookScreen();
	setModes(screen, false, true, false, false);
	screen.statusString = text;
	screen.resumeSession();
	showFacebookScreen();
}

void tandryViewController::facebookLogin(bool login)
{
	FaceBookSessionViewController& screen = facebookScreen();
	setModes(screen, false, false, login, !login);
	const bool resumed = screen.resumeSession();
	if (!resumed && !login)
	{
		// Nobody is logged in to Facebook: the service only has to hear of the log-out.
		tandry::urlAddressTandry = settings.serviceBase + "/tandry/account/facebook-logout/after=yes";
		nTransition = 0;
		nPagesToRemove = 1;
		gotoUrlAddress(false);
		return;
	}
	if (login && !webViews.empty())
	{
		const std::string status = webViews.back()->stringByEvaluatingJavaScriptFromString("strFacebookLoginStatus");
		if (!status.empty())
		{
			screen.m_bSetStatus = true;
			screen.statusString = status;
		}
	}
	showFacebookScreen();
}

void tandryViewController::viewFacebookFriends(void* sender)
{
	std::vector<FaceBookUsersFields> friends;
	if (faceBookViewController)
		friends = faceBookViewController->facebookFriends;
	if (facebookFriendsTableView && facebookFriendsTableView->isViewLoaded())
		facebookFriendsTableView->view()->removeFromSuperview();
	facebookFriendsTableView = std::make_shared<FaceBookFriendsTableViewController>(FaceBookFriendsTableViewController::ETS_PLAIN);
	// Only the friends the service did not find are listed.
	friends.erase(std::remove_if(friends.begin(), friends.end(),
								 [this](const FaceBookUsersFields& f) {
									 return std::find(m_IdsFromFBFriends.begin(), m_IdsFromFBFriends.end(), f.uid) == m_IdsFromFBFriends.end();
								 }),
				  friends.end());
	facebookFriendsTableView->listOfItems = friends;
	if (isViewLoaded())
		view()->addSubview(facebookFriendsTableView->view());
}

void tandryViewController::sendForSearchFacebookData(const std::vector<FaceBookUsersFields>& friends)
{
	std::string body;
	for (const FaceBookUsersFields& f : friends)
		body += "&id[]=" + tandry::formValue(f.uid);
	postToCurrentPage("/tandry/friends/search-friends", body);
}

void tandryViewController::gotoUrlForSaveFacebookData(const std::string& uid, const std::string& name)
{
	if (webViews.empty())
		return;
	std::string joined = name;
	std::replace(joined.begin(), joined.end(), ' ', '_');
	host::SHostUrlRequest request;
	request.url = settings.serviceBase + "/tandry/account/facebook-login/id/" + tandry::pathSegment(uid) + "/name/" + tandry::pathSegment(joined);
	request.timeoutSeconds = kFacebookRequestSeconds;
	nTransition = 0;
	webViews.back()->loadRequest(request);
}

void tandryViewController::postInBackground(const char* path, const std::string& uid, const std::string& name)
{
	host::SHostUrlRequest request;
	request.url = settings.serviceBase + path;
	request.method = "POST";
	request.timeoutSeconds = kFacebookRequestSeconds;
	request.body = "&id=" + tandry::formValue(uid) + "&name=" + tandry::formValue(name);
	host::HostUrlConnection::start(request, this);
}

void tandryViewController::sendForSaveFacebookData(const std::string& uid, const std::string& name)
{
	postInBackground("/tandry/friends/save-facebook-data", uid, name);
}

void tandryViewController::sendForSaveFacebookDataFromAutoLogin(const std::string& uid, const std::string& name)
{
	postInBackground("/tandry/account/facebook-login", uid, name);
}
