#include "Hub/OverlayViewController.h"

void OverlayViewController::touchesBegan()
{
	if (tableController)
		tableController->searchBarCancelButtonClicked(tableController->mySearchBar().get());
}
