#include "Hub/FaceBookSessionViewController.h"

#include <algorithm>
#include <cstdio>

#include "Hub/tandryViewController.h"
#include "TandryManager/client/KYDebugOut.h"
#include "hosthttp/HostHttpClient.h"
#include "hostsocial/HostSocialPermissionDialog.h"
#include "hostui/HostImageDecoder.h"

namespace
{
// A status refused for want of the permission is sent again at most this often in a row.
constexpr int kStatusRetries = 3;
constexpr double kPictureSeconds = 10.0;
const host::SHostColor kSessionGrey{0.5, 0.5, 0.5, 1};

std::shared_ptr<host::HostButton> taskButton(const host::SHostRect& frame, const char* title, std::function<void()> action)
{
	auto button = std::make_shared<host::HostButton>(frame);
	button->title = title;
	button->hidden = true;
	button->setBackgroundColor(kSessionGrey);
	button->addTarget([action](host::HostButton*) { action(); });
	return button;
}

std::string field(const host::SHostSocialResult::Row& row, const char* name)
{
	const auto found = row.find(name);
	return found != row.end() && found->second ? *found->second : std::string();
}
} // namespace

FaceBookSessionViewController::FaceBookSessionViewController() = default;

FaceBookSessionViewController::~FaceBookSessionViewController()
{
	for (const auto& request : Pending)
		request->cancel();
	facebookFriends.clear();
}

void FaceBookSessionViewController::loadView()
{
	const STandryHubSettings& settings = tandryViewController::sharedSingleton()->settings;
	_session = std::make_unique<host::HostSocialSession>(settings.facebookAppKey, settings.facebookAppSecret, this);

	auto root = std::make_shared<host::HostView>(host::SHostRect{0, 0, 0, 0});
	root->setBackgroundColor({0, 0, 0, 1});
	setView(root);

	_label = std::make_shared<host::HostLabel>(host::SHostRect{0, 10, 320, 50});
	_label->hidden = true;
	_permissionButton = taskButton({110, 200, 100, 30}, "grant access", [this] { revoke(nullptr); });
	_feedButton = taskButton({110, 250, 100, 30}, "Feed", [this] { publishFeed(nullptr); });
	_statusButton = taskButton({110, 250, 100, 30}, "set status", [this] { setStatus(nullptr); });
	_photoButton = taskButton({110, 350, 100, 30}, "upload photo", [this] { uploadPhoto(nullptr); });
	_back = taskButton({110, 300, 100, 30}, "back", [this] { back(nullptr); });
	_back->hidden = false;
	_loginButton = std::make_shared<host::HostButton>(host::SHostRect{110, 80, 100, 50});

	loadingView = std::make_shared<host::HostView>(host::SHostRect{0, 0, 320, 480});
	loadingView->setBackgroundColor({0.83, 0.83, 0.83, 1});
	loadingView->hidden = !m_bSearchFriends;
	auto loading = std::make_shared<host::HostLabel>(host::SHostRect{0, 165, 320, 30});
	loading->text = m_bSetStatus ? "Setting status..." : (m_bLogout ? "Logout..." : "Loading...");
	loadingView->addSubview(loading);

	// What the screen's view-did-load does: the saved session comes back.
	_session->resume();
}

bool FaceBookSessionViewController::resumeSession()
{
	const bool loaded = isViewLoaded();
	view();
	if (!loaded)
		return _session->isConnected();
	return _session->isConnected() || _session->resume();
}

void FaceBookSessionViewController::showLoading(bool shown)
{
	if (loadingView)
		loadingView->hidden = !shown;
}

void FaceBookSessionViewController::initView()
{
	view();
	facebookFriends.clear();
	if (m_bSearchFriends && m_bIsLoggedIn)
		showLoading(true);
	else if (m_bSetStatus && m_bIsLoggedIn)
	{
	}
	else if (m_bLogin)
	{
		showLoading(true);
		_session->showLoginDialog();
	}
	else if (m_bLogout)
		showLoading(true);
	else if (m_bIsLoggedIn)
		showLoading(false);
	else
	{
		showLoading(true);
		_session->showLoginDialog();
	}
}

void FaceBookSessionViewController::startActivityIndicator()
{
	tandryViewController* hub = tandryViewController::sharedSingleton();
	hub->browser_haveActivity = 1;
	hub->startActivityTimer();
}

void FaceBookSessionViewController::stopActivityIndicator()
{
	tandryViewController* hub = tandryViewController::sharedSingleton();
	hub->browser_haveActivity = 0;
	hub->stopActivityTimer();
}

void FaceBookSessionViewController::removeView()
{
	if (isViewLoaded())
		view()->removeFromSuperview();
}

void FaceBookSessionViewController::send(const std::string& method, const std::map<std::string, std::string>& params)
{
	std::shared_ptr<host::HostSocialRequest> request = host::HostSocialRequest::make(this);
	Pending.push_back(request);
	startActivityIndicator();
	request->call(method, params);
}

void FaceBookSessionViewController::sessionDidLogin(host::HostSocialSession* session, long long uid)
{
	(void)session;
	_label->text.clear();
	_permissionButton->hidden = false;
	_statusButton->hidden = false;
	m_bIsLoggedIn = true;
	char query[96];
	std::snprintf(query, sizeof(query), "select uid,name from user where uid == %lld", uid);
	send("facebook.fql.query", {{"query", query}});
	const bool modeRunning = (m_bSearchFriends && m_bIsLoggedIn) || (m_bSetStatus && m_bIsLoggedIn) || m_bLogin || m_bLogout;
	if (!modeRunning)
		showLoading(false);
	stopActivityIndicator();
}

void FaceBookSessionViewController::sessionDidNotLogin(host::HostSocialSession* session)
{
	(void)session;
	_label->text = "Canceled login";
	m_bIsLoggedIn = false;
	stopActivityIndicator();
	if (m_bLogin || m_bLogout)
		removeView();
}

void FaceBookSessionViewController::sessionDidLogout(host::HostSocialSession* session)
{
	(void)session;
	_label->text = "Disconnected";
	for (const auto& button : {_permissionButton, _feedButton, _statusButton, _photoButton})
		button->hidden = true;
	m_bIsLoggedIn = false;
	stopActivityIndicator();
	if (!m_bLogout)
		return;
	tandryViewController* hub = tandryViewController::sharedSingleton();
	tandry::urlAddressTandry = hub->settings.serviceBase + "/tandry/account/facebook-logout/after=yes";
	hub->nTransition = 0;
	hub->nPagesToRemove = 1;
	hub->gotoUrlAddress(false);
	removeView();
}

void FaceBookSessionViewController::requestDidLoad(host::HostSocialRequest* request, const host::SHostSocialResult& result)
{
	const std::string method = request->method();
	Pending.erase(std::remove_if(Pending.begin(), Pending.end(), [request](const auto& p) { return p.get() == request; }), Pending.end());
	stopActivityIndicator();
	if (method == "facebook.fql.query")
		onUserAnswer(result);
	else if (method == "facebook.users.setStatus")
	{
		statusRetries = 0;
		_label->text = result.value == "1" ? "Status successfully set" : "Problem setting status";
		if (m_bSetStatus)
			removeView();
	}
	else if (method == "facebook.photos.upload")
		_label->text = "Uploaded with pid " + (result.rows.empty() ? std::string() : field(result.rows.front(), "pid"));
	else if (method == "facebook.friends.get")
	{
		for (const std::string& uid : result.list)
			facebookFriends.emplace_back(uid, std::string());
		_label->text = "Friends " + std::to_string(facebookFriends.size()) + " ceva";
		getFriendsInfo();
	}
	else if (method == "facebook.users.getinfo")
		onFriendsInfo(result);
	else if (method == "facebook.users.hasAppPermission")
	{
		if (result.value != "1")
			askPermission(nullptr);
		setStatus(nullptr);
	}
}

void FaceBookSessionViewController::onUserAnswer(const host::SHostSocialResult& result)
{
	if (result.rows.empty())
	{
		// No user in the answer: nobody is reported to the service; a log-out still goes on.
		KY_DEBUG_OUT("[FaceBookSessionViewController] the user query found nobody\n");
		dialogDidFail(0, "no user");
		if (m_bLogout)
			_session->logout();
		return;
	}
	const host::SHostSocialResult::Row& row = result.rows.front();
	const std::string name = field(row, "name");
	const std::string uid = field(row, "uid");
	userName = name;
	tandryViewController* hub = tandryViewController::sharedSingleton();
	if (!m_bLogout)
	{
		hub->sendForSaveFacebookData(uid, name);
		hub->sendForSaveFacebookDataFromAutoLogin(uid, name);
	}
	_label->text = "Logged in as " + name;
	if (m_bLogin)
	{
		hub->gotoUrlForSaveFacebookData(uid, name);
		removeView();
	}
	else if (m_bLogout)
		_session->logout();
	if (m_bSearchFriends)
		getFriendsIds();
	else if (m_bSetStatus)
	{
		showLoading(true);
		askForStatusPermission(nullptr);
	}
}

void FaceBookSessionViewController::onFriendsInfo(const host::SHostSocialResult& result)
{
	const std::size_t count = std::min(result.rows.size(), facebookFriends.size());
	for (std::size_t i = 0; i < count; ++i)
	{
		FaceBookUsersFields& friendFields = facebookFriends[i];
		const host::SHostSocialResult::Row& row = result.rows[i];
		friendFields.urlToPicture = field(row, "pic_square");
		friendFields.name = field(row, "name");
		friendFields.pictureImage.reset();
		if (friendFields.urlToPicture.empty())
			continue;
		host::SHostUrlRequest picture;
		picture.url = friendFields.urlToPicture;
		picture.timeoutSeconds = kPictureSeconds;
		host::SHostHttpResponse answer;
		if (host::HostHttpClient::fetch(picture, answer) && answer.status == 200)
			friendFields.pictureImage = host::DecodeHostImage(friendFields.urlToPicture, answer.body);
		else
			KY_DEBUG_OUT("[FaceBookSessionViewController] a friend's picture could not be downloaded\n");
	}
	if (m_bSearchFriends)
	{
		removeView();
		tandryViewController::sharedSingleton()->sendForSearchFacebookData(facebookFriends);
	}
	_label->text.clear();
	std::stable_sort(facebookFriends.begin(), facebookFriends.end(),
					 [](const FaceBookUsersFields& a, const FaceBookUsersFields& b) { return usersSortByName(a, b, nullptr) < 0; });
}

void FaceBookSessionViewController::requestDidFail(host::HostSocialRequest* request, int code, const std::string& description)
{
	const std::string method = request->method();
	Pending.erase(std::remove_if(Pending.begin(), Pending.end(), [request](const auto& p) { return p.get() == request; }), Pending.end());
	dialogDidFail(code, description);
	if (method != "facebook.users.setStatus" || code != 250)
		return;
	// The permission dialog may still be open: the status goes again, a few times at most.
	if (statusRetries >= kStatusRetries)
	{
		KY_DEBUG_OUT("[FaceBookSessionViewController] the status was refused %d times; it is not sent again\n", statusRetries + 1);
		statusRetries = 0;
		return;
	}
	++statusRetries;
	const int retries = statusRetries;
	setStatus(nullptr);
	statusRetries = retries;
}

void FaceBookSessionViewController::dialogDidFail(int code, const std::string& description)
{
	_label->text = "Error(" + std::to_string(code) + ") " + description;
	stopActivityIndicator();
}

std::string FaceBookSessionViewController::friendsUids() const
{
	std::string uids;
	for (const FaceBookUsersFields& f : facebookFriends)
		uids += f.uid + ",";
	return uids;
}

void FaceBookSessionViewController::getFriendsIds() { send("facebook.friends.get", {}); }

void FaceBookSessionViewController::getFriendsInfo() { send("facebook.users.getinfo", {{"uids", friendsUids()}, {"fields", "name,pic_square"}}); }

void FaceBookSessionViewController::uploadPhoto(void* sender)
{
	(void)sender;
	send("facebook.users.getinfo", {{"uids", friendsUids()}, {"fields", "name,pic_square,proxied_email,contact_email,email,email_hashes,proxied_email"}});
}

void FaceBookSessionViewController::setStatus(void* sender)
{
	(void)sender;
	statusRetries = 0;
	send("facebook.users.setStatus", {{"status", statusString}, {"status_includes_verb", "true"}});
}

void FaceBookSessionViewController::revoke(void* sender)
{
	(void)sender;
	send("facebook.Auth.revokeExtendedPermission", {{"perm", "status_update"}});
}

void FaceBookSessionViewController::askForStatusPermission(void* sender)
{
	(void)sender;
	send("facebook.users.hasAppPermission", {{"ext_perm", "status_update"}});
}

void FaceBookSessionViewController::publishFeed(void* sender)
{
	(void)sender;
	send("facebook.users.hasAppPermission", {{"ext_perm", "email"}});
}

void FaceBookSessionViewController::askPermission(void* sender)
{
	(void)sender;
	host::HostSocialPermissionDialog::show("status_update", this);
}

void FaceBookSessionViewController::back(void* sender)
{
	(void)sender;
	removeView();
}
