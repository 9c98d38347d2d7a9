#ifndef TANDRY_CLIENT_CIPHONESOCKET_H
#define TANDRY_CLIENT_CIPHONESOCKET_H

#include "TandryManager/client/KynoPlayerSocket.h"

namespace tandry
{

//! The socket's primitive operations over BSD sockets, and a small toolkit (UDP, broadcast,
//! server side) that the client itself does not use. Logs never hold the bytes sent or received,
//! only their counts.
class CIPhoneSocket : public KynoPlayerSocket
{
public:
	//! Once per process before the first request: empties the host cache and makes a write to a
	//! closed connection fail instead of raising the broken-pipe signal.
	static void Startup();

	CIPhoneSocket(char* host, int port, KynoPlayerSocketObserver* observer);
	~CIPhoneSocket() override;

	int GetLocalIP(char* address) override;
	SHostEntry* GetHostByName(char* name) override;
	int GetHostName(char** name) override;
	bool CreateSocket() override;
	int GetLastError() override { return LastError; }
	bool SetNonBlocking() override;
	bool Connect() override;
	bool ConnectByName(char* name) override;
	bool CloseSocket() override;
	int Select(XSocketSelectFlag flag) override;
	int Send(char* data, int length) override;
	int Recv(char* buffer, int size) override;
	bool IsReadyForRW() override { return ReadyForRW; }
	KynoPlayerSocket* Accept() override;
	int Bind(char* address, unsigned short port) override;
	int SendTo(const char* data, int length, const char* address, int port) override;
	int RecvFrom(char* buffer, int size, const char* address, int port) override;
	int RecvFromUnkownIP(char* buffer, int size, char** address, int* port) override;
	bool Listen(int backlog) override;
	bool ConnectTo(char* address, int port) override;
	bool CreateTcpSocket() override;
	bool CreateUdpSocket() override;
	char* GetSocketAddr() override;
	int GetSocketPort() override;
	bool SetBroadcast() override;
	int SendBroadcast(const char* data, int length, int port) override;

	//! Ports Bind tries, the asked one included, before it gives up.
	static constexpr int kBindAttempts = 64;

private:
	//! Starts a non-blocking connect to the IPv4 address (network order) and port.
	bool beginConnect(const void* address, int port, const char* unblockMessage, const char* errorMessage);
	//! One poll of a connect in progress: true connected, false not yet; failures close.
	bool pollConnect(const char* errorMessage);
	void failConnect();
	bool createOfType(int type);
	void keepError() { LastError = errno; }

	int LastError;
};

} // namespace tandry

#endif
