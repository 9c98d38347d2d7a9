#ifndef PLATFORM_HOSTHTTP_HOSTHTTPCLIENT_H
#define PLATFORM_HOSTHTTP_HOSTHTTPCLIENT_H

#include <cstddef>

#include "hosthttp/HostHttpResponse.h"
#include "hosthttp/HostUrlRequest.h"

namespace host
{

//! Fetches one address over HTTP or HTTPS through libcurl, blocking the calling thread (the web
//! views and the hub run it on a background thread). One connection per request, closed after the
//! answer; the whole exchange must finish within the request's time-out. Certificates are checked
//! against the system's store and, when kExtraCaVariable names a file, against that CA too;
//! verification is never turned off. Proxies come from the usual environment variables.
class HostHttpClient
{
public:
	//! The environment variable naming one more CA file (PEM) that HTTPS servers may be signed by.
	static constexpr const char* kExtraCaVariable = "KESTRANE_CA_FILE";
	//! The largest answer body read; a longer one fails the request.
	static constexpr std::size_t kMaxAnswerBytes = 16u * 1024u * 1024u;

	//! Sends the request and reads the answer into response; false with response.error set (and
	//! nothing else kept) when no complete answer came: bad address, lookup, connection, time-out,
	//! certificate, an answer cut short, malformed or too large, or the request's cancel flag.
	//! Any status counts as an answer; redirects are handed back, not followed. Failures of the
	//! answer itself or of its certificate are also written as one line on stderr.
	static bool fetch(const SHostUrlRequest& request, SHostHttpResponse& response);
};

} // namespace host

#endif
