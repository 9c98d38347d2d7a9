/*
 * Pulls the command lines and option forms out of Markdown and shell scripts, and breaks a command
 * line into words. The three extractors share one scheme: the text is cut into lines, a small
 * state carried from line to line decides which of them count, and each hit is stored with its
 * document name and line number. splitCommand takes such a text afterwards and refuses what it
 * cannot split faithfully, so callers must check its result before they use the words.
 */
#include "DocumentedCommands.h"

#include <sstream>

namespace
{

std::vector<std::string> lines(const std::string& text)
{
	std::vector<std::string> out;
	std::istringstream in(text);
	for (std::string line; std::getline(in, line);)
		out.push_back(line);
	return out;
}

// A string of only blanks and tabs gives an empty string, which the callers use as their test for
// a blank line.
std::string trim(const std::string& s)
{
	const size_t first = s.find_first_not_of(" \t");
	if (first == std::string::npos)
		return std::string();
	return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

//! The line without a comment that starts at a '#' after a blank, outside quotes.
std::string withoutComment(const std::string& line)
{
	char quote = 0;
	for (size_t i = 0; i < line.size(); ++i)
	{
		const char c = line[i];
		// Inside quotes only the same quote character ends the quoting, so the '#' in printf '#
		// kept' stays. Outside them, a '#' within a word, as in a#b, is kept too.
		if (quote)
			quote = c == quote ? 0 : quote;
		else if (c == '\'' || c == '"')
			quote = c;
		else if (c == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t'))
			return trim(line.substr(0, i));
	}
	return trim(line);
}

std::string where(const std::string& name, size_t index)
{
	return name + ":" + std::to_string(index + 1);
}

} // namespace

std::vector<SDocumentedCommand> markdownCommands(const std::string& name, const std::string& markdown)
{
	std::vector<SDocumentedCommand> out;
	const std::vector<std::string> all = lines(markdown);
	bool fenced = false;
	bool indented = false;
	for (size_t i = 0; i < all.size(); ++i)
	{
		const std::string& line = all[i];
		if (line.compare(0, 3, "```") == 0)
		{
			fenced = !fenced;
			continue;
		}
		const bool blank = trim(line).empty();
		// An indented block starts after a blank line and goes on until text starts at the margin.
		if (!fenced && !blank)
			indented = line.compare(0, 4, "    ") == 0 && (indented || i == 0 || trim(all[i - 1]).empty());
		if ((fenced || indented) && !blank)
		{
			const std::string text = withoutComment(line);
			if (!text.empty())
				out.push_back({where(name, i), text});
		}
	}
	return out;
}

std::vector<SDocumentedCommand> scriptHeaderCommands(const std::string& name, const std::string& script)
{
	std::vector<SDocumentedCommand> out;
	const std::vector<std::string> all = lines(script);
	// The header ends at the first line that does not start with '#', an empty line included, so
	// later comments in the script are not read.
	for (size_t i = 0; i < all.size() && all[i].compare(0, 1, "#") == 0; ++i)
	{
		if (all[i].compare(0, 2, "#!") == 0)
			continue;
		const size_t start = all[i].find("./");
		if (start == std::string::npos)
			continue;
		// "# Runs it, e.g. ./run.sh --frames 120." becomes "./run.sh --frames 120".
		std::string text = trim(all[i].substr(start));
		if (!text.empty() && text.back() == '.')
			text.pop_back();
		out.push_back({where(name, i), text});
	}
	return out;
}

std::vector<SDocumentedCommand> markdownOptionForms(const std::string& name, const std::string& markdown)
{
	std::vector<SDocumentedCommand> out;
	const std::vector<std::string> all = lines(markdown);
	bool inTable = false;
	for (size_t i = 0; i < all.size(); ++i)
	{
		const std::string& line = all[i];
		if (line.compare(0, 1, "|") != 0)
		{
			inTable = false;
			continue;
		}
		if (line.compare(0, 8, "| option") == 0)
		{
			inTable = true;
			continue;
		}
		// Only the first cell is searched, so options quoted in the effect column are left out.
		// The rule row "|---|---|" has no blank before a bar and drops out here.
		const size_t cellEnd = line.find(" |", 1);
		if (!inTable || cellEnd == std::string::npos)
			continue;
		const std::string cell = line.substr(1, cellEnd);
		for (size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open))
		{
			const size_t close = cell.find('`', open + 1);
			if (close == std::string::npos)
				break;
			out.push_back({where(name, i), cell.substr(open + 1, close - open - 1)});
			open = close + 1;
		}
	}
	return out;
}

bool splitCommand(const std::string& line, std::vector<std::string>& words, std::string& redirect)
{
	words.clear();
	redirect.clear();
	std::string word;
	bool inWord = false;
	bool redirecting = false;
	// Closes the current word, if there is one, and files it as the redirect target or as a word.
	// It fails on a second word after '>', as in "printf x > a b". inWord is kept apart from word
	// so that '' still counts as an empty word.
	auto finish = [&]() {
		if (!inWord)
			return true;
		if (redirecting)
		{
			if (!redirect.empty())
				return false;
			redirect = word;
		}
		else
			words.push_back(word);
		word.clear();
		inWord = false;
		return true;
	};
	for (size_t i = 0; i < line.size(); ++i)
	{
		const char c = line[i];
		if (c == '\'' || c == '"')
		{
			const size_t close = line.find(c, i + 1);
			if (close == std::string::npos)
				return false;
			const std::string quoted = line.substr(i + 1, close - i - 1);
			// The shell still expands these characters inside double quotes, so the text would not
			// be the real word; in single quotes they are literal and pass.
			if (c == '"' && quoted.find_first_of("$`\\") != std::string::npos)
				return false;
			word += quoted;
			inWord = true;
			// Continues after the closing quote without ending the word, so a"b c"d gives the
			// single word "ab cd".
			i = close;
		}
		else if (c == ' ' || c == '\t')
		{
			if (!finish())
				return false;
		}
		else if (c == '>')
		{
			// A word touching the '>' ends here. A second '>' is refused, and with it ">>".
			if (!finish() || redirecting)
				return false;
			redirecting = true;
		}
		else if (std::string("|;&$`<\\(){}").find(c) != std::string::npos)
			return false;
		else
		{
			word += c;
			inWord = true;
		}
	}
	// finish() has to run first, since it files the last word that the other two conditions look
	// at.
	return finish() && !words.empty() && (!redirecting || !redirect.empty());
}
