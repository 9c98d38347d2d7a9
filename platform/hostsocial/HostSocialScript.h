#ifndef PLATFORM_HOSTSOCIAL_HOSTSOCIALSCRIPT_H
#define PLATFORM_HOSTSOCIAL_HOSTSOCIALSCRIPT_H

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "hostsocial/SHostSocialResult.h"

namespace host
{

//! The social network as this host plays it (there is no network client on Linux): whether a
//! saved session resumes, how the login and permission dialogs end, and the canned answer of each
//! REST method; it keeps a log of the calls made. Main thread only.
class HostSocialScript
{
public:
	static HostSocialScript& Get();

	//! One canned answer: a result, or a failure code (non-zero) with its description.
	struct SAnswer
	{
		SHostSocialResult result;
		int errorCode = 0;
		std::string description;
	};
	//! One REST call as it was made.
	struct SCall
	{
		std::string method;
		std::map<std::string, std::string> params;
	};

	//! Back to no saved session, logins that succeed with uid 1, no answers and empty logs.
	void reset();
	//! Queues the answer of the next call of that method; a method with no answer queued gets an
	//! empty result.
	void answer(const std::string& method, const SAnswer& next);
	SAnswer takeAnswer(const std::string& method);

	bool savedSession = false;
	long long uid = 1;
	bool loginSucceeds = true;
	bool permissionSucceeds = true;

	std::vector<SCall> calls;
	//! "login" and "permission:<name>" for each dialog shown.
	std::vector<std::string> dialogs;

private:
	std::map<std::string, std::deque<SAnswer>> Answers;
};

} // namespace host

#endif
