#include "Hub/ChooseAvatarViewController.h"

#include <algorithm>
#include <cstring>

#include "Hub/TandryHubTexts.h"
#include "TandryManager/TandryState.h"
#include "TandryManager/client/KYDebugOut.h"
#include "bridge/HostBridge.h"
#include "hostui/HostImagePixels.h"
#include "Hub/tandryViewController.h"

namespace
{
constexpr int kAvatarSide = 64;
} // namespace

ChooseAvatarViewController::ChooseAvatarViewController() = default;

ChooseAvatarViewController::~ChooseAvatarViewController()
{
	if (imagePickerController)
		imagePickerController->delegate = nullptr;
}

void ChooseAvatarViewController::loadView()
{
	auto root = std::make_shared<host::HostView>(host::SHostRect{0, 0, 320, 480});
	root->setBackgroundColor({0, 0, 0, 0});
	setView(root);
}

bool ChooseAvatarViewController::startPhotoLibraryPiker(host::HostView* parent, bool doPhoto)
{
	KY_DEBUG_OUT("startPhotoLibraryPiker\n");
	if (!host::HostImagePickerController::isSourceTypeAvailable(host::HostImagePickerController::ES_PHOTO_LIBRARY) || parent == nullptr)
		return false;
	if (doPhoto && !host::HostImagePickerController::isSourceTypeAvailable(host::HostImagePickerController::ES_CAMERA))
	{
		host::HostBridge::Get().ShowAlert("", tandry::hubText(tandry::TXT_NO_CAMERA), tandry::hubText(tandry::TXT_TANDRY_OK));
		return false;
	}
	if (!imagePickerController)
	{
		imagePickerController = std::make_shared<host::HostImagePickerController>();
		imagePickerController->delegate = this;
	}
	imagePickerController->sourceType = doPhoto ? host::HostImagePickerController::ES_CAMERA : host::HostImagePickerController::ES_PHOTO_LIBRARY;
	imagePickerController->allowsEditing = true;
	parent->addSubview(imagePickerController->view());
	parent->addAnimation({"moveIn", "fromTop", 0.3, "easeInEaseOut"}, "avatar");
	return true;
}

void ChooseAvatarViewController::endPick()
{
	if (isViewLoaded())
		view()->removeFromSuperview();
	host::HostView* holder = nullptr;
	if (imagePickerController)
	{
		holder = imagePickerController->view()->superview();
		imagePickerController->view()->removeFromSuperview();
		imagePickerController->delegate = nullptr;
		imagePickerController.reset();
	}
	if (holder != nullptr)
		holder->addAnimation({"reveal", "fromBottom", 0.3, "easeOut"}, "");
}

void ChooseAvatarViewController::imagePickerDidFinishPickingImage(host::HostImagePickerController* picker, const host::HostImageRef& image)
{
	// The picker may be the last owner of itself: it lives until its delegate call ends.
	const std::shared_ptr<host::HostImagePickerController> keep = imagePickerController;
	(void)picker;
	endPick();
	host::HostImageRef scaled = ResizeImage(image, kAvatarSide, kAvatarSide);
	if (!scaled)
	{
		KY_DEBUG_OUT("[ChooseAvatarViewController] the picker gave no picture\n");
		return;
	}
	myImage = scaled;
	if (TandryStateTANDRY::Singleton != nullptr)
		TandryStateTANDRY::Singleton->SetAvatarJob();
}

void ChooseAvatarViewController::imagePickerDidCancel(host::HostImagePickerController* picker)
{
	const std::shared_ptr<host::HostImagePickerController> keep = imagePickerController;
	(void)picker;
	endPick();
}

host::HostImageRef ChooseAvatarViewController::ResizeImage(const host::HostImageRef& image, int iWidth, int iHeight)
{
	host::HostImageRef copy = host::ScaleHostImage(image, iWidth, iHeight);
	if (copy)
		KY_DEBUG_OUT("return copy image size = %d x %d\n", static_cast<int>(copy->width), static_cast<int>(copy->height));
	return copy;
}

unsigned char* ChooseAvatarViewController::UIImageToPNGBuffer(const host::HostImageRef& image, int& lenght)
{
	lenght = 0;
	std::string png;
	if (!image || !host::EncodeHostImagePng(*image, png))
		return nullptr;
	unsigned char* buffer = new unsigned char[png.size()];
	std::memcpy(buffer, png.data(), png.size());
	lenght = static_cast<int>(png.size());
	return buffer;
}

void ChooseAvatarViewController::connectionDidReceiveData(const std::string& bytes)
{
	if (!receivedData)
		receivedData = std::make_unique<std::string>();
	receivedData->append(bytes);
}

void ChooseAvatarViewController::connectionDidFinishLoading()
{
	const std::string text = receivedData ? *receivedData : std::string();
	KY_DEBUG_OUT("Succeeded! Received %d bytes of data\n", static_cast<int>(text.size()));
	std::string ascii = text;
	std::replace_if(ascii.begin(), ascii.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80 || c == '\0'; }, '?');
	KY_DEBUG_OUT("Succeeded! Received %s \n", ascii.c_str());
	receivedData.reset();
	if (isViewLoaded())
		view()->removeFromSuperview();
	tandryViewController::sharedSingleton()->endUploadingPhoto();
}
