#include "Hub/TableViewController.h"

#include <algorithm>

#include "Hub/TandryHubResources.h"
#include "Hub/tandryViewController.h"
#include "hostui/HostImageView.h"

TableViewController::TableViewController(E_TABLE_STYLE tableStyle) : style(tableStyle) {}

TableViewController::~TableViewController()
{
	listOfItems.clear();
	listOfItemsBySections.clear();
	selectedItems.clear();
	tableData.clear();
}

void TableViewController::loadView()
{
	// Below the owner's 50-point bar.
	auto root = std::make_shared<host::HostView>(host::SHostRect{0, 50, 320, 480});
	setView(root);
	searchBar = std::make_shared<host::HostSearchBar>(host::SHostRect{0, 0, 320, 50});
	myTableView = std::make_shared<host::HostTableView>(host::SHostRect{0, 50, 320, 380});
	root->addSubview(searchBar);
	root->addSubview(myTableView);

	selectedItems.clear();
	checkBoxImage = tandry::loadImageFromRes("selected_check.png");
	buildSections();
}

std::shared_ptr<host::HostTableViewCell> TableViewController::cellForRowAtIndexPath(int section, int row)
{
	const tandry::HubContact* contact = itemAt(section, row);
	if (contact == nullptr)
		return nullptr;
	std::shared_ptr<host::HostTableViewCell>& cell = Cells[{section, row}];
	if (!cell)
	{
		if (tandryViewController::sharedSingleton()->isFW3())
			cell = std::make_shared<host::HostTableViewCell>(host::HostTableViewCell::ES_DEFAULT, "Cell", host::SHostRect{0, 0, 320, 44});
		else
			cell = std::make_shared<host::HostTableViewCell>(host::HostTableViewCell::ES_DEFAULT, "Cell", host::SHostRect{0, 0, 320, 60});
	}
	cell->text = tandry::contactDisplayName(*contact);
	cell->selectionHighlights = false;
	removeCheckMark(*cell);
	if (tandry::containsContact(selectedItems, *contact))
		addCheckMark(*cell);
	return cell;
}

void TableViewController::tableViewDidSelectRow(int section, int row)
{
	const tandry::HubContact* found = itemAt(section, row);
	if (found == nullptr)
		return;
	const tandry::HubContact contact = *found;
	const std::shared_ptr<host::HostTableViewCell> cell = cellForRowAtIndexPath(section, row);
	const auto ticked = std::find(selectedItems.begin(), selectedItems.end(), contact);
	if (ticked != selectedItems.end())
	{
		selectedItems.erase(ticked);
		removeCheckMark(*cell);
	}
	else
	{
		addCheckMark(*cell);
		selectedItems.push_back(contact);
	}
}

bool TableViewController::touchRow(int section, int row)
{
	if (!tableViewWillSelectRow(section, row))
		return false;
	tableViewDidSelectRow(section, row);
	return true;
}

void TableViewController::addCheckMark(host::HostTableViewCell& cell) const
{
	auto mark = std::make_shared<host::HostImageView>(checkBoxImage);
	mark->setCenter({kCheckBoxCenterX, cell.frame().height / 2});
	mark->tag = kCheckBoxTag;
	cell.addSubview(mark);
}

void TableViewController::removeCheckMark(host::HostTableViewCell& cell)
{
	const std::vector<std::shared_ptr<host::HostView>> views = cell.subviews();
	for (const auto& view : views)
		if (view->tag == kCheckBoxTag)
			view->removeFromSuperview();
}
