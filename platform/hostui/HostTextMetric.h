#ifndef PLATFORM_HOSTUI_HOSTTEXTMETRIC_H
#define PLATFORM_HOSTUI_HOSTTEXTMETRIC_H

#include <cstddef>
#include <string>

namespace host
{

//! A size in points.
struct SHostSize
{
	double width = 0;
	double height = 0;
};

//! The one font metric of the headless host, used by every measuring call so that layouts are
//! exact: each code point advances half the point size, a line is 1.25 times the point size in
//! whole points (21 at 17), and text wraps at word ends within a width.
class HostTextMetric
{
public:
	//! The horizontal advance of one code point.
	static double advance(double pointSize) { return pointSize * 0.5; }
	//! The line height (the font's leading) in whole points.
	static int lineHeight(double pointSize);
	//! Code points of UTF-8 text; a stray byte counts as one.
	static std::size_t codePoints(const std::string& text);
	//! The width of the text on one line, without wrapping.
	static double lineWidth(const std::string& text, double pointSize);
	//! The text's size wrapped within width: lines break at line feeds and at the last blank that
	//! keeps a line within the width (a word wider than the width breaks between code points); the
	//! width is the widest line's, blanks at a line's end not counted; the height is the line
	//! count times the line height. A line feed at the very end opens no line; empty text is 0 x 0.
	static SHostSize sizeOfText(const std::string& text, double pointSize, double width);

	//! Bytes of the UTF-8 sequence starting at text[at] (1 for a stray byte); 0 at the end.
	static std::size_t sequenceLength(const std::string& text, std::size_t at);
	//! Start of the code point that ends at text[at - 1]; 0 when at is 0.
	static std::size_t previousStart(const std::string& text, std::size_t at);
};

} // namespace host

#endif
