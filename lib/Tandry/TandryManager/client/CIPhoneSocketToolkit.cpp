// The socket toolkit the client itself does not call: UDP, broadcast and the server side.
#include "TandryManager/client/CIPhoneSocket.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "TandryManager/client/KYApiStrings.h"
#include "TandryManager/client/KYDebugOut.h"

namespace tandry
{

namespace
{
//! The IPv4 address of a dotted text, or false.
bool parseDotted(const char* dotted, in_addr& address)
{
	return dotted != nullptr && ::inet_pton(AF_INET, dotted, &address) == 1;
}

void writeDotted(const in_addr& address, char* text, socklen_t size)
{
	if (::inet_ntop(AF_INET, &address, text, size) == nullptr)
		text[0] = '\0';
}
} // namespace

int CIPhoneSocket::GetLocalIP(char* address)
{
	ifaddrs* interfaces = nullptr;
	if (address == nullptr || ::getifaddrs(&interfaces) != 0)
		return 0;
	for (ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next)
	{
		if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET || (entry->ifa_flags & IFF_UP) == 0)
			continue;
		char dotted[INET_ADDRSTRLEN];
		writeDotted(reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr, dotted, sizeof(dotted));
		if (std::strcmp(dotted, "127.0.0.1") != 0)
			std::memcpy(address, dotted, std::strlen(dotted) + 1);
	}
	::freeifaddrs(interfaces);
	return 1;
}

int CIPhoneSocket::GetHostName(char** name)
{
	char text[256] = {};
	if (::gethostname(text, sizeof(text) - 1) != 0)
		text[0] = '\0';
	if (name != nullptr)
		*name = KY_API_STRNEW(text);
	return 0;
}

bool CIPhoneSocket::CreateTcpSocket() { return createOfType(1); }

bool CIPhoneSocket::CreateUdpSocket() { return createOfType(2); }

bool CIPhoneSocket::Listen(int backlog)
{
	if (Descriptor >= 0 && ::listen(Descriptor, backlog) == 0)
		return true;
	keepError();
	KY_DEBUG_OUT("Listen failed!\n");
	return false;
}

KynoPlayerSocket* CIPhoneSocket::Accept()
{
	if (Descriptor < 0)
		return nullptr;
	sockaddr_in peer{};
	socklen_t size = sizeof(peer);
	const int accepted = ::accept4(Descriptor, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_CLOEXEC);
	if (accepted < 0)
	{
		keepError();
		return nullptr;
	}
	CIPhoneSocket* socket = new CIPhoneSocket(nullptr, 0, nullptr);
	char dotted[INET_ADDRSTRLEN];
	writeDotted(peer.sin_addr, dotted, sizeof(dotted));
	socket->SetSocket(accepted);
	socket->SetAcceptIP(dotted);
	socket->SetAcceptPort(ntohs(peer.sin_port));
	socket->SetSocketType(1);
	return socket;
}

int CIPhoneSocket::Bind(char* address, unsigned short port)
{
	if (Descriptor < 0 && !createOfType(1))
		return -1;
	sockaddr_in local{};
	local.sin_family = AF_INET;
	local.sin_addr.s_addr = htonl(INADDR_ANY);
	if (address != nullptr && !parseDotted(address, local.sin_addr))
		return -1;
	const int reuse = 1;
	::setsockopt(Descriptor, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
	for (int attempt = 0; attempt < kBindAttempts && port + attempt <= 65535; ++attempt)
	{
		local.sin_port = htons(static_cast<unsigned short>(port + attempt));
		if (::bind(Descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) == 0)
			return GetSocketPort();
		keepError();
		if (LastError != EADDRINUSE || port == 0)
			return -1;
	}
	return -1;
}

int CIPhoneSocket::GetSocketPort()
{
	sockaddr_in local{};
	socklen_t size = sizeof(local);
	if (Descriptor < 0 || ::getsockname(Descriptor, reinterpret_cast<sockaddr*>(&local), &size) != 0)
		return -1;
	return ntohs(local.sin_port);
}

char* CIPhoneSocket::GetSocketAddr()
{
	char* name = nullptr;
	GetHostName(&name);
	addrinfo hints{};
	hints.ai_family = AF_INET;
	addrinfo* found = nullptr;
	char* dotted = nullptr;
	if (name != nullptr && name[0] != '\0' && ::getaddrinfo(name, nullptr, &hints, &found) == 0 && found != nullptr)
	{
		char text[INET_ADDRSTRLEN];
		writeDotted(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr, text, sizeof(text));
		dotted = KY_API_STRNEW(text);
		::freeaddrinfo(found);
	}
	delete[] name;
	return dotted;
}

bool CIPhoneSocket::ConnectTo(char* address, int port)
{
	in_addr target{};
	if (!parseDotted(address, target))
		return false;
	if (Descriptor < 0 && !createOfType(1))
		return false;
	ConnectionState = CONNECT_NOT_STARTED;
	if (!beginConnect(&target.s_addr, port, "CIPhoneSocket::ConnectTo() err : can not set unblock!!!\n",
					  "CIPhoneSocket::Connect() err = %d \n"))
		return false;
	pollfd entry{};
	entry.fd = Descriptor;
	entry.events = POLLOUT;
	if (::poll(&entry, 1, kConnectTimeoutMs) <= 0)
	{
		LastError = ETIMEDOUT;
		KY_DEBUG_OUT("CIPhoneSocket::Connect() err = %d \n", LastError);
		CloseSocket();
		ConnectionState = CONNECT_FAILED;
		return false;
	}
	return pollConnect("CIPhoneSocket::Connect() err = %d \n");
}

int CIPhoneSocket::SendTo(const char* data, int length, const char* address, int port)
{
	sockaddr_in target{};
	target.sin_family = AF_INET;
	target.sin_port = htons(static_cast<unsigned short>(port));
	if (Descriptor < 0 || data == nullptr || length < 0 || !parseDotted(address, target.sin_addr))
		return -1;
	const ssize_t count = ::sendto(Descriptor, data, static_cast<std::size_t>(length), MSG_NOSIGNAL,
								   reinterpret_cast<const sockaddr*>(&target), sizeof(target));
	if (count < 0)
		keepError();
	KY_DEBUG_OUT("CIPhoneSocket::SendTo()\n [%s:%d] [%d]\n", address, port, static_cast<int>(count));
	return static_cast<int>(count);
}

int CIPhoneSocket::RecvFrom(char* buffer, int size, const char* address, int port)
{
	if (Descriptor < 0 || buffer == nullptr || size <= 0)
		return -1;
	const ssize_t count = ::recvfrom(Descriptor, buffer, static_cast<std::size_t>(size), 0, nullptr, nullptr);
	if (count < 0)
	{
		keepError();
		KY_DEBUG_OUT("CIPhoneSocket::RecvFrom() [%s:%d] last error = [%d]\n", address, port, LastError);
	}
	else if (count > 0)
	{
		KY_DEBUG_OUT("CIPhoneSocket::RecvFrom()\n [%s:%d] [%d]\n", address, port, static_cast<int>(count));
	}
	return static_cast<int>(count);
}

int CIPhoneSocket::RecvFromUnkownIP(char* buffer, int size, char** address, int* port)
{
	if (Descriptor < 0 || buffer == nullptr || size <= 0)
		return -1;
	sockaddr_in peer{};
	socklen_t peerSize = sizeof(peer);
	const ssize_t count = ::recvfrom(Descriptor, buffer, static_cast<std::size_t>(size), 0,
									 reinterpret_cast<sockaddr*>(&peer), &peerSize);
	if (count < 0)
	{
		keepError();
		return -1;
	}
	char dotted[INET_ADDRSTRLEN];
	writeDotted(peer.sin_addr, dotted, sizeof(dotted));
	if (address != nullptr)
		*address = KY_API_STRNEW(dotted);
	if (port != nullptr)
		*port = ntohs(peer.sin_port);
	return static_cast<int>(count);
}

bool CIPhoneSocket::SetBroadcast()
{
	const int enable = 1;
	if (Descriptor >= 0 && ::setsockopt(Descriptor, SOL_SOCKET, SO_BROADCAST, &enable, sizeof(enable)) == 0)
		return true;
	keepError();
	KY_DEBUG_OUT("CIPhoneSocket::SetBroadcast() last error = [%d]\n", LastError);
	return false;
}

int CIPhoneSocket::SendBroadcast(const char* data, int length, int port)
{
	const int count = SendTo(data, length, "255.255.255.255", port);
	if (count <= 0)
		KY_DEBUG_OUT("CIPhoneSocket::SendBroadcast() [%d] last error = [%d]\n", port, LastError);
	else
		KY_DEBUG_OUT("CIPhoneSocket::SendBroadcast() [%d] [%d]\n", port, count);
	return count;
}

} // namespace tandry
