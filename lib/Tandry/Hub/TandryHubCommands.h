#ifndef TANDRY_HUB_TANDRYHUBCOMMANDS_H
#define TANDRY_HUB_TANDRYHUBCOMMANDS_H

#include <string>

//! The command addresses that the service's pages navigate to instead of loading a page, and the
//! markers a request address may carry for the next page change. Commands lie under the
//! service's base: most must equal base + path ignoring case; the logout command may occur
//! anywhere in the address.
class TandryHubCommands
{
public:
	enum E_COMMAND
	{
		EC_NONE,
		EC_CHOOSE_PHOTO,        // "/tandry/account/signal-choose-photo"
		EC_USER_CAMERA,         // "/tandry/account/signal-user-camera"
		EC_LOGOUT,              // "/tandry/logout", anywhere in the address
		EC_UPLOAD,              // "/tandry/account/signal-upload"
		EC_DOWNLOAD,            // "/tandry/account/signal-download"
		EC_FACEBOOK_LOGIN,      // "/tandry/account/facebook-login"
		EC_FACEBOOK_LOGOUT,     // "/tandry/account/facebook-logout"
		EC_FACEBOOK_INVITE,     // "/tandry/friends/signal-facebook-invite"
		EC_SHOW_INVITE_EMAIL,   // "/tandry/friends/show-invite-email", followed links only
		EC_EMAIL_SEARCH,        // "/tandry/friends/signal-email-search", followed links only
		EC_FACEBOOK_SEARCH,     // "/tandry/friends/signal-facebook-search", followed links only
		EC_COUNT
	};
	//! Names by command, for logs.
	static const char* const kCommandNames[EC_COUNT + 1];

	//! The command the address asks for under the base, or EC_NONE.
	static E_COMMAND classify(const std::string& address, const std::string& base);
	//! True for the three commands that are caught only when a link is followed.
	static bool onlyWhenFollowed(E_COMMAND command);

	//! What the markers of an address ask of the next page change.
	struct SMarkers
	{
		int transition = -1;      // "transition=": 0 for no_transition, 2 for transition_left; -1 leaves it
		int pagesToRemove = -1;   // "iDelete=": its leading digits (0 when none); -1 when absent
		bool noBackground = false;   // "bNoBackground" (with no transition)
	};
	//! Reads "transition=" (the whole rest of the address is compared, ignoring case), "iDelete="
	//! and "bNoBackground", case-sensitively.
	static SMarkers readMarkers(const std::string& address);

	//! True when the address is a page of the service's own site (scheme, host and port of base).
	static bool isServicePage(const std::string& address, const std::string& base);
	//! True when a request from originUrl may run commands: the application's own requests (no
	//! origin) and those of the service's own pages.
	static bool mayCommand(const std::string& originUrl, const std::string& base);
};

#endif
