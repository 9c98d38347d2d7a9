#include "hosthttp/HostHttpClient.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "hosthttp/HostHttpResponseReader.h"
#include "hosthttp/HostUrl.h"

// GCC 12 reports -Wrestrict inside the std::string copies inlined here (its bug 105329: an
// overlap of 2^63 bytes that cannot happen); silenced for this file only.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace host
{
namespace
{
typedef std::chrono::steady_clock Clock;

int msLeft(Clock::time_point deadline)
{
	const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
	return left > 0 ? static_cast<int>(left) : 0;
}

bool failWith(SHostHttpResponse& response, const std::string& why)
{
	response.error = why;
	return false;
}

// A connected non-blocking socket to the address, or -1.
int connectTo(const HostUrl& url, Clock::time_point deadline, std::string& error)
{
	addrinfo hints{};
	hints.ai_family = AF_UNSPEC;
	hints.ai_socktype = SOCK_STREAM;
	addrinfo* found = nullptr;
	std::string host = url.host;
	if (host.size() > 2 && host.front() == '[')
		host = host.substr(1, host.size() - 2);
	const int lookup = getaddrinfo(host.c_str(), std::to_string(url.port).c_str(), &hints, &found);
	if (lookup != 0)
	{
		error = "cannot find the host " + url.host + ": " + gai_strerror(lookup);
		return -1;
	}
	int fd = -1;
	error = "cannot connect to " + url.host;
	for (addrinfo* entry = found; entry != nullptr && fd < 0; entry = entry->ai_next)
	{
		fd = socket(entry->ai_family, entry->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, entry->ai_protocol);
		if (fd < 0)
			continue;
		if (connect(fd, entry->ai_addr, entry->ai_addrlen) != 0 && errno != EINPROGRESS)
		{
			close(fd);
			fd = -1;
			continue;
		}
		pollfd wait{fd, POLLOUT, 0};
		int soError = 0;
		socklen_t size = sizeof(soError);
		if (poll(&wait, 1, msLeft(deadline)) != 1 || getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &size) != 0 || soError != 0)
		{
			if (msLeft(deadline) == 0)
				error = "the connection to " + url.host + " timed out";
			close(fd);
			fd = -1;
		}
	}
	freeaddrinfo(found);
	return fd;
}

bool sendAll(int fd, const std::string& bytes, Clock::time_point deadline)
{
	std::size_t sent = 0;
	while (sent < bytes.size())
	{
		const ssize_t count = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
		if (count > 0)
		{
			sent += static_cast<std::size_t>(count);
			continue;
		}
		if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
			return false;
		pollfd wait{fd, POLLOUT, 0};
		if (poll(&wait, 1, msLeft(deadline)) != 1)
			return false;
	}
	return true;
}
} // namespace

std::string HostHttpClient::requestBytes(const SHostUrlRequest& request)
{
	HostUrl url;
	if (!HostUrl::parse(request.url, url))
		return std::string();
	const bool defaultPort = (url.scheme == "http" && url.port == 80) || (url.scheme == "https" && url.port == 443);
	std::string out = request.method + " " + url.target.substr(0, url.target.find('#')) + " HTTP/1.1\r\n";
	out += "Host: " + url.host + (defaultPort ? "" : ":" + std::to_string(url.port)) + "\r\n";
	out += "Connection: close\r\n";
	bool namesType = false;
	for (const auto& header : request.headers)
	{
		out += header.first + ": " + header.second + "\r\n";
		namesType = namesType || strcasecmp(header.first.c_str(), "Content-Type") == 0;
	}
	if (!request.body.empty() || request.method == "POST")
	{
		if (!namesType)
			out += "Content-Type: application/x-www-form-urlencoded\r\n";
		out += "Content-Length: " + std::to_string(request.body.size()) + "\r\n";
	}
	out += "\r\n";
	out += request.body;
	return out;
}

bool HostHttpClient::fetch(const SHostUrlRequest& request, SHostHttpResponse& response)
{
	response = SHostHttpResponse();
	HostUrl url;
	if (!HostUrl::parse(request.url, url))
		return failWith(response, "not an address: " + HostUrl::withoutQuery(request.url));
	if (url.scheme == "https")
		return failWith(response, "https is not available on this host: " + HostUrl::withoutQuery(request.url));
	if (url.scheme != "http")
		return failWith(response, "unsupported scheme " + url.scheme);
	for (const auto& header : request.headers)
		if (header.first.find_first_of("\r\n:") != std::string::npos || header.second.find_first_of("\r\n") != std::string::npos)
			return failWith(response, "a header line of the request is malformed");
	if (request.method.empty() || request.method.find_first_of(" \r\n") != std::string::npos)
		return failWith(response, "the request's method is malformed");

	const double timeout = request.timeoutSeconds > 0 ? request.timeoutSeconds : 60;
	const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(static_cast<long long>(timeout * 1000));
	std::string error;
	const int fd = connectTo(url, deadline, error);
	if (fd < 0)
		return failWith(response, error);
	if (!sendAll(fd, requestBytes(request), deadline))
	{
		close(fd);
		return failWith(response, "cannot send the request to " + url.host);
	}
	HostHttpResponseReader reader;
	char buffer[16384];
	while (reader.state() == HostHttpResponseReader::ES_MORE)
	{
		pollfd wait{fd, POLLIN, 0};
		const int ready = poll(&wait, 1, msLeft(deadline));
		if (ready == 0)
		{
			close(fd);
			return failWith(response, "the answer of " + url.host + " timed out");
		}
		if (ready < 0 && errno == EINTR)
			continue;
		const ssize_t count = ready < 0 ? -1 : recv(fd, buffer, sizeof(buffer), 0);
		if (count < 0 && (errno == EAGAIN || errno == EINTR))
			continue;
		if (count <= 0)
			reader.finish();
		else
			reader.feed(buffer, static_cast<std::size_t>(count));
	}
	close(fd);
	response = reader.response();
	return reader.state() == HostHttpResponseReader::ES_DONE;
}

} // namespace host

#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif
