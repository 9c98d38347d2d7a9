#include "hostweb/HostWebPage.h"

#include <strings.h>

#include <cctype>
#include <cstdlib>

#include "host/HostText.h"

namespace host
{
namespace
{
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
// The index of the first character at or after i that is not white space.
std::size_t skipSpaces(const std::string& text, std::size_t i)
{
	while (i < text.size() && isSpace(text[i]))
		++i;
	return i;
}

bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }
bool isNameChar(char c) { return isNameStart(c) || std::isdigit(static_cast<unsigned char>(c)); }

void appendUtf8(std::string& out, unsigned long code)
{
	if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
		code = 0xFFFD;
	if (code < 0x80)
		out += static_cast<char>(code);
	else if (code < 0x800)
	{
		out += static_cast<char>(0xC0 | (code >> 6));
		out += static_cast<char>(0x80 | (code & 0x3F));
	}
	else if (code < 0x10000)
	{
		out += static_cast<char>(0xE0 | (code >> 12));
		out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
		out += static_cast<char>(0x80 | (code & 0x3F));
	}
	else
	{
		out += static_cast<char>(0xF0 | (code >> 18));
		out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
		out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
		out += static_cast<char>(0x80 | (code & 0x3F));
	}
}

std::string decodeEntities(const std::string& text)
{
	static const struct
	{
		const char* name;
		const char* value;
	} kNamed[] = {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
	std::string out;
	for (std::size_t i = 0; i < text.size(); ++i)
	{
		if (text[i] != '&')
		{
			out += text[i];
			continue;
		}
		const std::size_t semi = text.find(';', i);
		if (semi == std::string::npos || semi - i > 10)
		{
			out += '&';
			continue;
		}
		const std::string entity = text.substr(i + 1, semi - i - 1);
		bool known = false;
		if (entity.size() > 1 && entity[0] == '#')
		{
			const bool hex = entity[1] == 'x' || entity[1] == 'X';
			const std::string digits = entity.substr(hex ? 2 : 1);
			char* end = nullptr;
			const unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
			if (!digits.empty() && end != nullptr && *end == '\0')
			{
				appendUtf8(out, code);
				known = true;
			}
		}
		for (const auto& named : kNamed)
		{
			if (!known && entity == named.name)
			{
				out += named.value;
				known = true;
			}
		}
		if (known)
			i = semi;
		else
			out += '&';
	}
	return out;
}

std::string collapseSpaces(const std::string& text)
{
	std::string out;
	bool space = false;
	for (char c : text)
	{
		if (isSpace(c))
		{
			space = !out.empty();
			continue;
		}
		if (space)
			out += ' ';
		space = false;
		out += c;
	}
	return out;
}

// The index of the closing tag "</name" at or after from, ignoring case; npos when there is none.
std::size_t findClosing(const std::string& html, std::size_t from, const char* name)
{
	const std::string needle = std::string("</") + name;
	for (std::size_t at = html.find("</", from); at != std::string::npos; at = html.find("</", at + 2))
		if (strncasecmp(html.c_str() + at, needle.c_str(), needle.size()) == 0)
			return at;
	return std::string::npos;
}

struct STag
{
	std::string name;
	std::vector<std::pair<std::string, std::string>> attributes;
	std::size_t end = 0;   // index after '>'
};

// Reads the tag that starts at html[at] == '<'; false when it is not one.
bool readTag(const std::string& html, std::size_t at, STag& tag)
{
	std::size_t i = at + 1;
	if (i < html.size() && html[i] == '/')
		++i;
	const std::size_t nameStart = i;
	while (i < html.size() && std::isalnum(static_cast<unsigned char>(html[i])))
		++i;
	if (i == nameStart)
		return false;
	tag.name = lowerAscii(html.substr(nameStart, i - nameStart));
	if (html[at + 1] == '/')
		tag.name = "/" + tag.name;
	while (i < html.size() && html[i] != '>')
	{
		if (isSpace(html[i]) || html[i] == '/')
		{
			++i;
			continue;
		}
		const std::size_t attrStart = i;
		while (i < html.size() && !isSpace(html[i]) && html[i] != '=' && html[i] != '>' && html[i] != '/')
			++i;
		std::string name = lowerAscii(html.substr(attrStart, i - attrStart));
		std::string value;
		i = skipSpaces(html, i);
		if (i < html.size() && html[i] == '=')
		{
			i = skipSpaces(html, i + 1);
			if (i < html.size() && (html[i] == '"' || html[i] == '\''))
			{
				const char quote = html[i];
				const std::size_t close = html.find(quote, i + 1);
				if (close == std::string::npos)
					return false;
				value = html.substr(i + 1, close - i - 1);
				i = close + 1;
			}
			else
			{
				const std::size_t valueStart = i;
				while (i < html.size() && !isSpace(html[i]) && html[i] != '>')
					++i;
				value = html.substr(valueStart, i - valueStart);
			}
		}
		if (name.empty())
			++i;
		else
			tag.attributes.emplace_back(name, decodeEntities(value));
	}
	if (i >= html.size())
		return false;
	tag.end = i + 1;
	return true;
}

std::string attribute(const STag& tag, const char* name)
{
	for (const auto& entry : tag.attributes)
		if (entry.first == name)
			return entry.second;
	return std::string();
}

// "5; url=next.html" -> "next.html".
std::string refreshTarget(const std::string& content)
{
	const std::size_t semi = content.find_first_of(";,");
	if (semi == std::string::npos)
		return std::string();
	std::string rest = content.substr(semi + 1);
	std::size_t i = skipSpaces(rest, 0);
	if (strncasecmp(rest.c_str() + i, "url", 3) == 0)
	{
		i = skipSpaces(rest, i + 3);
		if (i < rest.size() && rest[i] == '=')
			++i;
	}
	rest = rest.substr(skipSpaces(rest, i));
	if (!rest.empty() && (rest[0] == '\'' || rest[0] == '"'))
		rest = rest.substr(1, rest.find(rest[0], 1) == std::string::npos ? std::string::npos : rest.find(rest[0], 1) - 1);
	while (!rest.empty() && isSpace(rest.back()))
		rest.pop_back();
	return rest;
}

// "5; url=next.html" -> 5; a delay that is not a plain number counts as none.
double refreshDelay(const std::string& content)
{
	std::size_t i = skipSpaces(content, 0);
	double seconds = 0;
	bool digits = false;
	for (; i < content.size() && content[i] >= '0' && content[i] <= '9' && seconds < 86400; ++i, digits = true)
		seconds = seconds * 10 + (content[i] - '0');
	return digits ? seconds : 0;
}

// A script scanner for the page-variable convention.
class ScriptReader
{
public:
	explicit ScriptReader(const std::string& text) : Text(text) {}

	bool atEnd()
	{
		skipBlank(true);
		return I >= Text.size();
	}

	// Skips white space and comments; line ends too when acrossLines.
	void skipBlank(bool acrossLines)
	{
		while (I < Text.size())
		{
			const char c = Text[I];
			if (c == '\n' && !acrossLines)
				return;
			if (isSpace(c))
				++I;
			else if (Text.compare(I, 2, "//") == 0)
				while (I < Text.size() && Text[I] != '\n')
					++I;
			else if (Text.compare(I, 2, "/*") == 0)
			{
				const std::size_t close = Text.find("*/", I + 2);
				I = close == std::string::npos ? Text.size() : close + 2;
			}
			else
				return;
		}
	}

	bool name(std::string& out)
	{
		if (I >= Text.size() || !isNameStart(Text[I]))
			return false;
		const std::size_t start = I;
		while (I < Text.size() && isNameChar(Text[I]))
			++I;
		out = Text.substr(start, I - start);
		return true;
	}

	bool take(char c)
	{
		skipBlank(false);
		if (I < Text.size() && Text[I] == c)
		{
			++I;
			return true;
		}
		return false;
	}

	bool peek(char c) const { return I < Text.size() && Text[I] == c; }

	// A quoted text, a number, true, false or null, as the script prints it.
	bool scalar(std::string& out)
	{
		skipBlank(false);
		if (I >= Text.size())
			return false;
		const char c = Text[I];
		if (c == '"' || c == '\'')
			return quoted(out);
		if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.')
			return number(out);
		std::string word;
		if (name(word) && (word == "true" || word == "false" || word == "null"))
		{
			out = word;
			return true;
		}
		return false;
	}

	// Moves past the rest of the statement: to after ';' or to the line's end, outside quotes.
	void skipStatement()
	{
		while (I < Text.size())
		{
			const char c = Text[I++];
			if (c == ';' || c == '\n')
				return;
			if (c == '"' || c == '\'')
			{
				while (I < Text.size() && Text[I] != c && Text[I] != '\n')
					I += Text[I] == '\\' ? 2 : 1;
				if (I < Text.size() && Text[I] == c)
					++I;
			}
		}
	}

private:
	bool quoted(std::string& out)
	{
		const char quote = Text[I++];
		out.clear();
		while (I < Text.size())
		{
			// A text never runs over a line's end; the next line stays a statement of its own.
			if (Text[I] == '\n')
				return false;
			const char c = Text[I++];
			if (c == quote)
				return true;
			if (c != '\\' || I >= Text.size())
			{
				out += c;
				continue;
			}
			const char e = Text[I++];
			switch (e)
			{
			case 'n': out += '\n'; break;
			case 't': out += '\t'; break;
			case 'r': out += '\r'; break;
			case 'b': out += '\b'; break;
			case 'f': out += '\f'; break;
			case 'v': out += '\v'; break;
			case '0': out += '\0'; break;
			case 'u':
			case 'x':
			{
				const std::size_t digits = e == 'u' ? 4 : 2;
				if (I + digits > Text.size())
					return false;
				const std::string hex = Text.substr(I, digits);
				char* end = nullptr;
				const unsigned long code = std::strtoul(hex.c_str(), &end, 16);
				if (end == nullptr || *end != '\0')
					return false;
				appendUtf8(out, code);
				I += digits;
				break;
			}
			case '\n': break;
			default: out += e; break;
			}
		}
		return false;
	}

	bool number(std::string& out)
	{
		const std::size_t start = I;
		if (Text[I] == '-' || Text[I] == '+')
			++I;
		bool digits = false;
		while (I < Text.size() && (std::isdigit(static_cast<unsigned char>(Text[I])) || Text[I] == '.'))
		{
			digits = digits || Text[I] != '.';
			++I;
		}
		if (digits && I < Text.size() && (Text[I] == 'e' || Text[I] == 'E'))
		{
			++I;
			if (I < Text.size() && (Text[I] == '-' || Text[I] == '+'))
				++I;
			while (I < Text.size() && std::isdigit(static_cast<unsigned char>(Text[I])))
				++I;
		}
		if (!digits)
			return false;
		out = Text.substr(start, I - start);
		if (out[0] == '+')
			out.erase(0, 1);
		return true;
	}

	const std::string& Text;
	std::size_t I = 0;
};
} // namespace

HostWebPage HostWebPage::parse(const std::string& html)
{
	HostWebPage page;
	std::size_t i = 0;
	while (i < html.size())
	{
		const std::size_t open = html.find('<', i);
		if (open == std::string::npos)
			break;
		if (html.compare(open, 4, "<!--") == 0)
		{
			const std::size_t close = html.find("-->", open + 4);
			i = close == std::string::npos ? html.size() : close + 3;
			continue;
		}
		STag tag;
		if (!readTag(html, open, tag))
		{
			i = open + 1;
			continue;
		}
		i = tag.end;
		if (tag.name == "title" || tag.name == "script")
		{
			const std::size_t close = findClosing(html, i, tag.name.c_str());
			const std::string content = html.substr(i, close == std::string::npos ? std::string::npos : close - i);
			if (tag.name == "title")
				page.Title = collapseSpaces(decodeEntities(content));
			else
				page.readScript(content);
			i = close == std::string::npos ? html.size() : close;
		}
		else if (tag.name == "a")
		{
			for (const auto& entry : tag.attributes)
				if (entry.first == "href")
					page.Links.push_back(entry.second);
		}
		else if (tag.name == "meta" && strcasecmp(attribute(tag, "http-equiv").c_str(), "refresh") == 0)
		{
			const std::string content = attribute(tag, "content");
			page.Refresh = refreshTarget(content);
			page.RefreshSeconds = refreshDelay(content);
		}
	}
	return page;
}

void HostWebPage::readScript(const std::string& script)
{
	ScriptReader reader(script);
	while (!reader.atEnd())
	{
		std::string name;
		if (!reader.name(name))
		{
			reader.skipStatement();
			continue;
		}
		if (name == "var" || name == "let" || name == "const")
		{
			reader.skipBlank(false);
			if (!reader.name(name))
			{
				reader.skipStatement();
				continue;
			}
		}
		if (!reader.take('=') || reader.peek('='))
		{
			reader.skipStatement();
			continue;
		}
		SValue value;
		bool good = false;
		if (reader.take('['))
		{
			value.list = true;
			good = true;
			if (!reader.take(']'))
			{
				for (;;)
				{
					std::string item;
					if (!reader.scalar(item))
					{
						good = false;
						break;
					}
					value.items.push_back(item);
					if (reader.take(']'))
						break;
					if (!reader.take(','))
					{
						good = false;
						break;
					}
				}
			}
		}
		else
		{
			good = reader.scalar(value.text);
		}
		if (good)
			Variables[name] = value;
		reader.skipStatement();
	}
}

std::string HostWebPage::evaluate(const std::string& expression) const
{
	std::size_t start = 0;
	std::size_t end = expression.size();
	while (start < end && isSpace(expression[start]))
		++start;
	while (end > start && (isSpace(expression[end - 1]) || expression[end - 1] == ';'))
		--end;
	const std::string text = expression.substr(start, end - start);
	if (text == "document.title")
		return Title;
	std::string name = text;
	long index = -1;
	const std::size_t bracket = text.find('[');
	if (bracket != std::string::npos)
	{
		if (text.back() != ']' || bracket + 2 > text.size() - 1)
			return std::string();
		const std::string digits = text.substr(bracket + 1, text.size() - bracket - 2);
		if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
			return std::string();
		index = std::atol(digits.c_str());
		name = text.substr(0, bracket);
	}
	const auto found = Variables.find(name);
	if (found == Variables.end())
		return std::string();
	const SValue& value = found->second;
	if (index >= 0)
		return value.list && static_cast<std::size_t>(index) < value.items.size() ? value.items[static_cast<std::size_t>(index)] : std::string();
	if (!value.list)
		return value.text;
	std::string joined;
	for (std::size_t k = 0; k < value.items.size(); ++k)
		joined += (k ? "," : "") + (value.items[k] == "null" ? std::string() : value.items[k]);
	return joined;
}

} // namespace host
