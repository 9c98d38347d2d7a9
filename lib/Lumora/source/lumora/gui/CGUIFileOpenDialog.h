#ifndef LUMORA_GUI_CGUIFILEOPENDIALOG_H
#define LUMORA_GUI_CGUIFILEOPENDIALOG_H

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/lumoraString.h"
#include "lumora/gui/IGUIFileOpenDialog.h"

namespace lumora
{
namespace io
{
class IFileList;
class IFileSystem;
}

namespace gui
{
class IGUIButton;
class IGUIListBox;
class IGUIStaticText;

//! The toolkit's file-open dialog, 350 x 250 and centred in its parent: the working directory on
//! a line at the top, its folders and files with the skin's icons in a list below, OK, Cancel and
//! a close button. Paths are kept relative to the data folder: a folder chosen again is entered
//! (the dialog joins its name to the working directory), and below the data folder the list starts
//! with a ".." entry that goes up one level; the dialog never leaves the data folder. A chosen
//! file's name is joined the same way, so the file system opens it. Without a skin it lays out
//! with the starting look's sizes and texts and lists without icons.
class CGUIFileOpenDialog : public IGUIFileOpenDialog
{
public:
	//! A null title is an empty one.
	CGUIFileOpenDialog(const wchar_t* title, IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id);
	//! Drops its parts, the file list and the file system.
	~CGUIFileOpenDialog() override;

	bool onEvent(const SEvent& event) override;
	void draw() override;
	const wchar_t* getFileName() const override { return FileName.c_str(); }

	//! Lists the working directory again (a folder that cannot be read lists as empty).
	void fillListBox();

	IGUIListBox* getFileBox() const { return FileBox; }
	IGUIStaticText* getFileNameText() const { return FileNameText; }
	IGUIButton* getOKButton() const { return OKButton; }
	IGUIButton* getCancelButton() const { return CancelButton; }
	IGUIButton* getCloseButton() const { return CloseButton; }

	//! The path with "." and empty parts dropped and ".." taking back the part before it; false
	//! when a ".." would climb above the start.
	static bool normalizePath(const core::stringc& path, core::stringc& out);

private:
	//! The file-list entry of the list box's item (-1 for the ".." entry, -2 for none).
	std::int32_t entryOf(std::int32_t item) const;
	//! The working directory joined with name, normalized; false when it leaves the data folder.
	bool joined(const char* name, core::stringc& out) const;
	//! Moves the working directory to path and lists it; false when the file system refuses it.
	bool enter(const core::stringc& path);

	core::position2d<std::int32_t> DragStart;
	core::stringw FileName;
	bool Dragging = false;
	bool HasParentEntry = false;
	IGUIButton* CloseButton = nullptr;      // counted
	IGUIButton* OKButton = nullptr;         // counted
	IGUIButton* CancelButton = nullptr;     // counted
	IGUIListBox* FileBox = nullptr;         // counted
	IGUIStaticText* FileNameText = nullptr; // counted
	boost::intrusive_ptr<io::IFileSystem> FileSystem;
	io::IFileList* FileList = nullptr; // counted
};

} // namespace gui
} // namespace lumora

#endif
