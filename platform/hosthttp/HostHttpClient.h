#ifndef PLATFORM_HOSTHTTP_HOSTHTTPCLIENT_H
#define PLATFORM_HOSTHTTP_HOSTHTTPCLIENT_H

#include "hosthttp/HostHttpResponse.h"
#include "hosthttp/HostUrlRequest.h"

namespace host
{

//! Fetches one address over plain HTTP/1.1 on POSIX sockets, blocking the calling thread (the web
//! views run it on a thread of their own). One connection per request, closed after the answer;
//! the whole exchange must finish within the request's time-out. There is no TLS on this host, so
//! an "https" address fails with a message saying so.
class HostHttpClient
{
public:
	//! Sends the request and reads the answer into response; false with response.error set when
	//! no complete answer came (bad address, lookup, connection, time-out, malformed answer).
	//! Any status counts as an answer; redirects are not followed.
	static bool fetch(const SHostUrlRequest& request, SHostHttpResponse& response);

	//! The bytes sent for the request: request line with the address's target, "Host", "Connection:
	//! close", the request's own header lines, and for a body "Content-Type" (form-encoded unless
	//! the request names one) and "Content-Length".
	static std::string requestBytes(const SHostUrlRequest& request);
};

} // namespace host

#endif
