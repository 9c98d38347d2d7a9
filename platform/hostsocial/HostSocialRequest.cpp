/*
 * Logs a REST call in the shared script, takes its scripted answer at once and hands that answer
 * to the delegate from a main-loop task.
 */
#include "hostsocial/HostSocialRequest.h"

#include "hostloop/HostMainLoop.h"
#include "hostsocial/HostSocialScript.h"

namespace host
{

std::shared_ptr<HostSocialRequest> HostSocialRequest::make(IHostSocialRequestDelegate* delegate)
{
	return std::shared_ptr<HostSocialRequest>(new HostSocialRequest(delegate));
}

void HostSocialRequest::call(const std::string& method, const std::map<std::string, std::string>& params)
{
	Method = method;
	HostSocialScript& script = HostSocialScript::Get();
	script.calls.push_back({method, params});
	const HostSocialScript::SAnswer answer = script.takeAnswer(method);
	// The task's copy keeps the request alive; shared_from_this needs a shared_ptr owner, which
	// make() provides.
	std::shared_ptr<HostSocialRequest> self = shared_from_this();
	HostMainLoop::Get().post([self, answer] {
		// Read when the task runs, so a cancel() made after call() still counts.
		if (self->Delegate == nullptr)
			return;
		if (answer.errorCode != 0)
			self->Delegate->requestDidFail(self.get(), answer.errorCode, answer.description);
		else
			self->Delegate->requestDidLoad(self.get(), answer.result);
	});
}

} // namespace host
