// Any bytes as a bundle response file: the link substitutions and "RES/" references of the first
// run's pages, the bundle version and the bundle list of the update request. The page text may
// grow past twice its input; the update address must stay one address.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Promotion/PromotionResponse.h"
#include "TandryManager/client/KYDebugOut.h"

namespace
{
void quietBundleLog(const char*) {}

void check(bool condition)
{
	if (!condition)
		std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	using namespace tandry::promotion;
	KY_DEBUG_SetSink(quietBundleLog);
	const std::string text(reinterpret_cast<const char*>(data), size);
	SPromotionValues values;
	values.productCode = "KSTR";
	values.language = "EN";
	values.country = "FR";
	values.deviceModel = "iPhone2,1";
	values.systemVersion = "3.1.2";
	values.udid = "0000";
	const std::string page = substituteBundlePage(text, "/b/html", values);
	// A text without links or references comes back as it was.
	if (text.find("RES/") == std::string::npos && text.find('=') == std::string::npos)
		check(page == text);
	std::string version;
	if (readBundleVersion(text, version))
		check(!version.empty() && version.size() <= kBundleVersionChars);
	SPromotionLists lists;
	readGameLists(text, true, lists);
	const std::string list = bundleList(lists.paid, lists.free);
	for (const char c : list)
		check((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ',');
	values.htmlVersion = version;
	const std::string url = updateUrl("http://127.0.0.1:1", values);
	for (const char c : url)
		check(c > ' ' && c != '"' && static_cast<unsigned char>(c) < 0x7F);
	return 0;
}
