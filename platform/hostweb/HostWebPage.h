#ifndef PLATFORM_HOSTWEB_HOSTWEBPAGE_H
#define PLATFORM_HOSTWEB_HOSTWEBPAGE_H

#include <map>
#include <string>
#include <vector>

namespace host
{

//! What the headless web view knows of a loaded page, read from its HTML: the title, the links in
//! document order, a refresh that sends the page elsewhere, and the page's global variables. The
//! variables are read from the page's script blocks by a fixed convention, not by a script
//! engine: statements "var NAME = VALUE;" (the "var" may be left out), where VALUE is a quoted
//! text, a number, true, false or null, or a list "[v, v, ...]" of those.
class HostWebPage
{
public:
	//! Reads a page; anything it does not understand is skipped.
	static HostWebPage parse(const std::string& html);

	//! The text of the title element, entities decoded, white space collapsed.
	const std::string& title() const { return Title; }
	//! The href of each "a" element, entities decoded, as written.
	const std::vector<std::string>& links() const { return Links; }
	//! The address of a "refresh" meta element, or empty.
	const std::string& refreshUrl() const { return Refresh; }
	//! Seconds the refresh waits (its leading whole number, 0 when none).
	double refreshSeconds() const { return RefreshSeconds; }

	//! What the page's script would answer for the expression as text: "document.title", a
	//! variable's name ("NAME"), or one element of a list ("NAME[3]"). A list reads as its
	//! elements joined by ','; null as "null"; anything undefined as the empty text.
	std::string evaluate(const std::string& expression) const;

private:
	struct SValue
	{
		bool list = false;
		std::string text;                  // a plain value as the script prints it
		std::vector<std::string> items;    // a list's elements
	};

	void readScript(const std::string& script);

	std::string Title;
	std::vector<std::string> Links;
	std::string Refresh;
	double RefreshSeconds = 0;
	std::map<std::string, SValue> Variables;
};

} // namespace host

#endif
