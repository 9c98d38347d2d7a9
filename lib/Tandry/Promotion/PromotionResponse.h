#ifndef TANDRY_PROMOTION_PROMOTIONRESPONSE_H
#define TANDRY_PROMOTION_PROMOTIONRESPONSE_H

#include <cstddef>
#include <string>
#include <vector>

//! The promotion's response text (the bundle's response files and the service's update answer) and
//! the addresses built from it, as functions without state: the controller calls them, and the
//! tests and fuzz targets drive them directly.
namespace tandry::promotion
{

//! Entries a list keeps; later ones are refused.
constexpr std::size_t kListEntries = 1024;
//! Longest file name (bytes) and game code (characters) an entry may hold.
constexpr std::size_t kNameBytes = 255;
constexpr std::size_t kCodeChars = 7;
//! Longest version line of an answer and version of a bundle file.
constexpr std::size_t kVersionLineChars = 255;
constexpr std::size_t kBundleVersionChars = 19;
//! Largest update answer and largest downloaded resource.
constexpr std::size_t kMaxAnswerBytes = 4u << 20;
constexpr std::size_t kMaxResourceBytes = 1u << 20;

//! The promotion's own version, sent with every request.
inline constexpr const char* kPromotionVersion = "1.5.0";
//! The page separator of a response.
inline constexpr const char* kPageSeparator = "<SEPARATOR>";

//! The four lists of a response, by what their entries are.
enum E_PROMOTION_LIST
{
	EPL_RESOURCES = 0,   // page-design resources, separator '^'
	EPL_PAGES = 1,       // page file names, separator ';'
	EPL_PAID = 2,        // paid game codes, separator '#'
	EPL_FREE = 3         // free game codes, separator '?'
};
extern const char* const E_PROMOTION_LIST_NAMES[];

//! The lists read from one response. The producers end each list with an empty entry, which the
//! consumers skip; an entry refused by the name checks is kept as an empty entry, so the pages
//! still meet their names by position.
struct SPromotionLists
{
	std::vector<std::string> resources;
	std::vector<std::string> pages;
	std::vector<std::string> paid;
	std::vector<std::string> free;
};

//! One plain file name: 1 to kNameBytes bytes, no '/', '\', "..", leading '.', NUL or control byte,
//! and valid UTF-8.
bool isPlainFileName(const std::string& name);
//! A game code: 1 to kCodeChars ASCII letters or digits.
bool isGameCode(const std::string& code);
//! True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isUtf8(const std::string& text);

//! Reads one list of the given kind from pos with separator sep into entries (cleared first):
//! a line feed or the end ends the list; two separators start an entry, four in a row end the list
//! (pos then rests on the fourth); the entry runs up to the next separator or line feed; other
//! characters are skipped. Afterwards line feeds and carriage returns are skipped; the position
//! reached is returned. Entries past kListEntries and names that fail their check are logged and
//! refused (a refused name stays as an empty entry).
std::size_t readList(const std::string& text, std::size_t pos, char sep, E_PROMOTION_LIST kind,
	std::vector<std::string>& entries);

//! The page, paid and free lists, the page list read from the first ';' (for a bundle file, its
//! start: pageListFromStart).
void readGameLists(const std::string& text, bool pageListFromStart, SPromotionLists& lists);

//! An update answer's new version and its resource list: present is false when the answer begins
//! with ';' (no new design) or its version line is refused (over kVersionLineChars, not UTF-8, or
//! not a plain value). The resource list begins at the first '^' after the version line.
bool readAnswerVersion(const std::string& answer, std::string& version, std::vector<std::string>& resources);

//! A bundle file's version: the text after its last '=' up to a line end or the end; false (and
//! version empty) without '=' or when it is longer than kBundleVersionChars.
bool readBundleVersion(const std::string& text, std::string& version);

//! The text cut at every separator (an empty text gives one empty cut).
std::vector<std::string> cutPages(const std::string& text);

//! The entries a consumer uses: all but the last.
inline std::size_t usedCount(const std::vector<std::string>& list) { return list.empty() ? 0 : list.size() - 1; }

//! The list of games the bundle holds, as the update request sends it: paid codes and free codes
//! joined by ',', with one more ',' between the two groups when free codes follow ("A,B,,C").
std::string bundleList(const std::vector<std::string>& paid, const std::vector<std::string>& free);

//! The device's and the game's values that pages and requests carry.
struct SPromotionValues
{
	std::string productCode;
	std::string language;        // "EN" ...
	std::string country;
	std::string deviceModel;     // "hw.machine"
	std::string systemVersion;
	std::string udid;            // the fixed device identifier
	std::string htmlVersion;     // the page-design version in use
};

//! The update request's address on the service host (every placeholder filled, every value
//! escaped as one query value).
std::string updateUrl(const std::string& serviceHost, const SPromotionValues& values);

//! The start-up report's address on the service host: every space removed from the values, each
//! escaped as one query value (the install date, checked to have its own form, as it is), "XX" for
//! a country the locale does not have.
std::string reportUrl(const std::string& serviceHost, const SPromotionValues& values, const std::string& installDate,
	const std::string& gameVersion);

//! The redirect page with its placeholders (VERSION, FROM, LANG, COUNTRY, DEVICE, FIRMWARE,
//! UDIDPHONE) filled, each value escaped as one query value.
std::string fillRedirectPage(const std::string& html, const SPromotionValues& values);

//! True for a date of the form "yyyy-MM-dd_HH:mm:ss" (digits where the letters stand).
bool isInstallDate(const std::string& date);

//! A page-design resource's address on the service host, the name percent-encoded.
std::string resourceUrl(const std::string& serviceHost, const std::string& name);

//! A game file's address on the resource host: a paid game's folder code/LANG/, a free game's
//! "/FREE/" after "RES/" (two slashes, as the service serves them).
std::string gameFileUrl(const std::string& resourceHost, const std::string& code, const std::string& language,
	const std::string& name, bool free);

//! A bundle response file made into page text: "RES/" references get htmlFolder + "/" before
//! them (not within the last 5 characters), and the links' udid, from, country, d and f values
//! are the device's (not within the last 80 characters).
std::string substituteBundlePage(const std::string& text, const std::string& htmlFolder, const SPromotionValues& values);

//! An update answer made into page text: each "RE_/" (not within the last 5 characters) becomes
//! htmlFolder + "/RES/".
std::string rewriteAnswerPage(const std::string& text, const std::string& htmlFolder);

//! Replaces every occurrence of key in text by value, left to right.
void replaceAll(std::string& text, const std::string& key, const std::string& value);

} // namespace tandry::promotion

#endif
