#ifndef TANDRY_HUB_TANDRYHUBINDEXEDLIST_H
#define TANDRY_HUB_TANDRYHUBINDEXEDLIST_H

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Hub/OverlayViewController.h"
#include "Hub/TandryHubSearchText.h"
#include "TandryManager/client/KYDebugOut.h"
#include "hostui/HostSearchBar.h"
#include "hostui/HostTableView.h"
#include "hostui/HostViewController.h"

//! What the hub's two lists share (the contact picker and the Facebook friends list): items filed
//! under a 27-entry index (A to Z, then "#" for the rest) by the first letter of their name, and
//! the search field with its dimming overlay, which filters the items by any part of the name.
//! Both compare names without regard to case and accents, through one folding rule
//! (tandry::searchFold), folded once per item when the sections are built. A list sets
//! listOfItems, then builds its view, whose loadView makes searchBar and myTableView and calls
//! buildSections. Main thread only.
template <typename T>
class TandryHubIndexedList : public host::HostViewController, public IOverlayTableController
{
public:
	// Table contents.
	int numberOfSectionsInTableView() const { return searching ? 1 : static_cast<int>(alphabet.size()); }
	int numberOfRowsInSection(int section) const
	{
		if (searching)
			return static_cast<int>(tableData.size());
		return section >= 0 && section < static_cast<int>(listOfItemsBySections.size()) ? static_cast<int>(listOfItemsBySections[section].size()) : 0;
	}
	//! The section's index title ("" while searching); shown for empty sections too.
	std::string titleForHeaderInSection(int section) const
	{
		if (searching || section < 0 || section >= static_cast<int>(alphabet.size()))
			return std::string();
		return alphabet[section];
	}
	std::vector<std::string> sectionIndexTitlesForTableView() const { return searching ? std::vector<std::string>() : alphabet; }
	//! A row may be chosen only while letUserSelectRow holds.
	bool tableViewWillSelectRow(int section, int row) const
	{
		(void)section;
		(void)row;
		return letUserSelectRow;
	}

	// Search field.
	void searchBarTextDidBeginEditing(host::HostSearchBar* bar)
	{
		if (!listBuilt())
			return;
		searching = true;
		if (bar)
		{
			bar->showsCancelButton = false;
			bar->autocorrection = false;
			bar->isFirstResponder = true;
		}
		myTableView->scrollEnabled = false;
		letUserSelectRow = false;
		if (!ovController)
			ovController = std::make_unique<OverlayViewController>();
		const host::SHostRect& root = view()->frame();
		ovController->view()->setFrame({0, std::floor(myTableView->frame().y), root.width, root.height});
		ovController->view()->setBackgroundColor({0.5, 0.5, 0.5, 1});
		ovController->view()->alpha = 0.5;
		ovController->tableController = this;
		view()->addSubview(ovController->view());
	}
	//! Empty text dims the whole list again and lets nothing be chosen; other text shows, as one
	//! section in list order, the items whose name holds it.
	void searchBarTextDidChange(host::HostSearchBar* bar, const std::string& searchText)
	{
		if (!listBuilt())
			return;
		if (bar)
			bar->text = searchText;
		tableData.clear();
		if (searchText.empty())
		{
			if (ovController)
				view()->addSubview(ovController->view());
			searching = false;
			letUserSelectRow = false;
			myTableView->scrollEnabled = false;
			tableData = listOfItems;
		}
		else
		{
			searching = true;
			letUserSelectRow = true;
			myTableView->scrollEnabled = true;
			if (ovController && ovController->isViewLoaded())
				ovController->view()->removeFromSuperview();
			const std::string part = tandry::searchFold(searchText);
			for (std::size_t i = 0; i < listOfItems.size(); ++i)
				if (FoldedNames[i].find(part) != std::string::npos)
					tableData.push_back(listOfItems[i]);
		}
		reloadList();
	}
	void searchBarTextDidEndEditing(host::HostSearchBar* bar)
	{
		if (bar)
			bar->showsCancelButton = false;
		searching = false;
		removeOverlay();
	}
	//! Back to browsing the whole list, with the field empty and without the keyboard.
	void searchBarCancelButtonClicked(host::HostSearchBar* bar) override
	{
		if (!listBuilt())
			return;
		searching = false;
		letUserSelectRow = true;
		myTableView->scrollEnabled = true;
		tableData = listOfItems;
		reloadList();
		if (bar)
		{
			bar->resignFirstResponder();
			bar->text.clear();
		}
		removeOverlay();
	}
	std::shared_ptr<host::HostSearchBar> mySearchBar() const override { return searchBar; }

	std::vector<T> listOfItems;
	std::vector<std::vector<T>> listOfItemsBySections;
	std::vector<T> tableData;
	std::shared_ptr<host::HostSearchBar> searchBar;
	std::shared_ptr<host::HostTableView> myTableView;
	std::vector<std::string> alphabet;
	bool searching = false;
	bool letUserSelectRow = false;
	std::unique_ptr<OverlayViewController> ovController;

protected:
	//! The name an item is filed, shown and searched by.
	virtual std::string itemName(const T& item) const = 0;
	//! The list shows other rows from now on.
	virtual void listReloaded() {}

	//! Splits the index titles, files every item under its section (a letter when the folded name
	//! begins with it, else "#"), and starts browsing with tableData the whole list.
	void buildSections()
	{
		alphabet.clear();
		for (char letter = 'A'; letter <= 'Z'; ++letter)
			alphabet.emplace_back(1, letter);
		alphabet.emplace_back("#");
		tableData = listOfItems;
		FoldedNames.clear();
		FoldedNames.reserve(listOfItems.size());
		listOfItemsBySections.assign(alphabet.size(), {});
		for (const T& item : listOfItems)
		{
			FoldedNames.push_back(tandry::searchFold(itemName(item)));
			const char first = FoldedNames.back().empty() ? '\0' : FoldedNames.back()[0];
			const std::size_t section = first >= 'a' && first <= 'z' ? static_cast<std::size_t>(first - 'a') : alphabet.size() - 1;
			listOfItemsBySections[section].push_back(item);
		}
		letUserSelectRow = true;
		searching = false;
	}
	//! The item shown at the row, or null with a log line for a row that is not shown.
	const T* itemAt(int section, int row) const
	{
		const std::vector<T>* rows = searching ? (section == 0 ? &tableData : nullptr)
											   : (section >= 0 && section < static_cast<int>(listOfItemsBySections.size()) ? &listOfItemsBySections[section] : nullptr);
		if (rows == nullptr || row < 0 || row >= static_cast<int>(rows->size()))
		{
			KY_DEBUG_OUT("[list] no row %d in section %d\n", row, section);
			return nullptr;
		}
		return &(*rows)[static_cast<std::size_t>(row)];
	}
	//! Whether the view with its list is built; logs when not.
	bool listBuilt() const
	{
		if (myTableView)
			return true;
		KY_DEBUG_OUT("[list] the search field was used before the list was built\n");
		return false;
	}
	void reloadList()
	{
		myTableView->reloadData();
		listReloaded();
	}

private:
	void removeOverlay()
	{
		if (ovController && ovController->isViewLoaded())
			ovController->view()->removeFromSuperview();
		ovController.reset();
	}

	std::vector<std::string> FoldedNames;
};

#endif
