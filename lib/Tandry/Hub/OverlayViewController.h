#ifndef TANDRY_HUB_OVERLAYVIEWCONTROLLER_H
#define TANDRY_HUB_OVERLAYVIEWCONTROLLER_H

#include <memory>

#include "hostui/HostSearchBar.h"
#include "hostui/HostViewController.h"

//! What the search overlay asks of the list it lies over.
class IOverlayTableController
{
public:
	virtual ~IOverlayTableController() = default;
	virtual std::shared_ptr<host::HostSearchBar> mySearchBar() const = 0;
	virtual void searchBarCancelButtonClicked(host::HostSearchBar* searchBar) = 0;
};

//! The dimming layer over a list while its search field is edited; a touch on it cancels the
//! search. The list owns the overlay and sizes, colours and places its empty view.
class OverlayViewController : public host::HostViewController
{
public:
	//! A touch on the overlay.
	void touchesBegan();

	//! The list the overlay belongs to (a back reference).
	IOverlayTableController* tableController = nullptr;
};

#endif
