/*
 * Sends one request at a time to the configured URL and reports its outcome to the observer. The
 * constructor loads the configuration before it makes the HTTP object. SendByGet and SendByPost
 * pack the text and start the transfer; Update must then be called repeatedly until the request
 * ends in an answer, an error or a timeout. A finished response is read token by token through the
 * shared Cursor, and the virtual OnUpdateSuccess and OnUpdateFailure let a derived class see it
 * before the observer does.
 */
#include "TandryManager/client/KynoPlayerWebComponent.h"

#include <cstring>
#include <string>
#include <vector>

#include "TandryManager/client/KYApiFiles.h"
#include "TandryManager/client/KYApiStrings.h"
#include "TandryManager/client/KYDebugOut.h"
#include "TandryManager/client/KynoPlayerConfig.h"
#include "TandryManager/client/KynoPlayerHttp.h"
#include "TandryManager/client/KynoPlayerObserver.h"
#include "TandryManager/client/SSEncDec.h"
#include "TandryManager/client/TRQPaths.h"

namespace tandry
{

namespace
{
const char kConfigFileName[] = "oconf.bar";
// The configuration is a few short lines; anything far larger is not one.
constexpr int kMaxConfigLength = 64 * 1024;

// Accepts "12" and "-5", but neither an empty text nor a lone "-".
bool isDecimal(const char* text)
{
	if (*text == '-')
		++text;
	if (*text == '\0')
		return false;
	for (; *text != '\0'; ++text)
		if (*text < '0' || *text > '9')
			return false;
	return true;
}

char* copyOf(const std::string& value) { return KY_API_STRNEW(value.c_str()); }
} // namespace

KynoPlayerWebComponent::KynoPlayerWebComponent()
	: Host(nullptr), Path(nullptr), PhpVersion(nullptr), Url(nullptr), GameVersion(nullptr), Http(nullptr),
	  Cursor(nullptr), Enabled(0), SendTime(0), FunctionId(-1)
{
	// The HTTP object is given the text pointers themselves, so they must be loaded first. Texts
	// that the configuration does not supply stay null.
	LoadConfig();
	Http = new KynoPlayerHttp(Host, PhpVersion, Path);
}

KynoPlayerWebComponent::~KynoPlayerWebComponent()
{
	// The HTTP object keeps pointers to the texts, so it goes first.
	delete Http;
	delete[] Host;
	delete[] Path;
	delete[] PhpVersion;
	delete[] Url;
	delete[] GameVersion;
}

int KynoPlayerWebComponent::LoadConfig()
{
	char path[kTRQPathSize];
	TRQGetConfigFilePath(path, kConfigFileName);
	const int handle = KY_API_FILE_OPEN(path, "rb");
	if (handle == 0)
	{
		KY_DEBUG_OUT("[KynoPlayerUser] load config - %s not found \n", kConfigFileName);
		return 0;
	}
	const int length = KY_API_FILE_GET_LENGTH(handle);
	if (length < 0 || length > kMaxConfigLength)
	{
		KY_DEBUG_OUT("[KynoPlayerUser] load config - %s is not a configuration \n", kConfigFileName);
		KY_API_FILE_CLOSE(handle);
		return 0;
	}
	// The extra zero byte ends the text even when the file fills the whole length.
	std::vector<char> bytes(static_cast<std::size_t>(length) + 1, '\0');
	const int read = KY_API_FILE_READ(bytes.data(), 1, length, handle);
	KY_API_FILE_CLOSE(handle);
	applyConfig(KynoPlayerConfig::Parse(bytes.data(), read));
	return 1;
}

// Replaces only what the configuration holds and leaves other values as they are. It must run
// before the HTTP object is made, since that object keeps pointers to texts freed here. On the
// first load the old pointers are null, which delete[] accepts.
void KynoPlayerWebComponent::applyConfig(const KynoPlayerConfig& config)
{
	if (config.hasVRN)
		GameId = config.vrn;
	if (config.hasURL)
	{
		delete[] Url;
		delete[] Host;
		delete[] Path;
		Url = copyOf(config.url);
		Host = copyOf(config.host);
		Path = copyOf(config.path);
	}
	if (config.hasPHPVersion)
	{
		delete[] PhpVersion;
		PhpVersion = copyOf(config.phpVersion);
	}
	if (config.hasGameVersion)
	{
		delete[] GameVersion;
		GameVersion = copyOf(config.gameVersion);
	}
}

// Code -100 marks a request refused on the client's side, not a failure code read from a response.
void KynoPlayerWebComponent::ReportRefused(int functionId)
{
	if (Observer != nullptr)
		Observer->OnRequestFailure(functionId, -100);
}

int KynoPlayerWebComponent::send(const char* text, bool post)
{
	Enabled = 1;
	char* number = nullptr;
	// Field 1 of "f|65|i|..." is the function number; it is kept so that a refusal or a timeout
	// can name its request.
	KY_API_PARSE_DATA_NEW(text, &number, 1, '|');
	FunctionId = KY_API_ATOI(number);
	delete[] number;
	SendTime = KY_API_GET_TIME();

	// The packed text belongs to this method, which frees it once it is copied into the body.
	char* packed = SSEncDec_String2Blob(text);
	if (packed == nullptr)
	{
		Enabled = 0;
		ReportRefused(FunctionId);
		return 0;
	}
	std::string body = "b=";
	body += packed;
	delete[] packed;

	bool started = false;
	if (post)
	{
		KY_DEBUG_OUT("SendByPost buffer length %d\n", static_cast<int>(body.size()));
		started = Http->sendByPost(Url, body.c_str());
	}
	else
	{
		KY_DEBUG_OUT("SendByGet query length %d\n", static_cast<int>(body.size()));
		started = Http->sendByGet(Url, body.c_str());
	}
	// Without a configured URL the request ends as a network error at the next step; a request
	// too long to send is refused now.
	if (!started && Url != nullptr)
	{
		Enabled = 0;
		ReportRefused(FunctionId);
		return 0;
	}
	return 1;
}

int KynoPlayerWebComponent::SendByPost(char* text)
{
	return send(text ? text : "", true);
}

int KynoPlayerWebComponent::SendByGet(char* text)
{
	std::string request = text ? text : "";
	// Closes the last value: "k|ab" becomes "k|ab|". A text that already ends in '|' and an empty
	// one stay unchanged.
	if (!request.empty() && request.back() != '|')
		request += '|';
	return send(request.c_str(), false);
}

// Ends the request without telling the observer; a caller that wants it told, such as Update, does
// so itself.
void KynoPlayerWebComponent::Cancel()
{
	KY_DEBUG_OUT("KynoPlayerWebComponent::Update(): Cancel!!\n");
	Enabled = 0;
	Http->Cancel();
	SendTime = 0;
	FunctionId = -1;
}

void KynoPlayerWebComponent::Update()
{
	if (Enabled == 0)
		return;
	Http->UpdateRequest();
	if (Http->IsInProgress())
	{
		// The time limit is checked only while the transfer is running, so a response that has
		// just completed is still read, however late.
		if (KY_API_ELAPSED(SendTime) > kRequestTimeoutMs)
		{
			// Cancel resets FunctionId to -1, so the number is saved first for the observer.
			const int functionId = FunctionId;
			Cancel();
			if (Observer != nullptr)
				Observer->OnRequestTimeout(functionId);
		}
		return;
	}
	// Cleared before any observer call, so that a request started from within the callback is not
	// switched off afterwards.
	Enabled = 0;
	KY_DEBUG_OUT("KynoPlayerWebComponent::Update(): m_enable is changed to false!!\n");
	if (Http->IsErrorOccurred())
	{
		if (Observer != nullptr)
			Observer->OnNetworkError();
		return;
	}
	OnUpdateParse();
}

// Expects "f|65|r|s|<payload>" or, for a failure, "f|65|r|e|<code>|...". Each check consumes its
// token, so the order of the calls is the order of the fields. After the status token the cursor
// stands at the payload or the code. A response without a valid head is reported as a network
// error.
void KynoPlayerWebComponent::OnUpdateParse()
{
	Cursor = Http->GetResponse();
	char token[64];
	char kind = '\0';
	if (Cursor != nullptr)
	{
		GetNextResponseToken(token, sizeof(token));
		if (std::strcmp(token, "f") == 0 || std::strcmp(token, "g") == 0)
			kind = token[0];
	}
	if (kind == '\0')
	{
		if (Observer != nullptr)
			Observer->OnNetworkError();
		return;
	}
	GetNextResponseToken(token, sizeof(token));
	if (!isDecimal(token) || !IsNextResponseStringToken("r"))
	{
		if (Observer != nullptr)
			Observer->OnNetworkError();
		return;
	}
	const int functionId = GetFunctionID(kind, KY_API_ATOI(token));
	GetNextResponseToken(token, sizeof(token));
	if (std::strcmp(token, "s") == 0)
		OnUpdateSuccess(functionId);
	else if (std::strcmp(token, "e") == 0)
		OnUpdateFailure(functionId);
	else
		KY_DEBUG_OUT("KynoPlayerWebComponent::OnUpdateParse(): unknown status of function %d\n", functionId);
}

void KynoPlayerWebComponent::OnUpdateSuccess(int functionId)
{
	// Passes on what follows the status as it stands. The pointer leads into the HTTP object's
	// response, not to a copy.
	if (Observer != nullptr)
		Observer->OnRequestSuccess(functionId, Cursor, KY_API_STRLEN(Cursor));
}

void KynoPlayerWebComponent::OnUpdateFailure(int functionId)
{
	const int code = GetNextResponseIntToken();
	if (Observer != nullptr)
		Observer->OnRequestFailure(functionId, code);
}

int KynoPlayerWebComponent::GetFunctionID(char kind, int number)
{
	if (kind == 'f')
		return number;
	// Moves the "g" numbers into a range of their own: "g" with 12 becomes 512, while "f" with 12
	// stays 12.
	if (kind == 'g')
		return number + 500;
	return -1;
}

// Copies up to the next '|' and steps over it: from "ab|cd" it returns "ab" and leaves the cursor
// at "cd". Characters beyond size - 1 are dropped but still consumed, so the next call starts at
// the next field. A null cursor or the end of the response gives an empty token. size must be at
// least 1 for the terminating zero.
char* KynoPlayerWebComponent::GetNextResponseToken(char* token, int size)
{
	int length = 0;
	if (Cursor != nullptr)
	{
		while (*Cursor != '\0' && *Cursor != '|')
		{
			if (length < size - 1)
				token[length++] = *Cursor;
			++Cursor;
		}
		if (*Cursor == '|')
			++Cursor;
	}
	token[length] = '\0';
	return token;
}

// The token is consumed whether it matches or not; a caller that only wants to peek must save and
// restore Cursor, as KynoPlayerUser::OnUpdateFailure does.
bool KynoPlayerWebComponent::IsNextResponseStringToken(const char* text)
{
	char token[64];
	GetNextResponseToken(token, sizeof(token));
	return text != nullptr && std::strcmp(token, text) == 0;
}

int KynoPlayerWebComponent::GetNextResponseIntToken()
{
	char token[64];
	return KY_API_ATOI(GetNextResponseToken(token, sizeof(token)));
}

} // namespace tandry
