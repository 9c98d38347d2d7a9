// Any bytes as an HTTP answer arriving in pieces of any size.
#include <cstddef>
#include <cstdint>

#include "hosthttp/HostHttpResponseReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size < 1 || size > (1u << 18))
		return 0;
	// The first byte sets the piece size, so the framing is tried at every split.
	const std::size_t piece = 1 + data[0] % 64;
	host::HostHttpResponseReader reader;
	for (std::size_t at = 1; at < size && reader.state() == host::HostHttpResponseReader::ES_MORE; at += piece)
		reader.feed(reinterpret_cast<const char*>(data) + at, at + piece <= size ? piece : size - at);
	reader.finish();
	const host::SHostHttpResponse& response = reader.response();
	if (response.body.size() > host::HostHttpResponseReader::kMaxBodyBytes)
		__builtin_trap();
	if ((reader.state() == host::HostHttpResponseReader::ES_DONE) != response.error.empty())
		__builtin_trap();
	if (reader.state() == host::HostHttpResponseReader::ES_DONE && (response.status < 200 || response.status > 999))
		__builtin_trap();
	return 0;
}
