#include "hostui/HostTextMetric.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace host
{

int HostTextMetric::lineHeight(double pointSize)
{
	if (!std::isfinite(pointSize) || pointSize <= 0)
		return 0;
	return static_cast<int>(std::floor(pointSize * 1.25));
}

std::size_t HostTextMetric::sequenceLength(const std::string& text, std::size_t at)
{
	if (at >= text.size())
		return 0;
	const unsigned char lead = static_cast<unsigned char>(text[at]);
	std::size_t length = 1;
	if (lead >= 0xF0 && lead < 0xF8)
		length = 4;
	else if (lead >= 0xE0)
		length = lead < 0xF0 ? 3 : 1;
	else if (lead >= 0xC0)
		length = 2;
	if (at + length > text.size())
		return 1;
	for (std::size_t i = 1; i < length; ++i)
		if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
			return 1;
	return length;
}

std::size_t HostTextMetric::previousStart(const std::string& text, std::size_t at)
{
	at = std::min(at, text.size());
	if (at == 0)
		return 0;
	// Walk forward so a stray byte is one code point, as sequenceLength counts it.
	std::size_t start = 0;
	std::size_t last = 0;
	while (start < at)
	{
		last = start;
		start += sequenceLength(text, start);
	}
	return last;
}

std::size_t HostTextMetric::codePoints(const std::string& text)
{
	std::size_t count = 0;
	for (std::size_t at = 0; at < text.size(); at += sequenceLength(text, at))
		++count;
	return count;
}

double HostTextMetric::lineWidth(const std::string& text, double pointSize) { return static_cast<double>(codePoints(text)) * advance(pointSize); }

namespace
{
//! Code point counts of the lines one paragraph (no line feed) wraps into within room code points.
void wrapParagraph(const std::string& paragraph, std::size_t room, std::vector<std::size_t>& lines)
{
	// The paragraph as code points, each marked as a blank or not.
	std::vector<bool> blank;
	for (std::size_t at = 0; at < paragraph.size(); at += HostTextMetric::sequenceLength(paragraph, at))
		blank.push_back(paragraph[at] == ' ' || paragraph[at] == '\t');
	if (blank.empty())
	{
		lines.push_back(0);
		return;
	}
	room = std::max<std::size_t>(room, 1);
	std::size_t start = 0;
	while (start < blank.size())
	{
		std::size_t end = start;
		std::size_t breakAt = 0;   // one past the last blank that fits
		bool haveBreak = false;
		while (end < blank.size())
		{
			if (blank[end])
			{
				breakAt = end + 1;
				haveBreak = true;
				++end;
				continue;
			}
			// Blanks may hang past the width; a visible code point may not.
			std::size_t visible = end + 1 - start;
			if (visible > room)
				break;
			++end;
		}
		if (end >= blank.size())
			breakAt = blank.size();
		else if (!haveBreak)
			breakAt = end;   // a word wider than the line breaks inside
		// The line's width leaves out its closing blanks.
		std::size_t shown = breakAt;
		while (shown > start && blank[shown - 1])
			--shown;
		lines.push_back(shown - start);
		start = breakAt;
	}
}
} // namespace

SHostSize HostTextMetric::sizeOfText(const std::string& text, double pointSize, double width)
{
	SHostSize size;
	const double step = advance(pointSize);
	if (text.empty() || !std::isfinite(step) || step <= 0)
		return size;
	// A width wider than the whole text wraps nothing (and is never cast out of range).
	const double whole = static_cast<double>(text.size()) + 1;
	const std::size_t room = std::isfinite(width) && width > 0 ? static_cast<std::size_t>(std::min(std::floor(width / step), whole)) : text.size();
	std::vector<std::size_t> lines;
	std::size_t start = 0;
	while (start <= text.size())
	{
		const std::size_t feed = text.find('\n', start);
		const std::size_t end = feed == std::string::npos ? text.size() : feed;
		wrapParagraph(text.substr(start, end - start), room, lines);
		if (feed == std::string::npos || feed + 1 == text.size())
			break;
		start = feed + 1;
	}
	std::size_t widest = 0;
	for (std::size_t line : lines)
		widest = std::max(widest, line);
	size.width = static_cast<double>(widest) * step;
	size.height = static_cast<double>(lines.size() * static_cast<std::size_t>(lineHeight(pointSize)));
	return size;
}

} // namespace host
