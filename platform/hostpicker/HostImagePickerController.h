#ifndef PLATFORM_HOSTPICKER_HOSTIMAGEPICKERCONTROLLER_H
#define PLATFORM_HOSTPICKER_HOSTIMAGEPICKERCONTROLLER_H

#include "hostui/HostImage.h"
#include "hostui/HostViewController.h"

namespace host
{

class HostImagePickerController;

//! What the picker tells its delegate: a picture was chosen, or the user cancelled.
class IHostImagePickerDelegate
{
public:
	virtual ~IHostImagePickerDelegate() = default;
	virtual void imagePickerDidFinishPickingImage(HostImagePickerController* picker, const HostImageRef& image) = 0;
	virtual void imagePickerDidCancel(HostImagePickerController* picker) = 0;
};

//! The system's picture picker (photo library or camera). This host has neither: which sources
//! are present is set by the host (tests), and the user's choice comes through chooseImage or
//! cancel.
class HostImagePickerController : public HostViewController
{
public:
	enum E_SOURCE
	{
		ES_PHOTO_LIBRARY,
		ES_CAMERA
	};
	static bool isSourceTypeAvailable(E_SOURCE source) { return source == ES_CAMERA ? cameraAvailable : libraryAvailable; }
	static inline bool libraryAvailable = true;
	static inline bool cameraAvailable = false;

	//! The user's choice: the picture (told to the delegate), or a cancel.
	void chooseImage(const HostImageRef& image)
	{
		if (delegate)
			delegate->imagePickerDidFinishPickingImage(this, image);
	}
	void cancel()
	{
		if (delegate)
			delegate->imagePickerDidCancel(this);
	}

	IHostImagePickerDelegate* delegate = nullptr;
	E_SOURCE sourceType = ES_PHOTO_LIBRARY;
	bool allowsEditing = false;
};

} // namespace host

#endif
