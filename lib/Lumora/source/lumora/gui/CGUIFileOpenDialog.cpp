/*
 * Lets the user walk through folders and pick a file in a list box fed by the file system. The
 * constructor builds the child widgets and then fills the list. From there list events drive the
 * dialog: a selected item is mapped to a file-list entry and joined to the working directory, then
 * either kept as the chosen name or, for a folder, entered on a second selection, which fills the
 * list again. The working directory is held by the file system, so each listing reads it afresh.
 */
#include "lumora/gui/CGUIFileOpenDialog.h"

#include "lumora/core/TextConversions.h"
#include "lumora/gui/CGUIStaticText.h"
#include "lumora/gui/GUIArithmetic.h"
#include "lumora/gui/GUIWidgetSupport.h"
#include "lumora/gui/IGUIListBox.h"
#include "lumora/gui/IGUISpriteBank.h"
#include "lumora/io/IFileList.h"
#include "lumora/io/IFileSystem.h"

namespace lumora
{
namespace gui
{
namespace
{
constexpr std::int32_t kWidth = 350;
constexpr std::int32_t kHeight = 250;
// Both markers are negative so that they cannot collide with file-list indexes, which start at 0.
constexpr std::int32_t kNoEntry = -2;
constexpr std::int32_t kParentEntry = -1;

// Centred in the parent's rectangle, relative to it.

} // namespace

CGUIFileOpenDialog::CGUIFileOpenDialog(const wchar_t* title, IGUIEnvironment* environment, IGUIElement* parent,
									   std::int32_t id)
	: IGUIFileOpenDialog(environment, parent, id, detail::centredInParent(parent, kWidth, kHeight))
{
	IGUIElement::setText(title);
	const std::int32_t w = detail::skinSize(Environment, EGDS_WINDOW_BUTTON_WIDTH);
	const std::int32_t width = detail::clampToInt32(detail::width64(RelativeRect));

	IGUIButton* close = detail::dialogButton(Environment, this, core::rect<std::int32_t>(width - w - 4, 3, width - 4, 3 + w), L"");
	close->setToolTipText(detail::skinText(Environment, EGDT_WINDOW_CLOSE));
	close->setTabStop(false);
	detail::setSkinIcon(close, Environment, EGDI_WINDOW_CLOSE);
	CloseButton = close;
	// At a width of 350 the button spans x 270 to 340, clear of the list, which ends at 260.
	OKButton = detail::dialogButton(Environment, this, core::rect<std::int32_t>(width - 80, 30, width - 10, 50),
							detail::skinText(Environment, EGDT_MSG_BOX_OK));
	CancelButton = detail::dialogButton(Environment, this, core::rect<std::int32_t>(width - 80, 55, width - 10, 75),
								detail::skinText(Environment, EGDT_MSG_BOX_CANCEL));

	if (Environment != nullptr)
	{
		FileBox = Environment->addListBox(core::rect<std::int32_t>(10, 55, width - 90, 230), this, -1, true);
		// The box is created through the environment, so the dialog takes its own reference here
		// for the destructor to drop.
		FileBox->grab();
		FileBox->setSubElement(true);
		FileBox->setAlignment(EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT);
		FileSystem = Environment->getFileSystem();
	}
	// The reference that comes with new is the one the member keeps, so no grab follows.
	CGUIStaticText* path =
		new CGUIStaticText(nullptr, true, Environment, this, -1, core::rect<std::int32_t>(10, 30, width - 90, 50), false);
	path->setWordWrap(false);
	path->setSubElement(true);
	path->setAlignment(EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_UPPERLEFT);
	FileNameText = path;

	setTabGroup(true);
	// Comes last because it needs the list box, the file system and the path line; without an
	// environment it returns at once.
	fillListBox();
}

CGUIFileOpenDialog::~CGUIFileOpenDialog()
{
	dropAndClear(CloseButton);
	dropAndClear(OKButton);
	dropAndClear(CancelButton);
	dropAndClear(FileBox);
	dropAndClear(FileNameText);
	dropAndClear(FileList);
	FileSystem.reset();
}

bool CGUIFileOpenDialog::normalizePath(const core::stringc& path, core::stringc& out)
{
	// For "a/./b/../c" the parts grow to a, b, lose b at ".." and gain c, which gives "a/c".
	// Leading, doubled and trailing slashes only produce empty parts, which are skipped. On
	// failure out keeps its old content.
	std::vector<core::stringc> parts;
	std::size_t start = 0;
	while (start <= path.size())
	{
		std::size_t end = path.find_first_of("/\\", start);
		if (end == core::stringc::npos)
			end = path.size();
		const core::stringc part = path.substr(start, end - start);
		if (part == "..")
		{
			if (parts.empty())
				return false;
			parts.pop_back();
		}
		else if (!part.empty() && part != ".")
			parts.push_back(part);
		// After the last part this is size + 1 and ends the loop. A start equal to the size is
		// still valid for substr and yields an empty part.
		start = end + 1;
	}
	out.clear();
	for (const core::stringc& part : parts)
	{
		if (!out.empty())
			out.push_back('/');
		out += part;
	}
	return true;
}

bool CGUIFileOpenDialog::joined(const char* name, core::stringc& out) const
{
	// From "maps/old" the name ".." makes "maps/old/..", which becomes "maps". From an empty
	// directory it makes "/..", which fails.
	core::stringc path(FileSystem->getWorkingDirectory());
	path.push_back('/');
	path.append(name != nullptr ? name : "");
	return normalizePath(path, out);
}

std::int32_t CGUIFileOpenDialog::entryOf(std::int32_t item) const
{
	// Any answer other than kNoEntry therefore also tells the caller that FileList is not null.
	if (item < 0 || FileList == nullptr)
		return kNoEntry;
	// The ".." item shifts the files by one: item 0 is the parent, item 3 is entry 2.
	if (HasParentEntry)
		return item == 0 ? kParentEntry : item - 1;
	return item;
}

void CGUIFileOpenDialog::fillListBox()
{
	if (!FileSystem || FileBox == nullptr)
		return;
	dropAndClear(FileList);
	FileBox->clear();
	IGUISkin* skin = detail::skinOf(Environment);
	const std::int32_t folderIcon = skin != nullptr ? static_cast<std::int32_t>(skin->getIcon(EGDI_DIRECTORY)) : -1;
	const std::int32_t fileIcon = skin != nullptr ? static_cast<std::int32_t>(skin->getIcon(EGDI_FILE)) : -1;

	// The file list has no "." or "..": below the data folder the dialog offers its own way up.
	core::stringc here;
	HasParentEntry = normalizePath(FileSystem->getWorkingDirectory(), here) && !here.empty();
	if (HasParentEntry)
		FileBox->addItem(L"..", folderIcon);
	// Items are added in file-list order right after the optional "..", and entryOf relies on that
	// order.
	FileList = FileSystem->createFileList();
	if (FileList != nullptr)
		for (int i = 0; i < FileList->getFileCount(); ++i)
			FileBox->addItem(core::widenBytes(FileList->getFileName(i)).c_str(),
							 FileList->isDirectory(i) ? folderIcon : fileIcon);
	if (FileNameText != nullptr)
		FileNameText->setText(core::widenBytes(FileSystem->getWorkingDirectory()).c_str());
}

bool CGUIFileOpenDialog::enter(const core::stringc& path)
{
	// When the change is refused, the current list and path line stay as they were.
	if (!FileSystem->changeWorkingDirectoryTo(path.c_str()))
		return false;
	fillListBox();
	return true;
}

bool CGUIFileOpenDialog::onEvent(const SEvent& event)
{
	if (!isEnabled())
		return IGUIElement::onEvent(event);

	if (event.EventType == EET_GUI_EVENT)
	{
		const IGUIElement* caller = event.GUIEvent.Caller;
		switch (event.GUIEvent.GUIEventType)
		{
		case EGUI_EVENT_FOCUS_LOST:
			Dragging = false;
			break;
		case EGUI_EVENT_BUTTON_CLICKED:
			// The last argument tells the helper whether a file is chosen at the moment.
			if (detail::closeOnDialogButton(this, caller, CloseButton, CancelButton, OKButton, !FileName.empty()))
				return true;
			break;
		case EGUI_EVENT_LIST_BOX_CHANGED:
		case EGUI_EVENT_LIST_BOX_SELECTED_AGAIN:
		{
			if (caller != FileBox || !FileSystem)
				break;
			const std::int32_t entry = entryOf(FileBox->getSelected());
			if (entry == kNoEntry)
				break;
			const bool again = event.GUIEvent.GUIEventType == EGUI_EVENT_LIST_BOX_SELECTED_AGAIN;
			const bool folder = entry == kParentEntry || FileList->isDirectory(entry);
			core::stringc path;
			const bool inside = joined(entry == kParentEntry ? ".." : FileList->getFileName(entry), path);
			if (!folder)
			{
				// The name is the joined path, not the bare item text; it is emptied when the path
				// cannot be normalized.
				FileName = inside ? core::widenBytes(path.c_str()) : core::stringw();
				if (again)
					return true;
				break;
			}
			// Selecting a folder discards a file chosen earlier, so getFileName answers an empty
			// text.
			FileName.clear();
			// The first selection only marks the folder; it takes a second one to enter it.
			if (again && inside)
			{
				// This replaces FileList, so entry no longer fits the list afterwards; path is a
				// separate string and stays valid.
				enter(path);
				FileName.clear();
			}
			break;
		}
		default:
			break;
		}
		return IGUIElement::onEvent(event);
	}

	if (event.EventType == EET_MOUSE_INPUT_EVENT)
	{
		switch (detail::frameDrag(this, event.MouseInput, Dragging, DragStart))
		{
		case detail::EFrameDrag::Pressed:
			if (Environment != nullptr)
				Environment->setFocus(this);
			return true;
		case detail::EFrameDrag::Taken:
			return true;
		case detail::EFrameDrag::Other:
			// A wheel turn that reaches the dialog scrolls the list, and the list's answer is
			// final.
			if (event.MouseInput.Event == EMIE_MOUSE_WHEEL)
				return FileBox != nullptr && FileBox->onEvent(event);
			break;
		}
	}
	return IGUIElement::onEvent(event);
}

void CGUIFileOpenDialog::draw()
{
	if (!IsVisible)
		return;
	// The frame is drawn before the children, which would otherwise be covered by it.
	detail::drawDialogFrame(this, AbsoluteRect, AbsoluteClippingRect, Text);
	IGUIElement::draw();
}

} // namespace gui
} // namespace lumora
