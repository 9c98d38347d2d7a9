#ifndef PLATFORM_HOSTSOCIAL_HOSTSOCIALSESSION_H
#define PLATFORM_HOSTSOCIAL_HOSTSOCIALSESSION_H

#include <string>

#include "hostsocial/IHostSocialDelegates.h"

namespace host
{

//! A social-network session (the client package's session object), played by HostSocialScript.
//! The application secret is kept only to open the session and is never logged.
class HostSocialSession
{
public:
	HostSocialSession(const std::string& key, const std::string& secret, IHostSocialSessionDelegate* delegate);

	//! Resumes the saved session: YES and the logged-in callback at once when there is one.
	bool resume();
	//! The login dialog: logs in (callback) or is cancelled, as the script says.
	void showLoginDialog();
	//! Ends the session; the logged-out callback follows.
	void logout();

	bool isConnected() const { return Connected; }
	long long uid() const { return Uid; }
	const std::string& key() const { return Key; }

private:
	void loggedIn();

	std::string Key;
	std::string Secret;
	IHostSocialSessionDelegate* Delegate;
	bool Connected = false;
	long long Uid = 0;
};

} // namespace host

#endif
