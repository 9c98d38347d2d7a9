// Any bytes as an answer of the online service: through the response framing (header end,
// "Content-Length:", header removal), then as an answer body through the token dispatch and
// every user-record parser, and as a trophy list.
#include <cstddef>
#include <cstdint>
#include <string>

#include "TandryManager/TandryState.h"
#include "TandryManager/TrophyInfo.h"
#include "TandryManager/client/CIPhoneSocket.h"
#include "TandryManager/client/KYDebugOut.h"
#include "TandryManager/client/KynoPlayerHttp.h"
#include "TandryManager/client/KynoPlayerObserver.h"
#include "TandryManager/client/KynoPlayerUser.h"

namespace
{

void quietLog(const char*) {}

//! Runs the socket's framing over a response held in memory.
class FramingProbe : public tandry::CIPhoneSocket
{
public:
	FramingProbe() : CIPhoneSocket(nullptr, 80, nullptr) {}
	std::string frame(const std::string& bytes)
	{
		Response = bytes;
		CalculateTotalLength();
		RemoveHttpHeader();
		return Response;
	}
};

//! Checks that every payload handed on is as long as it says.
class CheckingObserver : public tandry::KynoPlayerObserver
{
public:
	void OnNetworkError() override {}
	void OnRequestTimeout(int) override {}
	void OnRequestSuccess(int, char* payload, int length) override
	{
		if (length < 0 || std::char_traits<char>::length(payload) != static_cast<std::size_t>(length))
			__builtin_trap();
	}
	void OnRequestFailure(int, int) override {}
};

void parseAnswer(tandry::KynoPlayerUser& user, const std::string& body)
{
	std::string bytes = body;
	user.GetHttp()->SetResponseData(bytes.data(), static_cast<int>(bytes.size()));
	user.OnUpdateParse();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static const bool quiet = (KY_DEBUG_SetSink(quietLog), true);
	static CheckingObserver observer;
	static tandry::KynoPlayerUser* user = [] {
		auto* made = new tandry::KynoPlayerUser();
		made->RegisterObserver(&observer);
		return made;
	}();
	(void)quiet;
	if (size > (1u << 16))
		return 0;
	const std::string input(reinterpret_cast<const char*>(data), size);

	FramingProbe probe;
	const std::string body = probe.frame(input);
	parseAnswer(*user, body);
	parseAnswer(*user, input);

	int count = 0;
	TrophyInfo* list = TandryStateTANDRY::processTrophyList(input.c_str(), static_cast<int>(input.size()), count);
	if ((list == nullptr) != (count == 0))
		__builtin_trap();
	delete[] list;
	return 0;
}
