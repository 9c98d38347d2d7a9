// The file-open dialog over a folder tree made in the data folder: the listing with icons and the
// path line, choosing files, entering folders two levels down and coming back by "..", OK with and
// without a file, Cancel and close, folders that cannot be listed, and dialogs without a skin.
#include <string>

#include <gtest/gtest.h>

#include "lumora/core/TextConversions.h"
#include "lumora/gui/CGUIFileOpenDialog.h"
#include "lumora/gui/IGUIButton.h"
#include "lumora/gui/IGUIListBox.h"
#include "lumora/gui/IGUIStaticText.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/io/IReadFile.h"
#include "lumora_gui/GUIRig.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

namespace
{
// The data folder holds a.txt and docs/ with report.txt and sub/deep.txt. The dialog is centred
// in the 480 x 320 screen at (65, 35); its list's rows are 16 high from (75, 91).
struct DialogRig : GUIRig
{
	DialogRig()
	{
		useFont(fixtureFont(10, 12));
		Dir.write("a.txt", "top");
		Dir.write("docs/report.txt", "report");
		Dir.write("docs/sub/deep.txt", "deep");
		files()->changeWorkingDirectoryTo("");
	}
	// The working directory is the whole program's: every test leaves it at the data folder.
	~DialogRig() { files()->changeWorkingDirectoryTo(""); }

	io::IFileSystem* files() const { return Env->getFileSystem().get(); }
	CGUIFileOpenDialog* open(bool modal = false)
	{
		return Dialog = static_cast<CGUIFileOpenDialog*>(Env->addFileOpenDialog(L"Open a file", modal));
	}
	void clickRow(std::int32_t row) { click(100, 91 + 16 * row + 8); }
	// A second click on the row enters a folder.
	void enterRow(std::int32_t row)
	{
		clickRow(row);
		clickRow(row);
	}
	void clickButton(IGUIButton* button)
	{
		const Rect r = button->getAbsolutePosition();
		click(r.UpperLeftCorner.X + 3, r.UpperLeftCorner.Y + 3);
	}
	std::vector<std::wstring> listed() const
	{
		std::vector<std::wstring> items;
		for (std::uint32_t i = 0; i < Dialog->getFileBox()->getItemCount(); ++i)
			items.push_back(Dialog->getFileBox()->getListItem(i));
		return items;
	}
	std::string read(const wchar_t* name) const
	{
		io::IReadFile* file = files()->createAndOpenFile(core::narrowString(name).c_str());
		if (file == nullptr)
			return "<cannot open>";
		std::string bytes(std::size_t(file->getSize()), '\0');
		file->read(bytes.data(), unsigned(bytes.size()));
		file->drop();
		return bytes;
	}
	std::wstring pathLine() const { return Dialog->getFileNameText()->getText(); }

	CGUIFileOpenDialog* Dialog = nullptr;
};
} // namespace

TEST(FileOpenDialog, ListsTheWorkingDirectoryWithTheSkinsIconsAndShowsItsPath)
{
	DialogRig rig;
	CGUIFileOpenDialog* dialog = rig.open();
	EXPECT_EQ(dialog->getAbsolutePosition(), Rect(65, 35, 415, 285));
	EXPECT_STREQ(dialog->getText(), L"Open a file");
	EXPECT_EQ(rig.listed(), (std::vector<std::wstring>{L"docs", L"a.txt"})) << "no \"..\" at the data folder";
	IGUISkin* skin = rig.Env->getSkin();
	EXPECT_EQ(dialog->getFileBox()->getIcon(0), std::int32_t(skin->getIcon(EGDI_DIRECTORY)));
	EXPECT_EQ(dialog->getFileBox()->getIcon(1), std::int32_t(skin->getIcon(EGDI_FILE)));
	EXPECT_EQ(rig.pathLine(), L"");
	EXPECT_STREQ(dialog->getOKButton()->getText(), L"OK");
	EXPECT_STREQ(dialog->getCancelButton()->getText(), L"Cancel");
	rig.Env->drawAll();
}

TEST(FileOpenDialog, OkNeedsAFileAndThenNamesOneTheFileSystemOpens)
{
	DialogRig rig;
	CGUIFileOpenDialog* dialog = rig.open();
	dialog->grab(); // read after it has gone from the tree
	rig.clickButton(dialog->getOKButton());
	EXPECT_EQ(rig.Receiver.count(EGUI_EVENT_DIALOG_ACCEPTED), 0);
	EXPECT_EQ(dialog->getParent(), rig.Env->getRootGUIElement()) << "OK without a file does nothing";

	rig.clickRow(1);
	EXPECT_STREQ(dialog->getFileName(), L"a.txt");
	rig.clickRow(0);
	EXPECT_STREQ(dialog->getFileName(), L"") << "a folder forgets the file";
	rig.clickRow(1);
	rig.clickButton(dialog->getOKButton());
	EXPECT_EQ(rig.Receiver.count(EGUI_EVENT_DIALOG_ACCEPTED), 1);
	EXPECT_EQ(dialog->getParent(), nullptr);
	EXPECT_EQ(rig.read(dialog->getFileName()), "top");
	dialog->drop();
}

TEST(FileOpenDialog, FoldersAreEnteredTwoLevelsDownAndLeftByDotDotToTheDataFolder)
{
	DialogRig rig;
	CGUIFileOpenDialog* dialog = rig.open();
	rig.enterRow(0);
	EXPECT_STREQ(rig.files()->getWorkingDirectory(), "docs");
	EXPECT_EQ(rig.pathLine(), L"docs");
	EXPECT_EQ(rig.listed(), (std::vector<std::wstring>{L"..", L"sub", L"report.txt"}));
	EXPECT_STREQ(dialog->getFileName(), L"");

	rig.enterRow(1);
	EXPECT_STREQ(rig.files()->getWorkingDirectory(), "docs/sub");
	EXPECT_EQ(rig.listed(), (std::vector<std::wstring>{L"..", L"deep.txt"}));
	rig.clickRow(1);
	EXPECT_STREQ(dialog->getFileName(), L"docs/sub/deep.txt");
	EXPECT_EQ(rig.read(dialog->getFileName()), "deep");
	rig.clickRow(1);
	EXPECT_STREQ(dialog->getFileName(), L"docs/sub/deep.txt") << "a file chosen again stays chosen";

	rig.enterRow(0);
	EXPECT_STREQ(rig.files()->getWorkingDirectory(), "docs");
	EXPECT_STREQ(dialog->getFileName(), L"");
	rig.enterRow(0);
	EXPECT_STREQ(rig.files()->getWorkingDirectory(), "");
	EXPECT_EQ(rig.listed(), (std::vector<std::wstring>{L"docs", L"a.txt"}));
	EXPECT_EQ(rig.Receiver.count(EGUI_EVENT_DIALOG_ACCEPTED), 0);
}

TEST(FileOpenDialog, CancelAndCloseReportCancellationAndRemoveTheDialog)
{
	for (bool close : {false, true})
	{
		SCOPED_TRACE(close);
		DialogRig rig;
		CGUIFileOpenDialog* dialog = rig.open(true);
		rig.clickButton(close ? dialog->getCloseButton() : dialog->getCancelButton());
		EXPECT_EQ(rig.Receiver.count(EGUI_EVENT_DIALOG_CANCELLED), 1);
		EXPECT_TRUE(rig.Env->getRootGUIElement()->getChildren().empty()) << "the dialog and its modal screen";
	}
}

TEST(FileOpenDialog, AFolderThatCannotBeListedListsNothingButTheWayBack)
{
	DialogRig rig;
	rig.files()->changeWorkingDirectoryTo("missing/folder");
	rig.open();
	EXPECT_EQ(rig.listed(), (std::vector<std::wstring>{L".."}));
	rig.enterRow(0);
	EXPECT_STREQ(rig.files()->getWorkingDirectory(), "missing");

	// A working directory above the data folder offers no way further up.
	rig.files()->changeWorkingDirectoryTo("../no folder of the tests");
	rig.Dialog->fillListBox();
	EXPECT_EQ(rig.listed().size(), 0u);
}

TEST(FileOpenDialog, WithoutASkinItListsWithoutIconsAndDrawsOnlyItsParts)
{
	DialogRig rig;
	rig.Env->setSkin(nullptr);
	CGUIFileOpenDialog* dialog = rig.open();
	ASSERT_EQ(rig.listed().size(), 2u);
	EXPECT_EQ(dialog->getFileBox()->getIcon(0), -1);
	EXPECT_STREQ(dialog->getOKButton()->getText(), L"OK");
	EXPECT_EQ(dialog->getCloseButton()->getRelativePosition(), Rect(350 - 15 - 4, 3, 346, 18));
	rig.Recorder.clear();
	rig.Env->drawAll();
	EXPECT_TRUE(rig.Recorder.Records.empty());
}
