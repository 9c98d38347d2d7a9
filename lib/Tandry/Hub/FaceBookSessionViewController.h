#ifndef TANDRY_HUB_FACEBOOKSESSIONVIEWCONTROLLER_H
#define TANDRY_HUB_FACEBOOKSESSIONVIEWCONTROLLER_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Hub/FaceBookUsersFields.h"
#include "hostsocial/HostSocialRequest.h"
#include "hostsocial/HostSocialSession.h"
#include "hostui/HostButton.h"
#include "hostui/HostLabel.h"
#include "hostui/HostViewController.h"

//! The hub's bridge to Facebook. The hub sets one mode (log in, log out, set the status, search
//! the friends), shows the screen's empty view and calls initView; the screen then drives the
//! network's session, dialogs and requests and reports the user, the friends found or the
//! log-out page to the hub. Its own controls are made but never placed. Main thread only.
class FaceBookSessionViewController : public host::HostViewController,
									  public host::IHostSocialSessionDelegate,
									  public host::IHostSocialRequestDelegate,
									  public host::IHostSocialDialogDelegate
{
public:
	FaceBookSessionViewController();
	~FaceBookSessionViewController() override;

	//! Resumes the saved session (loading the view, which makes the session); YES when resumed.
	bool resumeSession();
	//! Starts the mode the hub has set.
	void initView();

	// Session callbacks.
	void sessionDidLogin(host::HostSocialSession* session, long long uid) override;
	void sessionDidNotLogin(host::HostSocialSession* session) override;
	void sessionDidLogout(host::HostSocialSession* session) override;
	// Request and dialog callbacks.
	void requestDidLoad(host::HostSocialRequest* request, const host::SHostSocialResult& result) override;
	void requestDidFail(host::HostSocialRequest* request, int code, const std::string& description) override;
	void dialogDidFail(int code, const std::string& description) override;

	// The screen's requests (also the actions of its unplaced buttons).
	void getFriendsIds();
	void getFriendsInfo();
	void uploadPhoto(void* sender);
	void setStatus(void* sender);
	void revoke(void* sender);
	void askForStatusPermission(void* sender);
	void publishFeed(void* sender);
	void askPermission(void* sender);
	void back(void* sender);

	std::shared_ptr<host::HostLabel> _label;
	std::shared_ptr<host::HostButton> _permissionButton, _feedButton, _statusButton, _photoButton, _back, _loginButton;
	std::unique_ptr<host::HostSocialSession> _session;
	std::vector<FaceBookUsersFields> facebookFriends;
	bool m_bIsLoggedIn = false;
	bool m_bSearchFriends = false;
	bool m_bSetStatus = false;
	bool m_bLogin = false;
	bool m_bLogout = false;
	std::string statusString;
	std::string userName;
	std::shared_ptr<host::HostView> loadingView;
	//! The times a refused status request was sent again since the last status request of the user.
	int statusRetries = 0;

protected:
	void loadView() override;

private:
	void send(const std::string& method, const std::map<std::string, std::string>& params);
	void startActivityIndicator();
	void stopActivityIndicator();
	void showLoading(bool shown);
	void removeView();
	std::string friendsUids() const;
	void onUserAnswer(const host::SHostSocialResult& result);
	void onFriendsInfo(const host::SHostSocialResult& result);

	//! Requests still waiting for their answer; dropped with the screen.
	std::vector<std::shared_ptr<host::HostSocialRequest>> Pending;
};

#endif
