#include "TandryManager/client/KynoPlayerSocket.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "TandryManager/client/HostLookup.h"
#include "TandryManager/client/KYApiStrings.h"
#include "TandryManager/client/KYDebugOut.h"
#include "TandryManager/client/KynoPlayerSocketObserver.h"
#include "TandryManager/client/TRQPaths.h"

namespace tandry
{

namespace
{
const char kHeaderEnd[] = "\r\n\r\n";
const char kLengthField[] = "\r\nContent-Length:";

bool wouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }
} // namespace

KynoPlayerSocket::KynoPlayerSocket(char* host, int port, KynoPlayerSocketObserver* observer)
	: State(STATE_IDLE), Descriptor(-1), HostEntry(nullptr), Port(port), HostName(host), Observer(observer),
	  ReceiveBuffer{}, AcceptAddress(nullptr), AcceptPort(0), SocketType(1), HeaderPending(1), TotalLength(-1),
	  ConnectionState(CONNECT_NOT_STARTED), ConnectStartTime(0), LookupStartTime(0), ReadyForRW(false),
	  SentLength(0), HostCopy{}
{
}

KynoPlayerSocket::~KynoPlayerSocket()
{
	Lookup.reset();
	if (Descriptor >= 0)
		::close(Descriptor);
	delete[] AcceptAddress;
}

void KynoPlayerSocket::SetAcceptIP(char* address)
{
	delete[] AcceptAddress;
	AcceptAddress = KY_API_STRNEW(address);
}

bool KynoPlayerSocket::HasLookupFailed() const
{
	return Lookup && Lookup->inProgress.load(std::memory_order_acquire) == 0 &&
		   Lookup->found.load(std::memory_order_acquire) == 0;
}

void KynoPlayerSocket::Start()
{
	if (Descriptor >= 0)
		CloseSocket();
	std::memset(ReceiveBuffer, 0, sizeof(ReceiveBuffer));
	State = STATE_LOOKUP;
	HostEntry = nullptr;
	Descriptor = -1;
	// A cancelled connect must not leave the next request half way through one.
	ConnectionState = CONNECT_NOT_STARTED;
	SentLength = 0;
	Response.clear();
	HeaderPending = 1;
	TotalLength = -1;
	// One lookup that found nothing must not keep every later request from looking again.
	if (HasLookupFailed())
		Lookup.reset();
}

void KynoPlayerSocket::Run()
{
	switch (State)
	{
	case STATE_LOOKUP:
		runLookup();
		break;
	case STATE_CONNECTING:
		runConnect();
		break;
	case STATE_SENDING:
		runSend();
		break;
	case STATE_RECEIVING:
		runReceive();
		break;
	case STATE_COMPLETE:
		runHandOver();
		break;
	case STATE_DONE:
		break;
	default:
		KY_DEBUG_OUT("KynoPlayerSocket::Run(): m_state is: %d, quit Run()!!", State);
		break;
	}
}

void KynoPlayerSocket::fail(const char* message)
{
	KY_DEBUG_OUT(message, GetLastError());
	CloseSocket();
	State = STATE_ERROR;
}

void KynoPlayerSocket::runLookup()
{
	if (HostName == nullptr || HostName[0] == '\0')
	{
		KY_DEBUG_OUT("XSocket::Run(): no host to connect to \n");
		State = STATE_ERROR;
		return;
	}
	if (HostEntry == nullptr)
		HostEntry = GetHostByName(HostName);
	if (HostEntry != nullptr)
	{
		if (CreateSocket())
			State = STATE_CONNECTING;
		else
			KY_DEBUG_OUT("XSocket::Run() err = %d \n", GetLastError());
		return;
	}
	if (HasLookupFailed())
	{
		KY_DEBUG_OUT("XSocket::Run(): host %s not found \n", HostName);
		State = STATE_ERROR;
		return;
	}
	if (KY_API_ELAPSED(LookupStartTime) >= kLookupTimeoutMs)
	{
		KY_DEBUG_OUT("XSocket::Run(): no address for %s after %d ms \n", HostName, kLookupTimeoutMs);
		State = STATE_ERROR;
	}
}

void KynoPlayerSocket::runConnect()
{
	if (Connect())
	{
		KY_DEBUG_OUT("XSocket::Run(): Connected \n");
		State = STATE_SENDING;
		ConnectionState = CONNECT_NOT_STARTED;
		SentLength = 0;
		return;
	}
	if (ConnectionState == CONNECT_IN_PROGRESS)
	{
		KY_DEBUG_OUT("XSocket::Run(): Connecting... \n");
		return;
	}
	fail("XSocket::Run(): Connect() err = %d \n");
	ConnectionState = CONNECT_NOT_STARTED;
}

void KynoPlayerSocket::runSend()
{
	char* data = Observer ? Observer->GetRequestData() : nullptr;
	const int length = Observer ? Observer->GetRequestLength() : 0;
	if (data == nullptr || length <= 0 || SentLength > length)
	{
		KY_DEBUG_OUT("XSocket::Run(): nothing to send \n");
		CloseSocket();
		State = STATE_ERROR;
		return;
	}
	// The connection stays non-blocking, so a large request goes out over several steps
	// instead of blocking the worker.
	const int count = Send(data + SentLength, length - SentLength);
	if (count < 0)
	{
		if (!wouldBlock(GetLastError()))
			fail("XSocket::Run(): Send() err = %d \n");
		return;
	}
	SentLength += count;
	if (SentLength < length)
		return;
	KY_DEBUG_OUT("XSocket::Run(): Send successful. \n");
	Response.clear();
	HeaderPending = 1;
	TotalLength = -1;
	State = STATE_RECEIVING;
}

void KynoPlayerSocket::runReceive()
{
	const int ready = Select(XSOCKET_SELECT_READ);
	if (ready == 0)
		return;
	if (ready < 0)
	{
		fail("XSocket::Run(): Select() err = %d \n");
		return;
	}
	KY_DEBUG_OUT("XSocket::Run(): Have someting to receive. \n");
	std::memset(ReceiveBuffer, 0, sizeof(ReceiveBuffer));
	const int count = Recv(ReceiveBuffer, kReceiveBufferSize);
	if (count < 1)
	{
		if (count < 0 && wouldBlock(GetLastError()))
			return;
		fail("XSocket::Run(): Recv() err = %d \n");
		return;
	}
	Response.append(ReceiveBuffer, static_cast<std::size_t>(count));
	if (Response.size() > static_cast<std::size_t>(kMaxResponseLength))
	{
		KY_DEBUG_OUT("XSocket::Run(): response longer than %d bytes \n", kMaxResponseLength);
		CloseSocket();
		State = STATE_ERROR;
		return;
	}
	// The header is examined once it is whole, also when it came over several reads.
	if (HeaderPending && Response.find(kHeaderEnd) != std::string::npos)
	{
		TotalLength = CalculateTotalLength();
		RemoveHttpHeader();
		HeaderPending = 0;
	}
	if (!HeaderPending && static_cast<long long>(Response.size()) == TotalLength)
		State = STATE_COMPLETE;
}

void KynoPlayerSocket::runHandOver()
{
	KY_DEBUG_OUT("XSocket::Run(): Close connection \n");
	CloseSocket();
	if (Observer != nullptr)
		Observer->SetResponseData(Response.data(), static_cast<int>(Response.size()));
	Response.clear();
	State = STATE_DONE;
}

void KynoPlayerSocket::Cancel()
{
	if (State == STATE_IDLE || State == STATE_DONE || State == STATE_ERROR)
		return;
	State = STATE_CANCELLED;
	CloseSocket();
}

bool KynoPlayerSocket::IsInProgress() { return State >= STATE_LOOKUP && State <= STATE_COMPLETE; }

bool KynoPlayerSocket::IsErrorOccurred() { return State == STATE_ERROR; }

int KynoPlayerSocket::CalculateTotalLength()
{
	const std::size_t headerEnd = Response.find(kHeaderEnd);
	if (headerEnd == std::string::npos)
		return -1;
	const std::size_t field = Response.find(kLengthField);
	if (field == std::string::npos || field >= headerEnd)
		return 0;
	const std::size_t value = field + sizeof(kLengthField) - 1;
	const std::size_t lineEnd = Response.find("\r\n", value);
	if (lineEnd == std::string::npos)
		return -1;
	const std::string number = Response.substr(value, lineEnd - value);
	return KY_API_ATOI(number.c_str());
}

void KynoPlayerSocket::RemoveHttpHeader()
{
	const std::size_t headerEnd = Response.find(kHeaderEnd);
	if (headerEnd != std::string::npos && headerEnd > 0)
		Response.erase(0, headerEnd + sizeof(kHeaderEnd) - 1);
}

} // namespace tandry
