#include "Hub/ChooseAvatarViewController.h"

ChooseAvatarViewController::ChooseAvatarViewController() = default;

bool ChooseAvatarViewController::startPhotoLibraryPiker(const host::HostView* window, bool doPhoto) { return !doPhoto; }

unsigned char* ChooseAvatarViewController::imagePNG(int& length)
{
	length = 0;
	return nullptr;
}
