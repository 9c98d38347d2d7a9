#include "hosthttp/HostUrlConnection.h"

#include "hosthttp/HostHttpClient.h"
#include "hostloop/HostMainLoop.h"

namespace host
{

void HostUrlConnection::start(const SHostUrlRequest& request, IHostConnectionObserver* observer)
{
	HostMainLoop::Get().runInBackground([request, observer]() -> HostMainLoop::Task {
		SHostHttpResponse response;
		const bool answered = HostHttpClient::fetch(request, response);
		return [answered, response, observer, url = request.url] {
			if (observer == nullptr)
				return;
			if (!answered)
			{
				observer->ConnectionFailed(response.error, url);
				return;
			}
			observer->ConnectionReceivedResponse();
			if (!response.body.empty())
				observer->ConnectionReceivedData(response.body);
			observer->ConnectionFinishedLoading();
		};
	});
}

} // namespace host
