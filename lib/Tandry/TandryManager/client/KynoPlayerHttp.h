#ifndef TANDRY_CLIENT_KYNOPLAYERHTTP_H
#define TANDRY_CLIENT_KYNOPLAYERHTTP_H

#include <string>

#include "TandryManager/client/KynoPlayerSocketObserver.h"

namespace tandry
{

class KynoPlayerSocket;

//! The HTTP/1.1 request text of one request and the response bytes, over one socket that serves
//! every request. The connection goes to port 80 of the host, or to the port written after the
//! host ("host:port"). Only the Host header is sent (and, for a POST, its type and length).
class KynoPlayerHttp : public KynoPlayerSocketObserver
{
public:
	//! Longest GET request text (request line and header); a longer one is refused.
	static constexpr int kMaxGetRequestLength = 8192;

	//! Keeps the three texts (owned by the web component; any may be null) and makes the socket.
	KynoPlayerHttp(char* host, char* phpVersion, char* path);
	//! Cancels, then destroys the socket.
	~KynoPlayerHttp() override;

	KynoPlayerHttp(const KynoPlayerHttp&) = delete;
	KynoPlayerHttp& operator=(const KynoPlayerHttp&) = delete;

	//! "POST url HTTP/1.1", Host, Content-type, Content-length and the body body + "&v=" + PHP
	//! version; drops the previous response and starts the socket. False (nothing started, with a
	//! log line) for a null URL or body.
	bool sendByPost(const char* url, const char* body);
	//! "GET url?query&v=<PHP version> HTTP/1.1" and Host; drops the previous response and starts
	//! the socket. False (nothing started) for a null URL or query, or a text longer than
	//! kMaxGetRequestLength.
	bool sendByGet(const char* url, const char* query);

	//! One step of the socket.
	void UpdateRequest();
	bool IsInProgress();
	bool IsErrorOccurred();
	void Cancel();

	//! The zero-terminated response body, or null before an answer.
	char* GetResponse() { return Response; }

	char* GetRequestData() override;
	int GetRequestLength() override;
	//! Replaces the response with a zero-terminated copy of length bytes.
	void SetResponseData(char* data, int length) override;

	KynoPlayerSocket* GetSocket() { return Socket; }

private:
	void dropResponse();

	KynoPlayerSocket* Socket;
	std::string GetText;          // the GET request text
	char* Response;
	char* Host;                   // as configured (with a port, if one is given)
	char* PhpVersion;
	[[maybe_unused]] char* Path;
	char* PostText;               // the POST request text, or null
	unsigned char IsPost;
	std::string SocketHost;       // the host name the socket connects to
};

} // namespace tandry

#endif
