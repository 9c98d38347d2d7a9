#ifndef CORE_SHARELINK_H
#define CORE_SHARELINK_H

#include <string>

//! The share link of the promotion service: the address asked for, the answer that may be opened,
//! and the localized failure alert. The link carries no device identifier, its values are
//! URL-encoded, and only an https answer to the service's own host is ever opened.
class ShareLink
{
public:
	//! The promotion service's host and the game's four-character code there (settings).
	static const char* const kServiceHost;
	static const char* const kGameCode;

	struct SFacts
	{
		std::string version;   // bundle version
		std::string country;   // locale country code
		std::string device;    // device model
		std::string firmware;  // system version
	};

	//! "EN" for any index without its own code.
	static const char* LanguageCode(int language);
	//! The request address for the language and the device facts.
	static std::string Build(int language, const SFacts& facts);
	//! Percent-encodes everything but letters, digits and "-._~".
	static std::string Encode(const std::string& value);
	//! The address without its query, as failure logs may show it.
	static std::string WithoutQuery(const std::string& url);
	//! The server's answer as a URL that may be opened: https, to the service's host (or a host
	//! below it), no user part, no spaces or control characters. Empty when refused.
	static std::string AcceptAnswer(const std::string& answer);

	//! The failure alert's message and button for the stored language index (English for any
	//! index without its own texts).
	static const char* AlertMessage(int language);
	static const char* AlertButton(int language);
};

#endif
