#include "Hub/FaceBookFriendsTableViewController.h"

FaceBookFriendsTableViewController::FaceBookFriendsTableViewController(E_TABLE_STYLE tableStyle) : style(tableStyle) {}
