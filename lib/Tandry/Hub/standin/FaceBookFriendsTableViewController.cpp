#include "Hub/FaceBookFriendsTableViewController.h"

FaceBookFriendsTableViewController::FaceBookFriendsTableViewController() = default;
