#include "hosthttp/HostHttpResponseReader.h"

#include <strings.h>

#include <cctype>
#include <cstdlib>

namespace host
{
namespace
{
std::string trim(const std::string& text)
{
	std::size_t start = 0;
	std::size_t end = text.size();
	while (start < end && (text[start] == ' ' || text[start] == '\t'))
		++start;
	while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r'))
		--end;
	return text.substr(start, end - start);
}

// The end of the header block at or after from: the index after the blank line, or npos.
std::size_t headEnd(const std::string& bytes)
{
	const std::size_t crlf = bytes.find("\r\n\r\n");
	const std::size_t lf = bytes.find("\n\n");
	if (crlf == std::string::npos && lf == std::string::npos)
		return std::string::npos;
	if (lf == std::string::npos || (crlf != std::string::npos && crlf < lf))
		return crlf + 4;
	return lf + 2;
}

bool parseDecimal(const std::string& text, std::size_t& value)
{
	if (text.empty() || text.size() > 12)
		return false;
	value = 0;
	for (char c : text)
	{
		if (!std::isdigit(static_cast<unsigned char>(c)))
			return false;
		value = value * 10 + static_cast<std::size_t>(c - '0');
	}
	return true;
}
} // namespace

HostHttpResponseReader::E_STATE HostHttpResponseReader::fail(const char* why)
{
	Response.error = why;
	State = ES_ERROR;
	return State;
}

HostHttpResponseReader::E_STATE HostHttpResponseReader::feed(const char* bytes, std::size_t count)
{
	if (State != ES_MORE)
		return State;
	Pending.append(bytes, count);
	if (!HaveHead)
	{
		if (readHead() != ES_MORE || !HaveHead)
			return State;
	}
	return readBody();
}

HostHttpResponseReader::E_STATE HostHttpResponseReader::readHead()
{
	for (;;)
	{
		const std::size_t end = headEnd(Pending);
		if (end == std::string::npos)
			return Pending.size() > kMaxHeaderBytes ? fail("the answer's header is too long") : ES_MORE;
		if (end > kMaxHeaderBytes)
			return fail("the answer's header is too long");
		const std::string head = Pending.substr(0, end);
		Pending.erase(0, end);
		std::size_t lineEnd = head.find('\n');
		const std::string status = trim(head.substr(0, lineEnd));
		if (status.size() < 12 || status.compare(0, 7, "HTTP/1.") != 0 || status[8] != ' ')
			return fail("the answer does not start with an HTTP status line");
		std::size_t code = 0;
		if (!parseDecimal(status.substr(9, 3), code) || code < 100 || (status.size() > 12 && status[12] != ' '))
			return fail("the answer's status code is not three digits from 100");
		Response.status = static_cast<int>(code);
		Response.headers.clear();
		while (lineEnd != std::string::npos && lineEnd + 1 < head.size())
		{
			const std::size_t next = head.find('\n', lineEnd + 1);
			const std::string line = trim(head.substr(lineEnd + 1, next == std::string::npos ? std::string::npos : next - lineEnd - 1));
			lineEnd = next;
			if (line.empty())
				continue;
			const std::size_t colon = line.find(':');
			if (colon == std::string::npos || colon == 0)
				return fail("the answer has a header line without a name");
			Response.headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
		}
		// An interim answer (100 Continue) is followed by the real one.
		if (Response.status >= 100 && Response.status < 200)
			continue;
		break;
	}
	HaveHead = true;
	const std::string encoding = Response.header("Transfer-Encoding");
	const std::string length = Response.header("Content-Length");
	if (Response.status == 204 || Response.status == 304)
	{
		Framing = EF_LENGTH;
		Length = 0;
	}
	else if (!encoding.empty() && strcasecmp(encoding.c_str(), "identity") != 0)
	{
		if (strcasecmp(encoding.c_str(), "chunked") != 0)
			return fail("the answer's transfer encoding is not supported");
		Framing = EF_CHUNKED;
	}
	else if (!length.empty())
	{
		if (!parseDecimal(length, Length))
			return fail("the answer's Content-Length is not a number");
		if (Length > kMaxBodyBytes)
			return fail("the answer's body is too long");
		Framing = EF_LENGTH;
	}
	else
	{
		Framing = EF_TO_END;
	}
	return ES_MORE;
}

HostHttpResponseReader::E_STATE HostHttpResponseReader::readBody()
{
	if (Framing == EF_CHUNKED)
		return readChunks();
	Response.body += Pending;
	Pending.clear();
	if (Response.body.size() > kMaxBodyBytes)
		return fail("the answer's body is too long");
	if (Framing == EF_LENGTH && Response.body.size() >= Length)
	{
		Response.body.resize(Length);
		State = ES_DONE;
	}
	return State;
}

HostHttpResponseReader::E_STATE HostHttpResponseReader::readChunks()
{
	for (;;)
	{
		const std::size_t lineEnd = Pending.find('\n');
		if (lineEnd == std::string::npos)
			return Pending.size() > 1024 ? fail("the answer's chunk size line is too long") : ES_MORE;
		std::string sizeText = trim(Pending.substr(0, lineEnd));
		sizeText = sizeText.substr(0, sizeText.find(';'));
		if (sizeText.empty() || sizeText.size() > 8)
			return fail("the answer's chunk size is not a number");
		std::size_t size = 0;
		for (char c : sizeText)
		{
			if (!std::isxdigit(static_cast<unsigned char>(c)))
				return fail("the answer's chunk size is not a number");
			size = size * 16 + static_cast<std::size_t>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(static_cast<unsigned char>(c)) - 'a' + 10));
		}
		if (size == 0)
		{
			// The last chunk; the trailer lines after it end with a blank line.
			const std::string rest = Pending.substr(lineEnd + 1);
			const bool ended = rest.rfind("\r\n", 0) == 0 || rest.rfind("\n", 0) == 0 || rest.find("\r\n\r\n") != std::string::npos ||
							   rest.find("\n\n") != std::string::npos;
			if (!ended)
				return rest.size() > kMaxHeaderBytes ? fail("the answer's trailer is too long") : ES_MORE;
			State = ES_DONE;
			return State;
		}
		if (Response.body.size() + size > kMaxBodyBytes)
			return fail("the answer's body is too long");
		const std::size_t dataStart = lineEnd + 1;
		if (Pending.size() < dataStart + size + 1)
			return ES_MORE;
		std::size_t after = dataStart + size;
		if (Pending[after] == '\r')
		{
			if (Pending.size() < after + 2)
				return ES_MORE;
			++after;
		}
		if (Pending[after] != '\n')
			return fail("the answer's chunk does not end its line");
		Response.body.append(Pending, dataStart, size);
		Pending.erase(0, after + 1);
	}
}

HostHttpResponseReader::E_STATE HostHttpResponseReader::finish()
{
	if (State != ES_MORE)
		return State;
	if (!HaveHead)
		return fail("the connection ended before an answer came");
	if (Framing == EF_TO_END)
	{
		State = ES_DONE;
		return State;
	}
	return fail("the connection ended in the middle of the answer");
}

} // namespace host
