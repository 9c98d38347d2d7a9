// Any bytes as a page of the headless web view: its title, links, refresh and page variables.
#include <cstddef>
#include <cstdint>
#include <string>

#include "hostweb/HostWebPage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size > (1u << 16))
		return 0;
	const std::string html(reinterpret_cast<const char*>(data), size);
	const host::HostWebPage page = host::HostWebPage::parse(html);
	static const char* const kExpressions[] = {"document.title", "sButton", "sUserUid", "iIdsNo", "aNotFoundIds", "aNotFoundIds[0]",
											   "aNotFoundIds[4294967296]", "a[", "[]", ""};
	for (const char* expression : kExpressions)
		page.evaluate(expression);
	// A name that no page text could define reads as empty.
	if (!page.evaluate("no such name").empty())
		__builtin_trap();
	for (const std::string& link : page.links())
		if (link.size() > size)
			__builtin_trap();
	return 0;
}
