/*
 * Plays login, resume and logout by reading and updating the shared script, calling the delegate
 * directly before each method returns.
 */
#include "hostsocial/HostSocialSession.h"

#include "hostsocial/HostSocialScript.h"

namespace host
{

HostSocialSession::HostSocialSession(const std::string& key, const std::string& secret, IHostSocialSessionDelegate* delegate)
	: Key(key), Secret(secret), Delegate(delegate)
{
}

void HostSocialSession::loggedIn()
{
	// State is set before the callback, so the delegate already sees isConnected() and uid() up to
	// date.
	Connected = true;
	Uid = HostSocialScript::Get().uid;
	if (Delegate)
		Delegate->sessionDidLogin(this, Uid);
}

bool HostSocialSession::resume()
{
	if (!HostSocialScript::Get().savedSession)
		return false;
	loggedIn();
	return true;
}

void HostSocialSession::showLoginDialog()
{
	HostSocialScript& script = HostSocialScript::Get();
	script.dialogs.push_back("login");
	if (script.loginSucceeds)
	{
		// Lets a later resume() succeed, until logout() or a script reset clears it.
		script.savedSession = true;
		loggedIn();
	}
	else if (Delegate)
		Delegate->sessionDidNotLogin(this);
}

void HostSocialSession::logout()
{
	Connected = false;
	HostSocialScript::Get().savedSession = false;
	if (Delegate)
		Delegate->sessionDidLogout(this);
}

} // namespace host
