#include "hostui/HostViewController.h"

namespace host
{

const std::shared_ptr<HostView>& HostViewController::view()
{
	if (!View)
		loadView();
	if (!View)
		View = std::make_shared<HostView>(SHostRect{0, 0, 320, 480});
	return View;
}

void HostViewController::loadView() { View = std::make_shared<HostView>(SHostRect{0, 0, 320, 480}); }

} // namespace host
