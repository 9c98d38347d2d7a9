#ifndef TANDRY_CLIENT_KYNOPLAYERSOCKET_H
#define TANDRY_CLIENT_KYNOPLAYERSOCKET_H

#include <memory>
#include <string>

#include "TandryManager/client/HostCache.h"

namespace tandry
{

class KynoPlayerSocketObserver;
struct SHostLookup;

//! One plain TCP connection per request, carried step by step so that nothing blocks: the host
//! is looked up on a thread of its own, the connect does not block, the request goes out as the
//! socket takes it and the answer is read whenever a zero-time-out poll says bytes wait. Run
//! carries a request from state 1 to 6 (response handed to the observer) or 7 (error); Cancel
//! ends it in 8. The response is complete when its body is exactly the header's
//! "Content-Length:" (spelt so) long. The primitive operations belong to the derived class.
class KynoPlayerSocket
{
public:
	// Held in an int, so a caller's value outside the two is one Select can refuse, not undefined.
	enum XSocketSelectFlag : int
	{
		XSOCKET_SELECT_READ = 0,
		XSOCKET_SELECT_WRITE = 1
	};

	// Request states.
	static constexpr int STATE_IDLE = 0;
	static constexpr int STATE_LOOKUP = 1;
	static constexpr int STATE_CONNECTING = 2;
	static constexpr int STATE_SENDING = 3;
	static constexpr int STATE_RECEIVING = 4;
	static constexpr int STATE_COMPLETE = 5;
	static constexpr int STATE_DONE = 6;
	static constexpr int STATE_ERROR = 7;
	static constexpr int STATE_CANCELLED = 8;

	// Connection states of the connect operations.
	static constexpr int CONNECT_NOT_STARTED = 0;
	static constexpr int CONNECT_IN_PROGRESS = 1;
	static constexpr int CONNECT_DONE = 2;
	static constexpr int CONNECT_FAILED = 3;

	//! Milliseconds a request waits for its host lookup.
	static constexpr int kLookupTimeoutMs = 10000;
	//! Milliseconds a connect may take.
	static constexpr int kConnectTimeoutMs = 30000;
	//! Bytes read per step.
	static constexpr int kReceiveBufferSize = 2048;
	//! A response longer than this is refused (state 7); the service's answers are small.
	static constexpr int kMaxResponseLength = 4 * 1024 * 1024;

	//! host is kept, not copied; observer gives the request and takes the response.
	KynoPlayerSocket(char* host, int port, KynoPlayerSocketObserver* observer);
	//! Lets go of a lookup still waiting (its thread ends by itself), closes the descriptor.
	virtual ~KynoPlayerSocket();

	KynoPlayerSocket(const KynoPlayerSocket&) = delete;
	KynoPlayerSocket& operator=(const KynoPlayerSocket&) = delete;

	//! The dotted address of the last IPv4 interface that is up and not 127.0.0.1; 1, or 0 when
	//! the interfaces cannot be listed.
	virtual int GetLocalIP(char* address) = 0;
	//! Prepares a new request: closes a descriptor still open, state 1, no host entry; a lookup
	//! that ended without an address is forgotten, so this request looks the host up again.
	virtual void Start();
	//! One step of the request (never blocks).
	virtual void Run();
	//! States 0, 6 and 7: nothing; otherwise state 8 and the descriptor closed.
	virtual void Cancel();
	//! States 1 to 5.
	virtual bool IsInProgress();
	//! State 7.
	virtual bool IsErrorOccurred();
	//! The host's entry once it is known, else null (a lookup is started when none runs); null
	//! for a null name or one of 1024 characters or more.
	virtual SHostEntry* GetHostByName(char* name) = 0;
	//! A new copy (new[]) of the device's host name in *name; 0.
	virtual int GetHostName(char** name) = 0;
	//! A stream socket of the Internet family; false (state 7) on failure.
	virtual bool CreateSocket() = 0;
	//! The system error number of the last failed operation.
	virtual int GetLastError() = 0;
	//! Switches the descriptor to non-blocking; false (descriptor closed, state 7) on failure.
	virtual bool SetNonBlocking() = 0;
	//! One step of a non-blocking connect to the host entry and port; true once connected.
	virtual bool Connect() = 0;
	//! Connect after finding the host itself; fails 10000 ms after its lookup began.
	virtual bool ConnectByName(char* name) = 0;
	//! Closes an open descriptor; true.
	virtual bool CloseSocket() = 0;
	//! Polls the descriptor alone for reading (0) or writing (1) with a zero time-out: the
	//! poll's result, or -1 without a descriptor or for another flag.
	virtual int Select(XSocketSelectFlag flag) = 0;
	//! The count sent, negative on error.
	virtual int Send(char* data, int length) = 0;
	//! The count received, 0 when the peer closed, negative on error.
	virtual int Recv(char* buffer, int size) = 0;
	//! Whether the descriptor was ready in the last Select.
	virtual bool IsReadyForRW() = 0;
	//! A new socket holding the accepted connection, or null.
	virtual KynoPlayerSocket* Accept() = 0;
	//! Binds to the dotted address (any when null); a taken port tries the next ones up. The
	//! bound port, or -1.
	virtual int Bind(char* address, unsigned short port) = 0;
	virtual int SendTo(const char* data, int length, const char* address, int port) = 0;
	virtual int RecvFrom(char* buffer, int size, const char* address, int port) = 0;
	//! Receives one datagram; a new copy of the sender's dotted address and its port.
	virtual int RecvFromUnkownIP(char* buffer, int size, char** address, int* port) = 0;
	virtual bool Listen(int backlog) = 0;
	//! Connects to a dotted address and port, waiting at most 30000 ms.
	virtual bool ConnectTo(char* address, int port) = 0;
	virtual bool CreateTcpSocket() = 0;
	virtual bool CreateUdpSocket() = 0;
	//! The dotted first address of the device's own host name (a new copy), or null.
	virtual char* GetSocketAddr() = 0;
	//! The descriptor's local port, or -1.
	virtual int GetSocketPort() = 0;
	virtual bool SetBroadcast() = 0;
	virtual int SendBroadcast(const char* data, int length, int port) = 0;

	void SetSocket(int descriptor) { Descriptor = descriptor; }
	void SetSocketType(int type) { SocketType = type; }
	//! Keeps a copy.
	void SetAcceptIP(char* address);
	void SetAcceptPort(int port) { AcceptPort = port; }

	//! The body length the response's header announces: -1 without a complete header or when
	//! the value has no line end, 0 without "\r\nContent-Length:".
	int CalculateTotalLength();
	//! Drops the header (up to and with the first "\r\n\r\n") when it starts after position 0.
	void RemoveHttpHeader();

	int GetState() const { return State; }
	int GetSocket() const { return Descriptor; }
	int GetSocketType() const { return SocketType; }
	const char* GetAcceptIP() const { return AcceptAddress; }
	int GetAcceptPort() const { return AcceptPort; }

protected:
	//! Whether the last lookup for this request ended without an address.
	bool HasLookupFailed() const;

	int State;                              // request state, 0 at construction
	int Descriptor;                         // -1 when none
	SHostEntry* HostEntry;                  // null until the host is known (points at HostCopy)
	int Port;
	char* HostName;                         // not owned
	KynoPlayerSocketObserver* Observer;
	char ReceiveBuffer[kReceiveBufferSize];
	std::string Response;                   // bytes received so far, header removed once seen
	char* AcceptAddress;                    // owned; peer of a socket made by Accept
	int AcceptPort;
	int SocketType;                         // 1 TCP, 2 UDP
	unsigned char HeaderPending;            // 1 until the header's end has been seen
	int TotalLength;                        // body length from the header
	int ConnectionState;
	int ConnectStartTime;                   // client clock, ms
	int LookupStartTime;                    // client clock, ms
	bool ReadyForRW;                        // the last Select found the descriptor ready
	int SentLength;                         // request bytes the connection has taken
	std::shared_ptr<SHostLookup> Lookup;    // the last lookup, shared with its thread
	SHostEntry HostCopy;                    // this socket's copy of the host's entry

private:
	void runLookup();
	void runConnect();
	void runSend();
	void runReceive();
	void runHandOver();
	void fail(const char* message);
};

} // namespace tandry

#endif
