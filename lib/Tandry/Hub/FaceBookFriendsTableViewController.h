#ifndef TANDRY_HUB_FACEBOOKFRIENDSTABLEVIEWCONTROLLER_H
#define TANDRY_HUB_FACEBOOKFRIENDSTABLEVIEWCONTROLLER_H

#include <memory>
#include <string>
#include <vector>

#include "Hub/FaceBookUsersFields.h"
#include "Hub/TandryHubIndexedList.h"
#include "hostui/HostNavigationBar.h"
#include "hostui/HostTableViewCell.h"

//! The read-only list of the user's Facebook friends that the hub's friends button opens: a bar
//! with a back button, a search field and the friends in 27 sections (A to Z and "#") with an
//! index, which the search filters by name. Choosing a row does nothing. Main thread only.
class FaceBookFriendsTableViewController : public TandryHubIndexedList<FaceBookUsersFields>
{
public:
	enum E_TABLE_STYLE
	{
		ETS_PLAIN,
		ETS_GROUPED
	};
	explicit FaceBookFriendsTableViewController(E_TABLE_STYLE style = ETS_PLAIN);
	~FaceBookFriendsTableViewController() override;

	//! The row's cell; null, with a log line, for a row that is not shown.
	std::shared_ptr<host::HostTableViewCell> cellForRowAtIndexPath(int section, int row) const;
	//! Choosing a row does nothing.
	void tableViewDidSelectRow(int section, int row) {}

	//! Takes the list off the screen.
	void goBack(void* sender);

	E_TABLE_STYLE style;
	std::vector<FaceBookUsersFields> selectedItems;
	std::shared_ptr<host::HostNavigationBar> navigationBar;

protected:
	void loadView() override;
	std::string itemName(const FaceBookUsersFields& item) const override { return item.name; }
};

#endif
