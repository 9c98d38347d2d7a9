#ifndef PLATFORM_HOSTUI_HOSTTEXTVIEW_H
#define PLATFORM_HOSTUI_HOSTTEXTVIEW_H

#include <cstddef>
#include <string>

#include "hostui/HostGeometry.h"
#include "hostui/HostTextInput.h"

namespace host
{

class HostTextView;

//! What a multi-line text view asks and tells while it is edited (the platform's text-view
//! delegate); every call has the platform's default.
class IHostTextViewDelegate
{
public:
	virtual ~IHostTextViewDelegate() = default;
	virtual bool textViewShouldBeginEditing(HostTextView* view) { return true; }
	virtual void textViewDidBeginEditing(HostTextView* view) {}
	virtual bool textViewShouldChangeText(HostTextView* view, std::size_t location, std::size_t length, const std::string& replacement) { return true; }
	virtual void textViewDidChange(HostTextView* view) {}
	virtual void textViewDidEndEditing(HostTextView* view) {}
};

//! Insets of a scrolling view's content, in points.
struct SHostInsets
{
	double top = 0;
	double left = 0;
	double bottom = 0;
	double right = 0;
};

//! A multi-line, scrolling text view (the phone's text view): the text wraps within the view's
//! width less the content inset, a line feed in the text starts a line, and the view scrolls
//! its content when scrolling is on.
class HostTextView : public HostTextInput
{
public:
	explicit HostTextView(const SHostRect& frame = SHostRect()) : HostTextInput(frame) {}

	const char* kind() const override { return "TextView"; }

	void setDelegate(IHostTextViewDelegate* delegate) { Delegate = delegate; }
	IHostTextViewDelegate* delegate() const { return Delegate; }

	virtual SHostInsets contentInset() const { return Inset; }
	void setContentInset(const SHostInsets& inset) { Inset = inset; }

	bool editable = true;
	bool scrollEnabled = true;

	//! The wrapped text's height plus the inset's top and bottom.
	double contentHeight() const;
	const SHostPoint& contentOffset() const { return Offset; }
	//! Scrolls to the offset, kept between the top and the content's end (the top when it fits).
	void setContentOffset(const SHostPoint& offset);
	//! Scrolls the least that shows the rectangle of the content (its top when it is too high).
	void scrollRectToVisible(const SHostRect& rect);

protected:
	bool shouldBeginEditing() override;
	void didBeginEditing() override;
	bool shouldChangeText(std::size_t location, std::size_t length, const std::string& replacement) override;
	void didChangeText() override;
	void didEndEditing() override;
	void describe(std::string& line) const override;

private:
	IHostTextViewDelegate* Delegate = nullptr;
	SHostInsets Inset;
	SHostPoint Offset;
};

} // namespace host

#endif
