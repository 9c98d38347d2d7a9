#include "Hub/MyUIScrollView.h"

#include "Hub/SendMailViewController.h"
#include "Hub/tandryViewController.h"

void MyUIScrollView::touchesEnded()
{
	if (dragging)
	{
		host::HostScrollView::touchesEnded();
		return;
	}
	if (const auto& composer = tandryViewController::sharedSingleton()->sendMailViewController)
		composer->startAddMail();
}
