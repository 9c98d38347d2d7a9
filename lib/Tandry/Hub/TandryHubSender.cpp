#include "Hub/TandryHubSender.h"

#include "TandryManager/client/KYDebugOut.h"
#include "hosthttp/HostHttpClient.h"
#include "hostloop/HostMainLoop.h"

void TandryHubSender::send(const host::SHostUrlRequest& request, Done done)
{
	const std::weak_ptr<char> alive = Alive;
	host::HostMainLoop::Get().runInBackground([this, request, alive, done]() -> host::HostMainLoop::Task {
		host::SHostHttpResponse response;
		const bool answered = host::HostHttpClient::fetch(request, response);
		return [this, alive, done, answered, body = std::move(response.body)]() mutable {
			if (alive.expired() || !answered)
				return;
			if (body.size() > kMaxAnswerBytes)
			{
				KY_DEBUG_OUT("[TandryHubSender] an answer of %zu bytes is cut to %zu\n", body.size(), kMaxAnswerBytes);
				Dropped += body.size() - kMaxAnswerBytes;
				body.resize(kMaxAnswerBytes);
			}
			if (done)
				done(body);
		};
	});
}
