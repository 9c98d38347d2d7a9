/*
 * Builds the share request address and decides which server answer may be opened. Build fills a
 * fixed template with percent-encoded facts, and AcceptAnswer later checks the reply against the
 * same host the request went to. Nothing is stored between calls, so the functions work in any
 * order.
 */
#include "Core/ShareLink.h"

#include <cctype>

const char* const ShareLink::kServiceHost = "promo.kestrane.example";
const char* const ShareLink::kGameCode = "KST2";

namespace
{

const char* const kAlertMessages[8] = {
	"Cannot connect to server. No network found. Please try again later.",
	"Impossible de se connecter au serveur. Aucun réseau trouvé. Veuillez réessayer plus tard.",
	"Verbindung zum Server konnte nicht hergestellt werden. Kein Netzwerk gefunden. Versuche es bitte später erneut.",
	"No se puede conectar con el servidor. No se ha encontrado ninguna red disponible. Por favor, inténtalo más tarde.",
	"Impossibile connettersi al server. Rete non trovata. Si prega di riprovare più tardi.",
	"サーバーに接続できません。ネットワークが見つかりません。のちほどもう一度お試しください。",
	"서버에 연결할 수 없습니다. 네트워크를 찾을 수 없습니다. 나중에 다시 시도하세요.",
	"无法连接到服务器。找不到网络连接。请稍后重试。",
};
const char* const kAlertButtons[8] = {"OK", "OK", "OK", "Acep.", "OK", "Ok", "OK", "OK"};

// Continues the search behind the inserted text, so a replacement that contains the searched word
// is not replaced again. The searched text must not be empty, or the loop would never end.
void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
	for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
		text.replace(at, from.size(), to);
}

} // namespace

const char* ShareLink::LanguageCode(int language)
{
	static const char* const kCodes[8] = {"EN", "FR", "DE", "SP", "IT", "JP", "KR", "ZH"};
	// Index 0 is English too, so it needs no case of its own: 0, -1 and 8 all give "EN".
	return language >= 1 && language <= 7 ? kCodes[language] : "EN";
}

std::string ShareLink::Encode(const std::string& value)
{
	static const char kHex[] = "0123456789ABCDEF";
	std::string out;
	// The unsigned type keeps bytes from 0x80 up positive for isalnum and the shift. Each byte is
	// encoded alone, so the two UTF-8 bytes C3 A9 become "%C3%A9".
	for (unsigned char c : value)
	{
		if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~')
			out += static_cast<char>(c);
		else
		{
			out += '%';
			out += kHex[c >> 4];
			out += kHex[c & 15];
		}
	}
	return out;
}

std::string ShareLink::Build(int language, const SFacts& facts)
{
	std::string url = std::string("https://") + kServiceHost +
					  "/redir/?from=CURRENTGAME&op=IPHO&pp=1&t=twitter&game=CURRENTGAME&ver=VERSION&lg=LANG"
					  "&country=COUNTRY&d=DEVICE&f=FIRMWARE&udid=UDIDPHONE";
	std::string device = facts.device;
	// Runs before Encode, so "Phone 4" is sent as "Phone_4" and not as "Phone%204".
	replaceAll(device, " ", "_");
	replaceAll(url, "CURRENTGAME", Encode(kGameCode));
	replaceAll(url, "VERSION", Encode(facts.version));
	replaceAll(url, "LANG", LanguageCode(language));
	replaceAll(url, "COUNTRY", Encode(facts.country));
	replaceAll(url, "DEVICE", Encode(device));
	replaceAll(url, "FIRMWARE", Encode(facts.firmware));
	// The service keeps its parameter, but no device identifier leaves the device.
	replaceAll(url, "UDIDPHONE", "");
	return url;
}

std::string ShareLink::WithoutQuery(const std::string& url)
{
	return url.substr(0, url.find_first_of("?#"));
}

std::string ShareLink::AcceptAnswer(const std::string& answer)
{
	std::size_t begin = 0, end = answer.size();
	while (begin < end && std::isspace(static_cast<unsigned char>(answer[begin])))
		++begin;
	while (end > begin && std::isspace(static_cast<unsigned char>(answer[end - 1])))
		--end;
	const std::string url = answer.substr(begin, end - begin);
	for (unsigned char c : url)
	{
		if (c <= 0x20 || c == 0x7F)
			return std::string();
	}
	const std::string scheme = "https://";
	if (url.size() <= scheme.size() || url.compare(0, scheme.size(), scheme) != 0)
		return std::string();
	const std::size_t authorityEnd = url.find_first_of("/?#", scheme.size());
	std::string host = url.substr(scheme.size(), authorityEnd == std::string::npos ? std::string::npos
																				  : authorityEnd - scheme.size());
	// A colon is refused wherever it stands in the host part, so an answer with a port does not
	// pass either.
	if (host.find('@') != std::string::npos || host.find(':') != std::string::npos)
		return std::string();
	for (char& c : host)
		c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
	const std::string allowed = kServiceHost;
	const bool same = host == allowed;
	// The dot is part of the comparison: "a.promo.kestrane.example" passes, while
	// "apromo.kestrane.example" does not. The size test comes first because it keeps the start
	// position from wrapping below zero.
	const bool below = host.size() > allowed.size() + 1 &&
					   host.compare(host.size() - allowed.size() - 1, std::string::npos, "." + allowed) == 0;
	// Only the copy in host was lowered; the address goes back trimmed but with its own letter
	// case.
	return same || below ? url : std::string();
}

const char* ShareLink::AlertMessage(int language)
{
	return kAlertMessages[language >= 0 && language < 8 ? language : 0];
}

const char* ShareLink::AlertButton(int language)
{
	return kAlertButtons[language >= 0 && language < 8 ? language : 0];
}
