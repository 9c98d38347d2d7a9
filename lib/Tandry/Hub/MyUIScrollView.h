#ifndef TANDRY_HUB_MYUISCROLLVIEW_H
#define TANDRY_HUB_MYUISCROLLVIEW_H

#include "hostui/HostScrollView.h"

//! The mail composer's recipient area: a touch that ends without a drag starts adding a recipient
//! in the hub's mail composer; during a drag it stays the scroll view's.
class MyUIScrollView : public host::HostScrollView
{
public:
	explicit MyUIScrollView(const host::SHostRect& frame = host::SHostRect()) : host::HostScrollView(frame) {}

	void touchesEnded() override;
};

#endif
