/*
 * Holds the one shared script and serves each method's queued answers first in, first out.
 */
#include "hostsocial/HostSocialScript.h"

namespace host
{

HostSocialScript& HostSocialScript::Get()
{
	static HostSocialScript script;
	return script;
}

void HostSocialScript::reset() { *this = HostSocialScript(); }

void HostSocialScript::answer(const std::string& method, const SAnswer& next) { Answers[method].push_back(next); }

HostSocialScript::SAnswer HostSocialScript::takeAnswer(const std::string& method)
{
	std::deque<SAnswer>& queue = Answers[method];
	// An unscripted method gets errorCode 0, which HostSocialRequest delivers as a load, not a
	// failure.
	if (queue.empty())
		return SAnswer();
	SAnswer next = queue.front();
	queue.pop_front();
	return next;
}

} // namespace host
