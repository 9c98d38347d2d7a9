// The promotion's files beside the pack: the bundle's page files and response files, and the
// answers of the test server's folder mode under "online/" (the update answer, a page-design
// resource, the games' descriptions and pictures, and the page test's home page).
#include <string>
#include <vector>

#include "CPackCollector.h"
#include "PackParts.h"
#include "fixtures/ImageFixtures.h"

namespace
{
constexpr const char* kPromotionPart = "promotion";
const char* const kPromotionLanguages[] = {"EN", "FR", "DE", "IT", "SP", "JP"};
const char* const kPaidFiles[] = {"icon.jpg", "scr0.jpg", "scr1.jpg", "scr2.jpg", "splash.jpg"};

//! A small flat-colour picture; the promotion never decodes its pictures, so one PNG serves for
//! every name.
std::string promotionPicture(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
	std::vector<image_fixtures::Bytes> rows(8, image_fixtures::Bytes());
	for (image_fixtures::Bytes& row : rows)
		for (int x = 0; x < 8; ++x)
			row.insert(row.end(), {red, green, blue});
	const image_fixtures::Bytes png = image_fixtures::png(8, 8, 8, 2, rows);
	return std::string(png.begin(), png.end());
}

//! The two pages of a response: game tiles with their "RES/" pictures (reference is "RES/" in
//! the bundle, "RE_/" in an answer), links to the top deals, a store, a video page and the
//! redirect prefix, and the links' device values to fill.
std::string promotionPages(const std::string& reference, const std::string& paid, const std::string& freeCode)
{
	const std::string links = "?udid=TEST&f=&from=KSTR&country=XX&d=DEV&f=&x=1";
	const std::string index = "<html><head><link rel=\"stylesheet\" href=\"style.css\"></head><body>"
							  "<img src=\"logo.png\">"
							  "<a href=\"topdeals_EN.htm" + links + "\"><img src=\"" + reference + paid + "/EN/icon.jpg\"></a>"
							  "<a href=\"https://apps.store.example/app/" + paid + "\"><img src=\"" + reference + "FREE/" + freeCode +
							  "_icon.jpg\"></a>"
							  "<a href=\"video.htm?youtube=1\">video</a>"
							  "<a href=\"https://promo.kestrane.example/redir/close.php" + links + "\">close</a>"
							  "</body></html>";
	const std::string deals = "<html><body><a href=\"index.htm" + links + "\">back</a>"
							  "<img src=\"" + reference + paid + "/EN/splash.jpg\"></body></html>";
	return "<SEPARATOR>" + index + "<SEPARATOR>" + deals + "<SEPARATOR>";
}
} // namespace

bool addPromotionPart(SPackParts& parts)
{
	CPackCollector& pack = parts.Pack;
	const std::string picture = promotionPicture(40, 120, 200);
	bool ok = pack.addDataFile("html/core/redir.htm",
		"<html><head><meta http-equiv=\"refresh\" content=\"0;url=index.htm?ver=VERSION&from=FROM&lg=LANG&country=COUNTRY"
		"&d=DEVICE&f=FIRMWARE&udid=UDIDPHONE\"></head><body></body></html>",
		kPromotionPart, false);
	ok = pack.addDataFile("html/core/style.css", "body { background: #203040; color: white; }\n", kPromotionPart, false) && ok;
	ok = pack.addDataFile("html/core/logo.png", promotionPicture(250, 200, 40), kPromotionPart, false) && ok;
	ok = pack.addDataFile("html/core/RES/AAAA/EN/gamedescription.txt", "Harbour Run: race the boats round the pier.\n",
			 kPromotionPart, false) && ok;
	for (const char* name : kPaidFiles)
		ok = pack.addDataFile(std::string("html/core/RES/AAAA/EN/") + name, picture, kPromotionPart, false) && ok;
	ok = pack.addDataFile("html/core/RES/FREE/BBBB_gamedescription_EN.txt", "Town Quiz: free questions about the town.\n",
			 kPromotionPart, false) && ok;
	ok = pack.addDataFile("html/core/RES/FREE/BBBB_icon.jpg", picture, kPromotionPart, false) && ok;
	for (const char* language : kPromotionLanguages)
		ok = pack.addDataFile(std::string("response_") + language + ".txt",
				 ";;index.htm;;topdeals_EN.htm;;\n##AAAA##\n??BBBB??\n" + promotionPages("RES/", "AAAA", "BBBB") + "\nversion=3",
				 kPromotionPart, false) && ok;

	// The service's side, for the test server's folder mode.
	ok = pack.addDataFile("online/redir/iphone150.php",
			 "4\n^^style.css^^\n;;index.htm;;topdeals_EN.htm;;\n##CCCC##\n??DDDD??\n" + promotionPages("RE_/", "CCCC", "DDDD") + "\n",
			 kPromotionPart, false) && ok;
	ok = pack.addDataFile("online/redir/zebohtml_res/style.css", "body { background: #402030; color: white; }\n", kPromotionPart,
			 false) && ok;
	ok = pack.addDataFile("online/ZEBOPackages/RES/CCCC/EN/gamedescription.txt", "Night Cab: the town after dark.\n",
			 kPromotionPart, false) && ok;
	for (const char* name : kPaidFiles)
		ok = pack.addDataFile(std::string("online/ZEBOPackages/RES/CCCC/EN/") + name, picture, kPromotionPart, false) && ok;
	// Free games are asked for behind a double slash ("RES//FREE/"), which the folder names as one.
	ok = pack.addDataFile("online/ZEBOPackages/RES/FREE/DDDD_gamedescription_EN.txt", "Tram Spotter: free.\n", kPromotionPart,
			 false) && ok;
	ok = pack.addDataFile("online/ZEBOPackages/RES/FREE/DDDD_icon.jpg", picture, kPromotionPart, false) && ok;
	ok = pack.addDataFile("online/index.html", "<html><head><title>reachable</title></head><body></body></html>", kPromotionPart,
			 false) && ok;
	return ok;
}
