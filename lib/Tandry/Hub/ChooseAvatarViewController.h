#ifndef TANDRY_HUB_CHOOSEAVATARVIEWCONTROLLER_H
#define TANDRY_HUB_CHOOSEAVATARVIEWCONTROLLER_H

#include <memory>
#include <string>

#include "hostpicker/HostImagePickerController.h"
#include "hostui/HostImage.h"
#include "hostui/HostView.h"
#include "hostui/HostViewController.h"

//! Lets the user pick the service's avatar from the photo library or take it with the camera,
//! scales it to 64 x 64 and sets the client state's avatar job, whose worker thread encodes it as
//! PNG and uploads it. Also the picture helpers of the other screens (scaling, PNG bytes). Main
//! thread only, except UIImageToPNGBuffer.
class ChooseAvatarViewController : public host::HostViewController, public host::IHostImagePickerDelegate
{
public:
	ChooseAvatarViewController();
	~ChooseAvatarViewController() override;

	void setMakePhoto(bool camera) { makePhoto = camera; }
	//! Puts the picker (camera when doPhoto) over the parent; NO when it cannot start.
	bool startPhotoLibraryPiker(host::HostView* parent, bool doPhoto);

	void imagePickerDidFinishPickingImage(host::HostImagePickerController* picker, const host::HostImageRef& image) override;
	void imagePickerDidCancel(host::HostImagePickerController* picker) override;

	//! A new picture of exactly that size, the whole picture stretched into it.
	static host::HostImageRef ResizeImage(const host::HostImageRef& image, int iWidth, int iHeight);
	//! A new array (the caller frees it with delete[]) of the picture's PNG bytes and its length;
	//! null and 0 for no picture. Any thread.
	static unsigned char* UIImageToPNGBuffer(const host::HostImageRef& image, int& lenght);

	// The upload connection's answer.
	void connectionDidReceiveData(const std::string& bytes);
	void connectionDidFinishLoading();

	std::shared_ptr<host::HostView> avatarImageView;
	std::shared_ptr<host::HostImagePickerController> imagePickerController;
	bool makePhoto = false;
	std::unique_ptr<std::string> receivedData;
	//! The chosen picture, 64 x 64; set before the avatar job and kept until the next pick.
	host::HostImageRef myImage;

protected:
	void loadView() override;

private:
	void endPick();
};

#endif
