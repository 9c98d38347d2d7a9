#include "TandryManager/client/KynoPlayerHttp.h"

#include <cstdio>
#include <cstring>

#include "TandryManager/client/KYApiStrings.h"
#include "TandryManager/client/KYDebugOut.h"
#include "TandryManager/client/KynoPlayerSocket.h"
#include "TandryManager/client/KynoPlayerSocketFactory.h"

namespace tandry
{

namespace
{
constexpr int kServicePort = 80;

//! Splits "name:port" (port 1 to 65535); anything else is the name alone on port 80.
void splitHostPort(const char* host, std::string& name, int& port)
{
	name = host ? host : "";
	port = kServicePort;
	const std::size_t colon = name.rfind(':');
	if (colon == std::string::npos || colon + 1 >= name.size())
		return;
	int value = 0;
	for (std::size_t i = colon + 1; i < name.size(); ++i)
	{
		if (name[i] < '0' || name[i] > '9' || value > 65535)
			return;
		value = value * 10 + (name[i] - '0');
	}
	if (value < 1 || value > 65535)
		return;
	port = value;
	name.resize(colon);
}
} // namespace

KynoPlayerHttp::KynoPlayerHttp(char* host, char* phpVersion, char* path)
	: Socket(nullptr), Response(nullptr), Host(host), PhpVersion(phpVersion), Path(path), PostText(nullptr), IsPost(0)
{
	int port = kServicePort;
	splitHostPort(host, SocketHost, port);
	Socket = KynoPlayerSocketFactory::GetSocket(host ? SocketHost.data() : nullptr, port, this);
}

KynoPlayerHttp::~KynoPlayerHttp()
{
	Cancel();
	delete[] PostText;
	delete[] Response;
	delete Socket;
}

void KynoPlayerHttp::dropResponse()
{
	delete[] Response;
	Response = nullptr;
}

bool KynoPlayerHttp::sendByPost(const char* url, const char* body)
{
	KY_DEBUG_OUT("KynoPlayerHttp::sendByPost()\n");
	dropResponse();
	if (url == nullptr || body == nullptr)
	{
		KY_DEBUG_OUT("KynoPlayerHttp::sendByPost() invalid parameters\n");
		return false;
	}
	std::string content = body;
	content += "&v=";
	content += PhpVersion ? PhpVersion : "";
	char head[64];
	std::snprintf(head, sizeof(head), "%d", static_cast<int>(content.size()));
	std::string text = "POST ";
	text += url;
	text += " HTTP/1.1\r\nHost: ";
	text += Host ? Host : "";
	text += "\r\nContent-type: application/x-www-form-urlencoded\r\nContent-length: ";
	text += head;
	text += "\r\n\r\n";
	text += content;
	delete[] PostText;
	PostText = KY_API_STRNEW(text.c_str());
	IsPost = 1;
	Socket->Start();
	return true;
}

bool KynoPlayerHttp::sendByGet(const char* url, const char* query)
{
	KY_DEBUG_OUT("KynoPlayerHttp::sendByGet()\n");
	dropResponse();
	if (url == nullptr || query == nullptr)
	{
		KY_DEBUG_OUT("KynoPlayerHttp::sendByGet() invalid parameters\n");
		return false;
	}
	std::string text = "GET ";
	text += url;
	text += "?";
	text += query;
	text += "&v=";
	text += PhpVersion ? PhpVersion : "";
	text += " HTTP/1.1\r\nHost: ";
	text += Host ? Host : "";
	text += "\r\n\r\n";
	if (text.size() > static_cast<std::size_t>(kMaxGetRequestLength))
	{
		KY_DEBUG_OUT("KynoPlayerHttp::sendByGet() request of %d bytes is too long\n", static_cast<int>(text.size()));
		return false;
	}
	GetText = text;
	IsPost = 0;
	Socket->Start();
	return true;
}

void KynoPlayerHttp::UpdateRequest() { Socket->Run(); }
bool KynoPlayerHttp::IsInProgress() { return Socket->IsInProgress(); }
bool KynoPlayerHttp::IsErrorOccurred() { return Socket->IsErrorOccurred(); }
void KynoPlayerHttp::Cancel() { Socket->Cancel(); }

char* KynoPlayerHttp::GetRequestData()
{
	return IsPost ? PostText : GetText.data();
}

int KynoPlayerHttp::GetRequestLength()
{
	const char* data = GetRequestData();
	return data ? static_cast<int>(std::strlen(data)) : 0;
}

void KynoPlayerHttp::SetResponseData(char* data, int length)
{
	dropResponse();
	if (length < 0)
		length = 0;
	Response = new char[static_cast<std::size_t>(length) + 1];
	if (data != nullptr && length > 0)
		std::memcpy(Response, data, static_cast<std::size_t>(length));
	Response[length] = '\0';
}

} // namespace tandry
