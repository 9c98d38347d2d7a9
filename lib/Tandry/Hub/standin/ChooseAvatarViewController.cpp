#include "Hub/ChooseAvatarViewController.h"

ChooseAvatarViewController::ChooseAvatarViewController() = default;
