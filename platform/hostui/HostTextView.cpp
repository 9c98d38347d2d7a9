/*
 * Measures and scrolls the wrapped text, and passes the editing hooks to the text view's delegate.
 * Every scroll goes through setContentOffset, which applies the limits.
 */
#include "hostui/HostTextView.h"

#include <algorithm>

#include "hostui/HostTextMetric.h"

namespace host
{

double HostTextView::contentHeight() const
{
	const SHostInsets inset = contentInset();
	// Insets that use up the whole width leave zero or less, and sizeOfText then breaks only at
	// line feeds.
	const double width = frame().width - inset.left - inset.right;
	return HostTextMetric::sizeOfText(text(), fontSize, width).height + inset.top + inset.bottom;
}

void HostTextView::setContentOffset(const SHostPoint& offset)
{
	// Content 100 high in a view of 40 scrolls to 60 at most; shorter content gives 0, which keeps
	// the clamp's bounds in order.
	const double furthest = std::max(0.0, contentHeight() - frame().height);
	Offset.x = 0;
	Offset.y = std::clamp(offset.y, 0.0, furthest);
}

void HostTextView::scrollRectToVisible(const SHostRect& rect)
{
	double y = Offset.y;
	// Above the window, the top is aligned; below it, the bottom: at offset 0 and height 40, a
	// rectangle at 50 of height 10 scrolls to 20.
	if (rect.y < y || rect.height > frame().height)
		y = rect.y;
	else if (rect.y + rect.height > y + frame().height)
		y = rect.y + rect.height - frame().height;
	setContentOffset(SHostPoint{0, y});
}

bool HostTextView::shouldBeginEditing() { return editable && (Delegate == nullptr || Delegate->textViewShouldBeginEditing(this)); }

void HostTextView::didBeginEditing()
{
	if (Delegate != nullptr)
		Delegate->textViewDidBeginEditing(this);
}

bool HostTextView::shouldChangeText(std::size_t location, std::size_t length, const std::string& replacement)
{
	return Delegate == nullptr || Delegate->textViewShouldChangeText(this, location, length, replacement);
}

void HostTextView::didChangeText()
{
	if (Delegate != nullptr)
		Delegate->textViewDidChange(this);
}

void HostTextView::didEndEditing()
{
	if (Delegate != nullptr)
		Delegate->textViewDidEndEditing(this);
}

void HostTextView::describe(std::string& line) const
{
	HostTextInput::describe(line);
	if (!editable)
		line += " read-only";
	line += scrollEnabled ? " scrolls" : " fixed";
	if (Offset.y != 0)
		line += " offset=" + numberText(Offset.y);
}

} // namespace host
