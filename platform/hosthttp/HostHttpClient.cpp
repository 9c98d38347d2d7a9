/*
 * Turns one request into one blocking libcurl transfer, and its outcome into either a filled
 * response or an error text. fetch checks the address, header lines and method before it starts
 * libcurl, then sets the options, builds the header list and performs the transfer. While that
 * runs, libcurl calls back to store the body and to ask about cancelling; both callbacks share one
 * record on fetch's stack. Status and headers are copied out before the handle is freed, and a
 * failure code is mapped to a message.
 */
#include "hosthttp/HostHttpClient.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "hosthttp/HostUrl.h"

namespace host
{
namespace
{

// Replaces the whole response, so no status, header or body from an earlier step survives beside
// the error. Returning false lets callers fail in a single return statement.
bool httpClientFailWith(SHostHttpResponse& response, const std::string& why)
{
	response = SHostHttpResponse();
	response.error = why;
	return false;
}

// Failures of the answer or of the other side's certificate are the server's fault, not the
// network's: they get a line of their own.
bool httpClientFailLoudly(SHostHttpResponse& response, const std::string& why)
{
	std::fprintf(stderr, "[host] %s\n", why.c_str());
	return httpClientFailWith(response, why);
}

// What the two callbacks and fetch share during one transfer. cancel is borrowed from the request
// and is null when the request has no flag.
struct SHttpClientTransfer
{
	std::string body;
	bool tooLarge = false;
	const std::atomic<bool>* cancel = nullptr;
};

// libcurl calls this for each piece of the body as it arrives. The stored size never passes the
// limit, so the subtraction cannot wrap: with 16777116 bytes kept, 100 more fit and 101 do not.
// tooLarge records why the transfer was stopped, since libcurl itself reports just a write error.
std::size_t httpClientKeepBody(char* bytes, std::size_t size, std::size_t count, void* user)
{
	SHttpClientTransfer& transfer = *static_cast<SHttpClientTransfer*>(user);
	const std::size_t got = size * count;
	if (got > HostHttpClient::kMaxAnswerBytes - transfer.body.size())
	{
		transfer.tooLarge = true;
		return CURL_WRITEFUNC_ERROR;
	}
	transfer.body.append(bytes, got);
	return got;
}

// A result other than 0 makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which becomes the "was
// cancelled" message. The flag is atomic because another thread may set it while this one is
// blocked in the transfer.
int httpClientProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
	const SHttpClientTransfer& transfer = *static_cast<const SHttpClientTransfer*>(user);
	return transfer.cancel != nullptr && transfer.cancel->load() ? 1 : 0;
}

// Requests may start on several threads at once; call_once lets one of them initialise libcurl
// while the others wait for it to finish.
void httpClientInitOnce()
{
	static std::once_flag once;
	std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The reason a transfer ended without an answer, in the words the callers have always shown.
bool httpClientFailure(CURLcode code, const char* detail, const std::string& host, const SHttpClientTransfer& transfer,
	SHostHttpResponse& response)
{
	// libcurl's own detail is preferred, being more specific; the general text for the code stands
	// in when the buffer stayed empty.
	const std::string why = detail[0] != '\0' ? detail : curl_easy_strerror(code);
	switch (code)
	{
	case CURLE_COULDNT_RESOLVE_HOST:
	case CURLE_COULDNT_RESOLVE_PROXY:
		return httpClientFailWith(response, "cannot find the host " + host + ": " + why);
	case CURLE_COULDNT_CONNECT:
		return httpClientFailWith(response, "cannot connect to " + host + ": " + why);
	case CURLE_OPERATION_TIMEDOUT:
		return httpClientFailWith(response, "the answer of " + host + " timed out");
	case CURLE_ABORTED_BY_CALLBACK:
		return httpClientFailWith(response, "the request to " + host + " was cancelled");
	case CURLE_SEND_ERROR:
		return httpClientFailWith(response, "cannot send the request to " + host + ": " + why);
	case CURLE_PEER_FAILED_VERIFICATION:
	case CURLE_SSL_CONNECT_ERROR:
	case CURLE_SSL_CERTPROBLEM:
	case CURLE_SSL_CIPHER:
	case CURLE_SSL_CACERT_BADFILE:
	case CURLE_SSL_ISSUER_ERROR:
		return httpClientFailLoudly(response, "the secure connection to " + host + " failed: " + why);
	case CURLE_FILESIZE_EXCEEDED:
	case CURLE_WRITE_ERROR:
		// A write error without tooLarge did not come from the size limit, so it leaves the switch
		// and gets the general message at the end.
		if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
			return httpClientFailLoudly(response, "the answer of " + host + " is larger than " +
				std::to_string(HostHttpClient::kMaxAnswerBytes) + " bytes");
		break;
	case CURLE_PARTIAL_FILE:
	case CURLE_GOT_NOTHING:
		return httpClientFailLoudly(response, "the answer of " + host + " was cut short: " + why);
	default:
		break;
	}
	return httpClientFailLoudly(response, "the answer of " + host + " is malformed: " + why);
}

} // namespace

bool HostHttpClient::fetch(const SHostUrlRequest& request, SHostHttpResponse& response)
{
	response = SHostHttpResponse();
	HostUrl url;
	if (!HostUrl::parse(request.url, url))
		return httpClientFailWith(response, "not an address: " + HostUrl::withoutQuery(request.url));
	if (url.scheme != "http" && url.scheme != "https")
		return httpClientFailWith(response, "unsupported scheme " + url.scheme);
	// A line break inside a name or value would start another header line in the request, and a
	// colon in a name would move the point where the value begins.
	for (const auto& header : request.headers)
		if (header.first.empty() || header.first.find_first_of("\r\n:") != std::string::npos ||
			header.second.find_first_of("\r\n") != std::string::npos)
			return httpClientFailWith(response, "a header line of the request is malformed");
	if (request.method.empty() || request.method.find_first_of(" \r\n") != std::string::npos)
		return httpClientFailWith(response, "the request's method is malformed");

	httpClientInitOnce();
	CURL* curl = curl_easy_init();
	if (curl == nullptr)
		return httpClientFailLoudly(response, "cannot start a request to " + url.host);

	SHttpClientTransfer transfer;
	transfer.cancel = request.cancel.get();
	// Zeroed so that an empty first character means libcurl wrote no detail. The buffer must
	// outlive the transfer, because libcurl keeps the pointer.
	char detail[CURL_ERROR_SIZE] = {};
	// The fragment is for the client alone and is not sent. Without a '#', find gives npos and the
	// whole address is kept.
	const std::string address = request.url.substr(0, request.url.find('#'));
	curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
	curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
	curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
	// Keeps libcurl from using signals for its time-outs, which would be unsafe with requests on
	// several threads.
	curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
	curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
	curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
	// Zero or a negative value means the default of 60 seconds; 2.5 becomes 2500 milliseconds.
	const double seconds = request.timeoutSeconds > 0 ? request.timeoutSeconds : 60;
	curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(seconds * 1000));
	// Rejects an answer whose announced length is over the limit before its body is read;
	// httpClientKeepBody covers answers that announce no length.
	curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxAnswerBytes));
	curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, httpClientKeepBody);
	curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
	curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, httpClientProgress);
	curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
	// Progress reporting is off by default, and the cancel flag would then never be looked at.
	curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
	curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
	curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
	// The extra CA is added to the system's store, never put in its place.
	const char* extraCa = std::getenv(kExtraCaVariable);
	if (extraCa != nullptr && extraCa[0] != '\0')
	{
		const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
		curl_easy_setopt(curl, CURLOPT_CAINFO, extraCa);
		if (info->capath != nullptr)
			curl_easy_setopt(curl, CURLOPT_CAPATH, info->capath);
	}

	curl_slist* lines = curl_slist_append(nullptr, "Connection: close");
	// A name with nothing after the colon makes libcurl leave out the header it would add itself.
	// Dropping Expect also avoids waiting for a "100 Continue" before a larger body is sent.
	lines = curl_slist_append(lines, "Accept:");
	lines = curl_slist_append(lines, "Expect:");
	bool namesType = false;
	for (const auto& header : request.headers)
	{
		lines = curl_slist_append(lines, (header.first + ": " + header.second).c_str());
		namesType = namesType || curl_strequal(header.first.c_str(), "Content-Type");
	}
	if (request.method == "POST" || !request.body.empty())
	{
		if (!namesType)
			lines = curl_slist_append(lines, "Content-Type: application/x-www-form-urlencoded");
		// The explicit size lets a body contain zero bytes. libcurl does not copy the data, so
		// request.body must stay unchanged until the transfer ends.
		curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
		curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
	}
	// This changes just the method's name: a PUT with a body is still sent through the POST fields
	// set above.
	if (request.method != "GET" && request.method != "POST")
		curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
	curl_easy_setopt(curl, CURLOPT_HTTPHEADER, lines);

	// Blocks until the exchange ends, and runs both callbacks on this thread.
	const CURLcode code = curl_easy_perform(curl);
	bool answered = code == CURLE_OK;
	if (answered)
	{
		long status = 0;
		curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
		response.status = static_cast<int>(status);
		// The headers belong to the handle, so their text is copied into the response before the
		// cleanup below.
		for (curl_header* line = curl_easy_nextheader(curl, CURLH_HEADER, -1, nullptr); line != nullptr;
			 line = curl_easy_nextheader(curl, CURLH_HEADER, -1, line))
			response.headers.emplace_back(line->name, line->value);
		response.body = std::move(transfer.body);
	}
	else
		httpClientFailure(code, detail, url.host, transfer, response);
	// The list is freed only now because libcurl uses it, without a copy, throughout the transfer.
	curl_slist_free_all(lines);
	curl_easy_cleanup(curl);
	return answered;
}

} // namespace host
