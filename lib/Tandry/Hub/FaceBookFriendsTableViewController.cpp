#include "Hub/FaceBookFriendsTableViewController.h"

#include "Hub/ChooseAvatarViewController.h"
#include "Hub/tandryViewController.h"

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
	buildSections();
}

std::shared_ptr<host::HostTableViewCell> FaceBookFriendsTableViewController::cellForRowAtIndexPath(int section, int row) const
{
	const FaceBookUsersFields* item = itemAt(section, row);
	if (item == nullptr)
		return nullptr;
	const bool fw3 = tandryViewController::sharedSingleton()->isFW3();
	auto cell = fw3 ? std::make_shared<host::HostTableViewCell>(host::HostTableViewCell::ES_SUBTITLE, "Cell")
					: std::make_shared<host::HostTableViewCell>(host::HostTableViewCell::ES_DEFAULT, "Cell", host::SHostRect{0, 0, 320, 60});
	cell->text = item->name;
	cell->selectionHighlights = false;
	if (fw3 && item->pictureImage)
		cell->image = ChooseAvatarViewController::ResizeImage(item->pictureImage, 40, 40);
	return cell;
}

void FaceBookFriendsTableViewController::goBack(void* sender)
{
	(void)sender;
	if (isViewLoaded())
		view()->removeFromSuperview();
}
