// Any bytes as an update answer of the promotion service: the version line, the four lists with
// their name checks, the page cutting and the answer's page rewrite. Every entry kept must pass
// its check, no list may pass its limit and the cuts must put the text back together.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Promotion/PromotionResponse.h"
#include "TandryManager/client/KYDebugOut.h"

namespace
{
void quietPromotionLog(const char*) {}

void check(bool condition)
{
	if (!condition)
		std::abort();
}

void checkList(const std::vector<std::string>& entries, bool codes)
{
	using namespace tandry::promotion;
	check(entries.size() <= kListEntries);
	for (const std::string& entry : entries)
		check(entry.empty() || (codes ? isGameCode(entry) : isPlainFileName(entry)));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	using namespace tandry::promotion;
	KY_DEBUG_SetSink(quietPromotionLog);
	const std::string answer(reinterpret_cast<const char*>(data), size);
	std::string version;
	std::vector<std::string> resources;
	if (readAnswerVersion(answer, version, resources))
		check(!version.empty() && version.size() <= kVersionLineChars && isUtf8(version));
	checkList(resources, false);
	SPromotionLists lists;
	readGameLists(answer, false, lists);
	checkList(lists.pages, false);
	checkList(lists.paid, true);
	checkList(lists.free, true);
	const std::vector<std::string> cuts = cutPages(answer);
	std::string joined;
	for (std::size_t i = 0; i < cuts.size(); ++i)
		joined += (i > 0 ? kPageSeparator : "") + cuts[i];
	check(joined == answer);
	const std::string page = rewriteAnswerPage(answer, "/b/html");
	check(page.size() >= answer.size());
	std::vector<std::string> entries;
	for (const char sep : {';', '#', '?', '^'})
	{
		const std::size_t next = readList(answer, size / 2, sep, EPL_PAGES, entries);
		check(next <= size);
		checkList(entries, false);
	}
	return 0;
}
