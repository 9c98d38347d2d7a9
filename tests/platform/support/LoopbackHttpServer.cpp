#include "platform/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <strings.h>

LoopbackHttpServer::LoopbackHttpServer()
{
	Listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
	sockaddr_in address{};
	address.sin_family = AF_INET;
	address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	socklen_t size = sizeof(address);
	if (Listener < 0 || bind(Listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(Listener, 16) != 0 ||
		getsockname(Listener, reinterpret_cast<sockaddr*>(&address), &size) != 0 || pipe2(Wake, O_CLOEXEC) != 0)
		return;
	Port = ntohs(address.sin_port);
	Thread = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
	if (Thread.joinable())
	{
		const char stop = 's';
		(void)!write(Wake[1], &stop, 1);
		Thread.join();
	}
	for (int fd : Held)
		close(fd);
	for (int fd : {Listener, Wake[0], Wake[1]})
		if (fd >= 0)
			close(fd);
}

std::string LoopbackHttpServer::base() const { return "http://127.0.0.1:" + std::to_string(Port); }

void LoopbackHttpServer::answer(const std::string& path, const std::string& bytes)
{
	std::lock_guard<std::mutex> hold(Lock);
	Answers[path] = bytes;
}

std::string LoopbackHttpServer::ok(const std::string& body)
{
	return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string LoopbackHttpServer::redirect(int status, const std::string& location)
{
	return "HTTP/1.1 " + std::to_string(status) + " Moved\r\nLocation: " + location + "\r\nContent-Length: 0\r\n\r\n";
}

std::vector<std::string> LoopbackHttpServer::requests() const
{
	std::lock_guard<std::mutex> hold(Lock);
	return Requests;
}

bool LoopbackHttpServer::waitForRequests(std::size_t count, int timeoutMs) const
{
	std::unique_lock<std::mutex> hold(Lock);
	return Arrived.wait_for(hold, std::chrono::milliseconds(timeoutMs), [&] { return Requests.size() >= count; });
}

void LoopbackHttpServer::serve()
{
	for (;;)
	{
		pollfd entries[2] = {{Listener, POLLIN, 0}, {Wake[0], POLLIN, 0}};
		if (poll(entries, 2, 30000) <= 0 || (entries[1].revents & POLLIN))
			return;
		const int connection = accept4(Listener, nullptr, nullptr, SOCK_CLOEXEC);
		if (connection >= 0)
			handle(connection);
	}
}

void LoopbackHttpServer::handle(int connection)
{
	std::string data;
	std::size_t headEnd = std::string::npos;
	std::size_t wanted = 0;
	char buffer[4096];
	while (headEnd == std::string::npos || data.size() < headEnd + wanted)
	{
		pollfd entry{connection, POLLIN, 0};
		if (poll(&entry, 1, 10000) <= 0)
			break;
		const ssize_t count = read(connection, buffer, sizeof(buffer));
		if (count <= 0)
			break;
		data.append(buffer, static_cast<std::size_t>(count));
		if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos)
		{
			headEnd += 4;
			const std::string head = data.substr(0, headEnd);
			for (std::size_t line = head.find("\r\n"); line != std::string::npos && line + 2 < head.size(); line = head.find("\r\n", line + 2))
				if (strncasecmp(head.c_str() + line + 2, "Content-Length:", 15) == 0)
					wanted = static_cast<std::size_t>(std::atol(head.c_str() + line + 17));
		}
	}
	const std::size_t space = data.find(' ');
	const std::size_t targetEnd = data.find(' ', space + 1);
	std::string path = space == std::string::npos ? std::string() : data.substr(space + 1, targetEnd - space - 1);
	path = path.substr(0, path.find('?'));
	std::string reply;
	{
		std::lock_guard<std::mutex> hold(Lock);
		Requests.push_back(data);
		const auto found = Answers.find(path);
		reply = found == Answers.end() ? "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n" : found->second;
	}
	Arrived.notify_all();
	if (reply.empty())
	{
		Held.push_back(connection);
		return;
	}
	(void)!write(connection, reply.data(), reply.size());
	close(connection);
}
