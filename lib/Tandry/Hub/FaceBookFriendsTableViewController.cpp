#include "Hub/FaceBookFriendsTableViewController.h"

#include <cmath>

#include "Hub/ChooseAvatarViewController.h"
#include "Hub/TandryHubSearchText.h"
#include "Hub/tandryViewController.h"

namespace
{
constexpr int kLetterSections = 26;
} // namespace

FaceBookFriendsTableViewController::FaceBookFriendsTableViewController(E_TABLE_STYLE tableStyle) : style(tableStyle) {}

FaceBookFriendsTableViewController::~FaceBookFriendsTableViewController() = default;

void FaceBookFriendsTableViewController::loadView()
{
	auto root = std::make_shared<host::HostView>(host::SHostRect{0, 0, 320, 480});
	setView(root);

	navigationBar = std::make_shared<host::HostNavigationBar>(host::SHostRect{0, 0, 320, 50});
	auto back = std::make_shared<host::HostButton>();
	back->title = "Back";
	back->addTarget([this](host::HostButton* b) { goBack(b); });
	navigationBar->pushItem("Facebook friends", back, true);
	root->addSubview(navigationBar);

	myTableView = std::make_shared<host::HostTableView>(host::SHostRect{0, 100, 320, 380});
	searchBar = std::make_shared<host::HostSearchBar>(host::SHostRect{0, 50, 320, 50});
	root->addSubview(myTableView);
	root->addSubview(searchBar);

	selectedItems.clear();
	tableData = listOfItems;
	alphabet.clear();
	for (char letter = 'A'; letter <= 'Z'; ++letter)
		alphabet.emplace_back(1, letter);
	alphabet.emplace_back("#");

	// Each friend goes under the first letter of the name; names that begin otherwise under "#".
	listOfItemsBySections.assign(alphabet.size(), {});
	std::vector<bool> placed(listOfItems.size(), false);
	for (int letter = 0; letter < kLetterSections; ++letter)
		for (std::size_t i = 0; i < listOfItems.size(); ++i)
			if (!placed[i] && tandry::searchBeginsWith(listOfItems[i].name, alphabet[letter]))
			{
				listOfItemsBySections[letter].push_back(listOfItems[i]);
				placed[i] = true;
			}
	for (std::size_t i = 0; i < listOfItems.size(); ++i)
		if (!placed[i])
			listOfItemsBySections[kLetterSections].push_back(listOfItems[i]);

	letUserSelectRow = true;
	searching = false;
}

int FaceBookFriendsTableViewController::numberOfSectionsInTableView() const { return searching ? 1 : static_cast<int>(alphabet.size()); }

int FaceBookFriendsTableViewController::numberOfRowsInSection(int section) const
{
	if (searching)
		return static_cast<int>(tableData.size());
	return section >= 0 && section < static_cast<int>(listOfItemsBySections.size()) ? static_cast<int>(listOfItemsBySections[section].size()) : 0;
}

std::string FaceBookFriendsTableViewController::titleForHeaderInSection(int section) const
{
	if (searching || section < 0 || section >= static_cast<int>(alphabet.size()))
		return std::string();
	return alphabet[section];
}

std::vector<std::string> FaceBookFriendsTableViewController::sectionIndexTitlesForTableView() const
{
	return searching ? std::vector<std::string>() : alphabet;
}

const FaceBookUsersFields& FaceBookFriendsTableViewController::friendAt(int section, int row) const
{
	return searching ? tableData.at(row) : listOfItemsBySections.at(section).at(row);
}

std::shared_ptr<host::HostTableViewCell> FaceBookFriendsTableViewController::cellForRowAtIndexPath(int section, int row) const
{
	const bool fw3 = tandryViewController::sharedSingleton()->isFW3();
	auto cell = fw3 ? std::make_shared<host::HostTableViewCell>(host::HostTableViewCell::ES_SUBTITLE, "Cell")
					: std::make_shared<host::HostTableViewCell>(host::HostTableViewCell::ES_DEFAULT, "Cell", host::SHostRect{0, 0, 320, 60});
	const FaceBookUsersFields& item = friendAt(section, row);
	cell->text = item.name;
	cell->selectionHighlights = false;
	if (fw3 && item.pictureImage)
		cell->image = ChooseAvatarViewController::ResizeImage(item.pictureImage, 40, 40);
	return cell;
}

bool FaceBookFriendsTableViewController::tableViewWillSelectRow(int section, int row) const
{
	(void)section;
	(void)row;
	return letUserSelectRow;
}

void FaceBookFriendsTableViewController::searchBarTextDidBeginEditing(host::HostSearchBar* bar)
{
	searching = true;
	bar->showsCancelButton = false;
	bar->autocorrection = false;
	bar->isFirstResponder = true;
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

void FaceBookFriendsTableViewController::searchBarTextDidChange(host::HostSearchBar* bar, const std::string& searchText)
{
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
		if (ovController)
			ovController->view()->removeFromSuperview();
		for (const FaceBookUsersFields& item : listOfItems)
			if (tandry::searchContains(item.name, searchText))
				tableData.push_back(item);
	}
	myTableView->reloadData();
}

void FaceBookFriendsTableViewController::removeOverlay()
{
	if (ovController && ovController->isViewLoaded())
		ovController->view()->removeFromSuperview();
	ovController.reset();
}

void FaceBookFriendsTableViewController::searchBarTextDidEndEditing(host::HostSearchBar* bar)
{
	bar->showsCancelButton = false;
	searching = false;
	removeOverlay();
}

void FaceBookFriendsTableViewController::searchBarCancelButtonClicked(host::HostSearchBar* bar)
{
	searching = false;
	letUserSelectRow = true;
	myTableView->scrollEnabled = true;
	tableData = listOfItems;
	myTableView->reloadData();
	if (bar)
	{
		bar->resignFirstResponder();
		bar->text.clear();
	}
	removeOverlay();
}

void FaceBookFriendsTableViewController::goBack(void* sender)
{
	(void)sender;
	if (isViewLoaded())
		view()->removeFromSuperview();
}
