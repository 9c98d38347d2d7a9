#ifndef TANDRY_HUB_MYUITEXTVIEW_H
#define TANDRY_HUB_MYUITEXTVIEW_H

#include "hostui/HostTextView.h"

//! The message composer's text field: its content inset is always zero, whatever was set, so the
//! text starts at the field's edges.
class MyUITextView : public host::HostTextView
{
public:
	explicit MyUITextView(const host::SHostRect& frame = host::SHostRect()) : host::HostTextView(frame) {}

	host::SHostInsets contentInset() const override { return host::SHostInsets(); }
};

#endif
