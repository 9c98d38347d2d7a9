#ifndef PLATFORM_HOSTHTTP_HOSTHTTPRESPONSEREADER_H
#define PLATFORM_HOSTHTTP_HOSTHTTPRESPONSEREADER_H

#include <cstddef>
#include <string>

#include "hosthttp/HostHttpResponse.h"

namespace host
{

//! Reads an HTTP/1.x answer from the bytes of a connection as they come: status line, header lines,
//! then a body framed by "Content-Length", by chunks, or by the end of the connection. Sizes are
//! bounded, so an endless or malformed answer ends in an error instead of growing without limit.
class HostHttpResponseReader
{
public:
	enum E_STATE
	{
		ES_MORE,       // needs more bytes
		ES_DONE,       // the answer is complete
		ES_ERROR       // the bytes are not an answer (response().error says why)
	};

	static constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
	static constexpr std::size_t kMaxBodyBytes = 16 * 1024 * 1024;

	//! Adds bytes; answers the state reached.
	E_STATE feed(const char* bytes, std::size_t count);
	//! The connection has ended: a body framed by the end is complete, anything else is cut short.
	E_STATE finish();

	E_STATE state() const { return State; }
	const SHostHttpResponse& response() const { return Response; }

private:
	E_STATE fail(const char* why);
	E_STATE readHead();
	E_STATE readBody();
	E_STATE readChunks();

	enum E_FRAMING
	{
		EF_LENGTH,
		EF_CHUNKED,
		EF_TO_END
	};

	E_STATE State = ES_MORE;
	bool HaveHead = false;
	E_FRAMING Framing = EF_TO_END;
	std::size_t Length = 0;
	std::string Pending;
	SHostHttpResponse Response;
};

} // namespace host

#endif
