#ifndef PLATFORM_HOSTUI_HOSTVIEWCONTROLLER_H
#define PLATFORM_HOSTUI_HOSTVIEWCONTROLLER_H

#include <memory>

#include "hostui/HostView.h"

namespace host
{

//! Owns one screen's root view, made on first use by loadView.
class HostViewController
{
public:
	HostViewController() = default;
	virtual ~HostViewController() = default;
	HostViewController(const HostViewController&) = delete;
	HostViewController& operator=(const HostViewController&) = delete;

	//! The root view; loadView makes it the first time.
	const std::shared_ptr<HostView>& view();
	bool isViewLoaded() const { return View != nullptr; }
	void setView(const std::shared_ptr<HostView>& view) { View = view; }

protected:
	//! Makes the root view: a plain view filling the 320 x 480 point screen.
	virtual void loadView();

private:
	std::shared_ptr<HostView> View;
};

} // namespace host

#endif
