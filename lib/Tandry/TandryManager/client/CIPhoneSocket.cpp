#include "TandryManager/client/CIPhoneSocket.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "TandryManager/client/HostLookup.h"
#include "TandryManager/client/KYDebugOut.h"
#include "TandryManager/client/TRQPaths.h"

namespace tandry
{

void CIPhoneSocket::Startup()
{
	HostCache::Clear();
	std::signal(SIGPIPE, SIG_IGN);
}

CIPhoneSocket::CIPhoneSocket(char* host, int port, KynoPlayerSocketObserver* observer)
	: KynoPlayerSocket(host, port, observer), LastError(0)
{
}

CIPhoneSocket::~CIPhoneSocket()
{
	if (Descriptor >= 0)
	{
		::close(Descriptor);
		Descriptor = -1;
	}
}

SHostEntry* CIPhoneSocket::GetHostByName(char* name)
{
	if (name == nullptr || std::strlen(name) >= static_cast<std::size_t>(kHostNameSize))
		return nullptr;
	if (HostCache::Find(name, HostCopy))
	{
		KY_DEBUG_OUT("GetHostByName() Existed %s \n", name);
		return &HostCopy;
	}
	if (Lookup && Lookup->inProgress.load(std::memory_order_acquire) != 0)
		return nullptr;
	if (Lookup && std::strcmp(Lookup->name, name) == 0)
	{
		// The lookup ended: its address (kept also when the cache was full), or nothing until
		// the next request looks again.
		if (Lookup->found.load(std::memory_order_acquire) == 0)
			return nullptr;
		HostCopy = Lookup->result;
		return &HostCopy;
	}
	LookupStartTime = KY_API_GET_TIME();
	Lookup = std::make_shared<SHostLookup>();
	std::memcpy(Lookup->name, name, std::strlen(name) + 1);
	StartHostLookupThread(Lookup);
	return nullptr;
}

bool CIPhoneSocket::createOfType(int type)
{
	Descriptor = ::socket(AF_INET, type == 2 ? SOCK_DGRAM : SOCK_STREAM, 0);
	if (Descriptor < 0)
	{
		keepError();
		return false;
	}
	::fcntl(Descriptor, F_SETFD, FD_CLOEXEC);
	SocketType = type;
	return true;
}

bool CIPhoneSocket::CreateSocket()
{
	if (createOfType(1))
		return true;
	KY_DEBUG_OUT("CWin32Socket::CreateSocket() error [%d] \n", LastError);
	State = STATE_ERROR;
	return false;
}

bool CIPhoneSocket::SetNonBlocking()
{
	const int flags = Descriptor >= 0 ? ::fcntl(Descriptor, F_GETFL, 0) : -1;
	if (flags >= 0 && ::fcntl(Descriptor, F_SETFL, flags | O_NONBLOCK) == 0)
		return true;
	keepError();
	KY_DEBUG_OUT("CIPhoneSocket::SetNonBlocking() err = %d \n", LastError);
	CloseSocket();
	State = STATE_ERROR;
	return false;
}

void CIPhoneSocket::failConnect()
{
	CloseSocket();
	State = STATE_ERROR;
	ConnectionState = CONNECT_FAILED;
}

bool CIPhoneSocket::beginConnect(const void* address, int port, const char* unblockMessage, const char* errorMessage)
{
	sockaddr_in target{};
	target.sin_family = AF_INET;
	target.sin_port = htons(static_cast<unsigned short>(port));
	std::memcpy(&target.sin_addr.s_addr, address, 4);
	if (!SetNonBlocking())
	{
		KY_DEBUG_OUT("%s", unblockMessage);
		failConnect();
		return false;
	}
	if (::connect(Descriptor, reinterpret_cast<const sockaddr*>(&target), sizeof(target)) == 0 || errno == EINPROGRESS)
	{
		ConnectionState = CONNECT_IN_PROGRESS;
		ConnectStartTime = KY_API_GET_TIME();
		return true;
	}
	keepError();
	KY_DEBUG_OUT(errorMessage, LastError);
	failConnect();
	return false;
}

bool CIPhoneSocket::pollConnect(const char* errorMessage)
{
	const int ready = Select(XSOCKET_SELECT_WRITE);
	if (ready > 0)
	{
		int pending = 0;
		socklen_t size = sizeof(pending);
		if (::getsockopt(Descriptor, SOL_SOCKET, SO_ERROR, &pending, &size) == 0 && pending == 0)
		{
			// The connection stays non-blocking: sends go out over several steps when they must.
			ConnectionState = CONNECT_DONE;
			return true;
		}
		LastError = pending != 0 ? pending : errno;
		KY_DEBUG_OUT(errorMessage, LastError);
		failConnect();
		return false;
	}
	if (ready == 0 && KY_API_ELAPSED(ConnectStartTime) <= kConnectTimeoutMs)
		return false;
	LastError = ready == 0 ? ETIMEDOUT : errno;
	KY_DEBUG_OUT(errorMessage, LastError);
	failConnect();
	return false;
}

bool CIPhoneSocket::Connect()
{
	switch (ConnectionState)
	{
	case CONNECT_NOT_STARTED:
		if (HostEntry == nullptr || Descriptor < 0)
		{
			failConnect();
			return false;
		}
		beginConnect(HostEntry->address, Port, "CIPhoneSocket::Connect() err : can not set unblock!!!\n",
					 "CIPhoneSocket::Connect() err = %d \n");
		return false;
	case CONNECT_IN_PROGRESS:
		return pollConnect("CIPhoneSocket::Connect() err = %d \n");
	default:
		return false;
	}
}

bool CIPhoneSocket::CloseSocket()
{
	if (Descriptor >= 0)
	{
		KY_DEBUG_OUT("CloseSocket() [%d]\n", Descriptor);
		::close(Descriptor);
		Descriptor = -1;
	}
	return true;
}

int CIPhoneSocket::Select(XSocketSelectFlag flag)
{
	ReadyForRW = false;
	if (Descriptor < 0 || (flag != XSOCKET_SELECT_READ && flag != XSOCKET_SELECT_WRITE))
		return -1;
	pollfd entry{};
	entry.fd = Descriptor;
	entry.events = flag == XSOCKET_SELECT_READ ? POLLIN : POLLOUT;
	const int result = ::poll(&entry, 1, 0);
	if (result < 0)
	{
		keepError();
		return -1;
	}
	// A closed or failed connection counts as ready, so the next read or check sees it.
	ReadyForRW = result > 0 && (entry.revents & (entry.events | POLLERR | POLLHUP)) != 0;
	return ReadyForRW ? 1 : 0;
}

int CIPhoneSocket::Send(char* data, int length)
{
	if (Descriptor < 0 || data == nullptr || length < 0)
		return -1;
	const ssize_t count = ::send(Descriptor, data, static_cast<std::size_t>(length), MSG_NOSIGNAL);
	if (count < 0)
		keepError();
	KY_DEBUG_OUT("CIPhoneSocket::Send() [time:%d]\n[%d]\n", KY_API_GET_TIME(), static_cast<int>(count));
	return static_cast<int>(count);
}

int CIPhoneSocket::Recv(char* buffer, int size)
{
	if (Descriptor < 0 || buffer == nullptr || size <= 0)
		return -1;
	const ssize_t count = ::recv(Descriptor, buffer, static_cast<std::size_t>(size), 0);
	if (count < 0)
		keepError();
	if (count >= 0 && count <= 923)
		KY_DEBUG_OUT("CWin32Socket::Recv() [time:%d]\n[%d]\n", KY_API_GET_TIME(), static_cast<int>(count));
	return static_cast<int>(count);
}

bool CIPhoneSocket::ConnectByName(char* name)
{
	if (ConnectionState == CONNECT_IN_PROGRESS)
		return pollConnect("CIPhoneSocket::ConnectByName: connect() err = %d \n");
	if (ConnectionState != CONNECT_NOT_STARTED)
		return false;
	if (HostEntry == nullptr)
		HostEntry = GetHostByName(name);
	if (HostEntry == nullptr)
	{
		if (HasLookupFailed() || KY_API_ELAPSED(LookupStartTime) > kLookupTimeoutMs)
		{
			LastError = EHOSTUNREACH;
			KY_DEBUG_OUT("CIPhoneSocket::ConnectByName(): GetHostByName() err = %d \n", LastError);
			failConnect();
		}
		return false;
	}
	if (Descriptor < 0 && !createOfType(1))
	{
		failConnect();
		return false;
	}
	beginConnect(HostEntry->address, Port, "CIPhoneSocket::ConnectByName(): SetNonBlocking() err : can not set unblock!!!\n",
				 "CIPhoneSocket::ConnectByName: connect() err = %d \n");
	return false;
}

} // namespace tandry
