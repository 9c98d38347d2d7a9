#ifndef TANDRY_HUB_TABLEVIEWCONTROLLER_H
#define TANDRY_HUB_TABLEVIEWCONTROLLER_H

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Hub/TandryHubContact.h"
#include "Hub/TandryHubIndexedList.h"
#include "hostui/HostImage.h"
#include "hostui/HostTableViewCell.h"

//! The contact picker of the mail composer: address-book contacts under the 27-entry index with
//! a search field above, in which the user ticks any number of contacts; a ticked row carries the
//! check mark "selected_check.png". The owner sets listOfItems, shows the view (which builds the
//! sections) and on confirming reads selectedItems. Main thread only.
class TableViewController : public TandryHubIndexedList<tandry::HubContact>
{
public:
	enum E_TABLE_STYLE
	{
		ETS_PLAIN,
		ETS_GROUPED
	};
	//! The tag of a cell's check-mark view.
	static constexpr int kCheckBoxTag = 0x636B;
	//! Where the check mark's centre sits across a row.
	static constexpr double kCheckBoxCenterX = 270;

	explicit TableViewController(E_TABLE_STYLE style = ETS_PLAIN);
	~TableViewController() override;

	//! The row's cell ("Cell", reused for the same row until the list reloads): the contact's
	//! display name, no highlight, the check mark when ticked. Null, with a log line, for a row
	//! that is not shown.
	std::shared_ptr<host::HostTableViewCell> cellForRowAtIndexPath(int section, int row);
	//! Ticks the row's contact, or unticks it when it was ticked.
	void tableViewDidSelectRow(int section, int row);
	//! A user's touch on a row: ticks it when the list lets rows be chosen; answers whether it did.
	bool touchRow(int section, int row);

	E_TABLE_STYLE style;
	//! Ticked contacts in the order ticked, each once.
	std::vector<tandry::HubContact> selectedItems;
	host::HostImageRef checkBoxImage;

protected:
	void loadView() override;
	std::string itemName(const tandry::HubContact& item) const override { return tandry::contactDisplayName(item); }
	void listReloaded() override { Cells.clear(); }

private:
	void addCheckMark(host::HostTableViewCell& cell) const;
	static void removeCheckMark(host::HostTableViewCell& cell);

	std::map<std::pair<int, int>, std::shared_ptr<host::HostTableViewCell>> Cells;
};

#endif
