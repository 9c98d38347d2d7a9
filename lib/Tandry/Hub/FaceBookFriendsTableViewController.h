#ifndef TANDRY_HUB_FACEBOOKFRIENDSTABLEVIEWCONTROLLER_H
#define TANDRY_HUB_FACEBOOKFRIENDSTABLEVIEWCONTROLLER_H

#include <memory>
#include <string>
#include <vector>

#include "Hub/FaceBookUsersFields.h"
#include "Hub/OverlayViewController.h"
#include "hostui/HostNavigationBar.h"
#include "hostui/HostSearchBar.h"
#include "hostui/HostTableView.h"
#include "hostui/HostTableViewCell.h"
#include "hostui/HostViewController.h"

//! The read-only list of the user's Facebook friends that the hub's friends button opens: a bar
//! with a back button, a search field and the friends in 27 sections (A to Z and "#") with an
//! index, which the search filters by name. Choosing a row does nothing. Main thread only.
class FaceBookFriendsTableViewController : public host::HostViewController, public IOverlayTableController
{
public:
	enum E_TABLE_STYLE
	{
		ETS_PLAIN,
		ETS_GROUPED
	};
	explicit FaceBookFriendsTableViewController(E_TABLE_STYLE style = ETS_PLAIN);
	~FaceBookFriendsTableViewController() override;

	// Table contents.
	int numberOfSectionsInTableView() const;
	int numberOfRowsInSection(int section) const;
	std::string titleForHeaderInSection(int section) const;
	std::vector<std::string> sectionIndexTitlesForTableView() const;
	std::shared_ptr<host::HostTableViewCell> cellForRowAtIndexPath(int section, int row) const;
	//! The row may be chosen only while letUserSelectRow holds; choosing does nothing.
	bool tableViewWillSelectRow(int section, int row) const;
	void tableViewDidSelectRow(int section, int row) {}

	// Search field.
	void searchBarTextDidBeginEditing(host::HostSearchBar* searchBar);
	void searchBarTextDidChange(host::HostSearchBar* searchBar, const std::string& searchText);
	void searchBarTextDidEndEditing(host::HostSearchBar* searchBar);
	void searchBarCancelButtonClicked(host::HostSearchBar* searchBar) override;
	std::shared_ptr<host::HostSearchBar> mySearchBar() const override { return searchBar; }

	//! Takes the list off the screen.
	void goBack(void* sender);

	E_TABLE_STYLE style;
	std::vector<FaceBookUsersFields> listOfItems;
	std::vector<std::vector<FaceBookUsersFields>> listOfItemsBySections;
	std::vector<FaceBookUsersFields> selectedItems;
	std::vector<FaceBookUsersFields> tableData;
	std::shared_ptr<host::HostSearchBar> searchBar;
	std::shared_ptr<host::HostTableView> myTableView;
	std::vector<std::string> alphabet;
	bool searching = false;
	bool letUserSelectRow = false;
	std::unique_ptr<OverlayViewController> ovController;
	std::shared_ptr<host::HostNavigationBar> navigationBar;

protected:
	void loadView() override;

private:
	const FaceBookUsersFields& friendAt(int section, int row) const;
	void removeOverlay();
};

#endif
