// The online hub's files beside the pack: its pictures as flat-colour PNGs at the sizes its screens
// lay them out in, the client's "oconf.bar" naming an endpoint on 127.0.0.1, the address book the
// game reads for the contact picker ("online/addressbook.txt") and the pages the loopback server
// serves in its folder mode ("online/tandry/..."). The pages carry no user uid, so opening them
// never makes the client call its endpoint.
#include <cstdint>
#include <string>
#include <vector>

#include "CPackCollector.h"
#include "PackParts.h"
#include "fixtures/ImageFixtures.h"

// Named after the file: the pack's sources share unity batches.
namespace onlinehubpart
{
constexpr const char* kPart = "online hub";

struct SPicture
{
	const char* Name;
	std::uint32_t Width;
	std::uint32_t Height;
	std::uint8_t Colour[3];
};

// The frames the screens give them; the tab icons and badges are the sizes their layout centres.
constexpr SPicture kPictures[] = {
	{"header.png", 320, 44, {40, 70, 120}},
	{"footer.png", 320, 62, {30, 40, 60}},
	{"unselected.png", 62, 56, {50, 60, 80}},
	{"selected.png", 62, 56, {70, 110, 170}},
	{"home.png", 30, 30, {230, 230, 230}},
	{"inbox.png", 30, 24, {230, 230, 230}},
	{"friends.png", 30, 28, {230, 230, 230}},
	{"games.png", 30, 26, {230, 230, 230}},
	{"back.png", 70, 35, {90, 90, 100}},
	{"back_on.png", 70, 35, {60, 60, 70}},
	{"back_button.png", 72, 33, {90, 90, 100}},
	{"back_button_on.png", 72, 33, {60, 60, 70}},
	{"add.png", 70, 35, {60, 150, 80}},
	{"add_on.png", 70, 35, {40, 110, 60}},
	{"info.png", 70, 35, {60, 120, 180}},
	{"info_on.png", 70, 35, {40, 90, 140}},
	{"interact.png", 61, 34, {180, 120, 40}},
	{"interact_on.png", 61, 34, {140, 90, 30}},
	{"interact_new.png", 61, 34, {200, 140, 50}},
	{"interact_new_on.png", 61, 34, {160, 110, 40}},
	{"recommend.png", 61, 34, {150, 60, 150}},
	{"recommend_on.png", 61, 34, {110, 40, 110}},
	{"badge1.png", 22, 22, {210, 30, 30}},
	{"badge1_blue.png", 22, 22, {30, 80, 210}},
	{"badge2.png", 30, 22, {210, 30, 30}},
	{"badge2_blue.png", 30, 22, {30, 80, 210}},
	{"badge3.png", 38, 22, {210, 30, 30}},
	{"badge3_blue.png", 38, 22, {30, 80, 210}},
	{"popup_w.png", 303, 63, {245, 245, 240}},
	{"server_icon.png", 48, 48, {40, 70, 120}},
	{"background_loading.png", 320, 374, {20, 20, 30}},
	{"loading_but.png", 32, 32, {200, 200, 200}},
	{"selected_check.png", 20, 20, {40, 160, 60}},
	{"send_butt.png", 55, 23, {60, 120, 200}},
	{"close_but.png", 45, 30, {150, 150, 160}},
	{"close_but_on.png", 45, 30, {110, 110, 120}},
};

std::string flatPng(const SPicture& picture)
{
	std::vector<std::uint8_t> row;
	for (std::uint32_t x = 0; x < picture.Width; ++x)
		row.insert(row.end(), picture.Colour, picture.Colour + 3);
	const std::vector<std::vector<std::uint8_t>> rows(picture.Height, row);
	const std::vector<std::uint8_t> bytes = image_fixtures::png(picture.Width, picture.Height, 8, 2, rows);
	return std::string(bytes.begin(), bytes.end());
}

//! A page of the service: a title, the page variables and links (index order is the test's).
std::string page(const std::string& title, const std::string& variables, const std::vector<std::string>& links = {})
{
	std::string out = "<html><head><title>" + title + "</title>\n<script>\n" + variables + "</script></head>\n<body>\n";
	for (const std::string& link : links)
		out += "<a href=\"" + link + "\">" + link + "</a>\n";
	return out + "</body></html>\n";
}

std::string tab(const char* button)
{
	return std::string("var sButton = \"") + button +
		   "\";\nvar iInboxMessages = 0;\nvar iGamesMessages = 0;\nvar iFriendsMessages = 0;\nvar bHasSentInvitation = 0;\n";
}

struct SPage
{
	const char* Name; // below online/
	std::string Html;
};

std::vector<SPage> pages()
{
	const std::string friendVariables = "var sButton = \"interact-friend\";\nvar iUserId = 42;\nvar sUserName = \"Bob\";\n"
										"var bIsFriend = 1;\nvar bShowAdd = 0;\nvar bShowEvaluate = 1;\n";
	const std::string gameVariables = "var sButton = \"recommend-game\";\nvar iGameId = 7;\nvar sGameName = \"Kestrane\";\n"
									  "var sMessage = \"I am playing Kestrane on Orvalis TANDRY\";\n";
	const std::string subject = "var sSubject = \"Come and play Kestrane\";\n";
	return {
		{"tandry/index.html", page("Home", tab("close-window"), {"/tandry/friends/view/uid/42", "/tandry/games/view/id/7"})},
		{"tandry/messages/index.html", page("Inbox", tab("send-message"))},
		{"tandry/friends/index.html", page("Friends", tab("add-friend"), {"/tandry/friends/view/uid/42"})},
		{"tandry/games/index.html", page("Games", tab("recommend-game") + "var iGameId = 7;\nvar sGameName = \"Kestrane\";\n"
																		 "var sMessage = \"I am playing Kestrane on Orvalis TANDRY\";\n",
										 {"/tandry/games/view/id/7"})},
		{"tandry/account/edit/index.html", page("Account", tab("edit-account"))},
		{"tandry/friends/add-friends/index.html", page("Add friends", tab(""))},
		{"tandry/info/index.html", page("Info", tab(""))},
		{"tandry/logout.html", page("Logged out", tab("login"))},
		{"tandry/friends/view/uid/42.html", page("Bob", friendVariables)},
		{"tandry/games/view/id/7.html", page("Kestrane", gameVariables)},
		{"tandry/games/recommend-via-mail/id/7.html", page("Recommend Kestrane", subject)},
		{"tandry/friends/show-invite-email.html", page("Invite friends", "var sSubject = \"Join me on Orvalis TANDRY\";\n")},
		// The message composer's friends page: the bare answer link closes it, Bob's adds him.
		{"tandry/friends/index@select=yes.html",
		 page("Choose friends", "", {"@BASE@/tandry/signal-back", "@BASE@/tandry/signal-back?user_name=Bob&user_id=42"})},
		{"tandry/messages/send-message.html", page("Sending", "var bSent = 1;\n")},
		{"tandry/messages/sent/iDelete=1.html", page("Message sent", tab(""), {"/tandry/games/view/id/7"})},
		// The pages the interaction sheet opens for Bob (42) and the game (7).
		{"tandry/challenges/create-challenge.html", page("Challenge", tab(""))},
		{"tandry/games/compare/uid/42.html", page("Compare games", tab(""))},
		{"tandry/account/add-friend/uid/42.html", page("Friend added", tab(""))},
		{"tandry/friends/evaluate/fid/42/value/1/iDelete=1.html", page("Rated up", tab(""))},
		{"tandry/friends/evaluate/fid/42/value/0/iDelete=1.html", page("Rated down", tab(""))},
		{"tandry/friends/delete-friend/uid/42.html", page("Friend deleted", tab(""))},
		{"tandry/games/recommend-via-twitter/id/7.html", page("Recommended", tab(""))},
	};
}

// One person a line: first name, last name and the mails (comma-separated), bar-separated.
constexpr const char* kAddressBook = "Zoe||zoe@example.com\n"
									 "1-800 Taxi||taxi@example.com\n"
									 "adam||adam@example.com,adam.work@example.com\n"
									 "\xC3\x89mile||emile@example.com\n"
									 "Anna||anna@example.com\n"
									 "||nobody@example.com\n"
									 "Carl|Ode|\n"
									 "Dina|Moss|\n";

// The client's endpoint on 127.0.0.1 (port 80, as its transport always takes).
constexpr const char* kClientConfig = "VRN:1234\nKynoplayerURL:http://127.0.0.1/kp/api.php\nKYPHPVerNo:2\nGameVer:1.1.5\n";
} // namespace onlinehubpart

bool addOnlineHubPart(SPackParts& parts)
{
	namespace oh = onlinehubpart;
	bool ok = true;
	for (const oh::SPicture& picture : oh::kPictures)
		ok = parts.Pack.addDataFile(picture.Name, oh::flatPng(picture), oh::kPart, false) && ok;
	ok = parts.Pack.addDataFile("oconf.bar", oh::kClientConfig, oh::kPart, false) && ok;
	ok = parts.Pack.addDataFile("online/addressbook.txt", oh::kAddressBook, oh::kPart, false) && ok;
	for (const oh::SPage& p : oh::pages())
		ok = parts.Pack.addDataFile(std::string("online/") + p.Name, p.Html, oh::kPart, false) && ok;
	return ok;
}
